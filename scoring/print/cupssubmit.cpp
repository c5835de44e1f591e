// Submitting a document to the default CUPS destination, with every answer of the server
// checked: the job counts as printed only when the queue has accepted the whole document.
#include "scoring/printsubmit.h"

#include <cups/cups.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <sys/socket.h>

namespace {
struct CloseHttp {
    void operator()(http_t* http) const { httpClose(http); }
};
struct FreeDest {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
struct FreeIpp {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};

// The connection of the submission under way, so that the program, when it ends, can cut
// it from its own thread and the submission returns at once instead of waiting out its time.
// A submission ends early when tvl98_end_submissions has been called since it began.
std::mutex g_mutex;
http_t* g_connection = nullptr;
unsigned g_endings = 0;

unsigned Endings()
{
    const std::lock_guard<std::mutex> lock(g_mutex);
    return g_endings;
}

// Registers the connection for the time it is used; false (and none registered) when the
// submission was ended while it connected.
class Registration {
public:
    Registration(http_t* http, unsigned endings)
    {
        const std::lock_guard<std::mutex> lock(g_mutex);
        m_registered = g_endings == endings;
        if (m_registered)
            g_connection = http;
    }
    ~Registration()
    {
        const std::lock_guard<std::mutex> lock(g_mutex);
        if (m_registered)
            g_connection = nullptr;
    }
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
    bool registered() const { return m_registered; }

private:
    bool m_registered = false;
};

// A server that stops answering ends the wait instead of being waited for again.
int GiveUp(http_t*, void*) { return 0; }
// No password is ever asked for, on a terminal or elsewhere: a server that wants one
// refuses the job.
const char* NoPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

// The status codes of the successful-ok range, 0x0000 to 0x00ff.
bool Accepted(ipp_status_t status) { return status >= IPP_STATUS_OK && status <= 0x00ff; }

// The server's own answer to the document just sent. cupsFinishDocument would give the status
// last stored instead: when the connection breaks while the document is still on its way, that
// is the successful-ok of Create-Job, and a sheet that never arrived would count as printed.
bool DocumentAccepted(http_t* http, const char* destination)
{
    const std::string resource = std::string("/printers/") + destination;
    const std::unique_ptr<ipp_t, FreeIpp> answer(cupsGetResponse(http, resource.c_str()));
    return answer && Accepted(ippGetStatusCode(answer.get()));
}

bool Submit(const char* data, std::size_t size, const char* title, int timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    const unsigned endings = Endings();
    const auto ended = [endings] { return Endings() != endings; };
    cupsSetPasswordCB2(NoPassword, nullptr);
    // The server the user's settings name (CUPS_SERVER, client.conf), else the local one.
    std::unique_ptr<http_t, CloseHttp> http(
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, timeoutMs, nullptr));
    if (!http)
        return false;
    const Registration registration(http.get(), endings);   // unregistered before the connection closes
    if (!registration.registered())
        return false;
    // The whole submission keeps within timeoutMs: each answer is waited for only as long as
    // is left of it, and false once nothing is left or the program is ending.
    const auto withinDeadline = [&] {
        const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
        if (left <= 0 || ended())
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
        // The document only leaves the buffer on the way to the answer: read that answer even
        // when the write seemed to go well, and count it only when it came in time.
        if (written && withinDeadline() && DocumentAccepted(http.get(), dest->name) && Clock::now() < deadline &&
            !ended())
            return true;
    }
    // Nothing half-sent stays in the queue, and neither does a job accepted too late, once
    // the program has told the user that the form can't be printed. A program that is ending
    // does not wait for that.
    if (!ended()) {
        httpSetTimeout(http.get(), 1.0, GiveUp, nullptr);
        cupsCancelJob2(http.get(), dest->name, job, 0);
    }
    return false;
}
} // namespace

extern "C" __attribute__((visibility("default"))) int tvl98_submit_pdf(const char* data, std::size_t size,
                                                                        const char* title, int timeoutMs)
{
    return Submit(data, size, title, timeoutMs) ? 1 : 0;
}

extern "C" __attribute__((visibility("default"))) void tvl98_end_submissions()
{
    const std::lock_guard<std::mutex> lock(g_mutex);
    ++g_endings;
    if (g_connection)
        ::shutdown(httpGetFd(g_connection), SHUT_RDWR);   // the wait on the server ends at once
}
