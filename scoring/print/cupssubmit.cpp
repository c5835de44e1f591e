// Submitting a document to the default CUPS destination, with every answer of the server
// checked: the job counts as printed only when the queue has accepted the whole document.
#include "scoring/printsubmit.h"

#include <cups/cups.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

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

using Clock = std::chrono::steady_clock;
// The longest a wait on the server lasts before the submission looks again at the time left
// and whether the program is ending.
constexpr double kWaitSliceSeconds = 0.1;

// One submission, and how the program stops it from its own thread when it ends: it shuts
// down the socket of the request under way, and the wait on the server ends at once. The
// print system's library may close its descriptor and open another in the middle of a
// request (after a "Connection: close"), and a number it closed may by then name something
// else; so what is shut down is a descriptor of the submission's own, a duplicate of the
// library's that names the same socket. The submission records it under the lock before
// each call into the library and at every slice of a wait (where the library asks
// KeepWaiting whether to wait on), and closes the one it replaces only once it is out of
// reach. A stop that finds the socket already replaced ends the submission at the end of the
// slice: it counts as ended once tvl98_end_submissions has been called since it began.
class Submission {
public:
    explicit Submission(int timeoutMs);
    ~Submission();
    Submission(const Submission&) = delete;
    Submission& operator=(const Submission&) = delete;

    bool ended() const;
    // Seconds left of the submission's time; 0 once it is up or the program is ending.
    double left() const;
    // Records the socket the connection uses now and lets the next wait on the server last
    // a slice at most; false, and no wait allowed, once nothing is left.
    bool Follow(http_t* http);
    // Gives the submission the given time from now (to cancel what it sent).
    void Extend(std::chrono::milliseconds time) { m_deadline = Clock::now() + time; }
    // Ends the wait on the server under way, if any. Called with the lock held.
    void CutWait() const
    {
        if (m_socket >= 0)
            ::shutdown(m_socket, SHUT_RDWR);
    }

private:
    void Track(int descriptor);

    Clock::time_point m_deadline;
    unsigned m_endings = 0;
    int m_socket = -1;   // the duplicate; written under the lock, read there by the stop
    dev_t m_device = 0;
    ino_t m_inode = 0;
};

std::mutex g_mutex;
unsigned g_endings = 0;
std::vector<Submission*> g_submissions;   // those under way (one that timed out may still run)

Submission::Submission(int timeoutMs) : m_deadline(Clock::now() + std::chrono::milliseconds(timeoutMs))
{
    const std::lock_guard<std::mutex> lock(g_mutex);
    m_endings = g_endings;
    g_submissions.push_back(this);
}

Submission::~Submission()
{
    {
        const std::lock_guard<std::mutex> lock(g_mutex);
        g_submissions.erase(std::find(g_submissions.begin(), g_submissions.end(), this));
    }
    if (m_socket >= 0)
        ::close(m_socket);
}

bool Submission::ended() const
{
    const std::lock_guard<std::mutex> lock(g_mutex);
    return g_endings != m_endings;
}

double Submission::left() const
{
    const double seconds = std::chrono::duration<double>(m_deadline - Clock::now()).count();
    return seconds > 0 && !ended() ? seconds : 0;
}

void Submission::Track(int descriptor)
{
    struct stat now {};
    if (descriptor < 0 || ::fstat(descriptor, &now) != 0 ||
        (m_socket >= 0 && now.st_dev == m_device && now.st_ino == m_inode))
        return;   // no socket (between two), or the one recorded
    const int copy = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return;
    int replaced = copy;
    {
        const std::lock_guard<std::mutex> lock(g_mutex);
        std::swap(replaced, m_socket);
    }
    if (replaced >= 0)
        ::close(replaced);
    m_device = now.st_dev;
    m_inode = now.st_ino;
}

int KeepWaiting(http_t* http, void* data) { return static_cast<Submission*>(data)->Follow(http) ? 1 : 0; }

bool Submission::Follow(http_t* http)
{
    Track(httpGetFd(http));   // the library changes its descriptor on this thread only
    const double seconds = left();   // a stop from here on reaches the socket just recorded
    // The library counts its waits in whole milliseconds, and one of none as a minute.
    if (seconds < 0.001)
        return false;
    httpSetTimeout(http, std::min(seconds, kWaitSliceSeconds), KeepWaiting, this);
    return true;
}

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
    Submission submission(timeoutMs);
    cupsSetPasswordCB2(NoPassword, nullptr);
    // The server the user's settings name (CUPS_SERVER, client.conf), else the local one.
    std::unique_ptr<http_t, CloseHttp> http(
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, timeoutMs, nullptr));
    if (!http)
        return false;
    // The whole submission keeps within timeoutMs: false once nothing is left of it or the
    // program is ending.
    const auto withinDeadline = [&] { return submission.Follow(http.get()); };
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
        if (written && withinDeadline() && DocumentAccepted(http.get(), dest->name) && submission.left() > 0)
            return true;
    }
    // Nothing half-sent stays in the queue, and neither does a job accepted too late, once
    // the program has told the user that the form can't be printed. A program that is ending
    // does not wait for that.
    if (!submission.ended()) {
        submission.Extend(std::chrono::seconds(1));
        withinDeadline();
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
    for (const Submission* submission : g_submissions)
        submission->CutWait();
}
