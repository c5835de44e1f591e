// Submitting a document to the default CUPS destination, with every answer of the server
// checked: the job counts as printed only when the queue has accepted the whole document.
#include "scoring/printsubmit.h"

#include <cups/cups.h>

#include <chrono>
#include <memory>

namespace {
struct CloseHttp {
    void operator()(http_t* http) const { httpClose(http); }
};
struct FreeDest {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};

// A server that stops answering ends the wait instead of being waited for again.
int GiveUp(http_t*, void*) { return 0; }
// No password is ever asked for, on a terminal or elsewhere: a server that wants one
// refuses the job.
const char* NoPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

// The status codes of the successful-ok range, 0x0000 to 0x00ff.
bool Accepted(ipp_status_t status) { return status >= IPP_STATUS_OK && status <= 0x00ff; }

bool Submit(const char* data, std::size_t size, const char* title, int timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    cupsSetPasswordCB2(NoPassword, nullptr);
    // The server the user's settings name (CUPS_SERVER, client.conf), else the local one.
    std::unique_ptr<http_t, CloseHttp> http(
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, timeoutMs, nullptr));
    if (!http)
        return false;
    // The whole submission keeps within timeoutMs: each answer is waited for only as long as
    // is left of it, and false once nothing is left.
    const auto withinDeadline = [&] {
        const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        httpSetTimeout(http.get(), left, GiveUp, nullptr);
        return true;
    };
    if (!withinDeadline())
        return false;
    std::unique_ptr<cups_dest_t, FreeDest> dest(cupsGetNamedDest(http.get(), nullptr, nullptr));
    if (!dest || !withinDeadline())
        return false;
    const int job = cupsCreateJob(http.get(), dest->name, title, dest->num_options, dest->options);
    if (job <= 0)
        return false;
    if (withinDeadline() && cupsStartDocument(http.get(), dest->name, job, title, CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE) {
        const bool written = withinDeadline() && cupsWriteRequestData(http.get(), data, size) == HTTP_STATUS_CONTINUE;
        if (Accepted(cupsFinishDocument(http.get(), dest->name)) && written && Clock::now() < deadline)
            return true;
    }
    // Nothing half-sent stays in the queue, and neither does a job accepted too late, once
    // the program has told the user that the form can't be printed.
    httpSetTimeout(http.get(), 1.0, GiveUp, nullptr);
    cupsCancelJob2(http.get(), dest->name, job, 0);
    return false;
}
} // namespace

extern "C" __attribute__((visibility("default"))) int tvl98_submit_pdf(const char* data, std::size_t size,
                                                                        const char* title, int timeoutMs)
{
    return Submit(data, size, title, timeoutMs) ? 1 : 0;
}
