#include "desktop/sessionbus.h"

#include "desktop/controlsmasked.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
using Clock = std::chrono::steady_clock;

// What the program sets instead of a bus it goes without: an address that the D-Bus library
// refuses at once, without launching anything.
constexpr const char* kNoBus = "disabled:";
// How long a child that was ended is given to be gone; one that is not is left as it is.
constexpr int kEndedChildMs = 100;
constexpr qsizetype kRecordHead = 2 + sizeof(std::uint32_t);

int MsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Reads what the pipe holds, waiting for it until the deadline and no longer, even where more
// keeps coming.
enum class Read { More, Closed, TimeUp };
Read ReadBefore(int fd, QByteArray* received, Clock::time_point deadline)
{
    for (;;) {
        const int left = MsLeft(deadline);
        if (left == 0)
            return Read::TimeUp;
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, left);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return Read::TimeUp;
        char buffer[4096];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return Read::Closed;
        received->append(buffer, n);
        return Read::More;
    }
}

// What the child has reported so far.
struct Report {
    BusSource source;
    QByteArray address;
    bool reached = false;
    char end = 0;   // BridgeRecord::Done or BrokeOff, once it came
};

// Takes the whole records off the front of what was received.
void TakeRecords(QByteArray* received, Report* report)
{
    while (received->size() >= kRecordHead) {
        std::uint32_t length = 0;
        std::memcpy(&length, received->constData() + 2, sizeof length);
        if (received->size() - kRecordHead < static_cast<qsizetype>(length))
            return;
        const auto code = static_cast<BridgeRecord>(received->at(0));
        if (code == BridgeRecord::Begin) {
            report->source = static_cast<BusSource>(static_cast<uchar>(received->at(1)));
            report->address = received->mid(kRecordHead, static_cast<qsizetype>(length));
        } else if (code == BridgeRecord::Reached) {
            report->reached = true;
        } else {
            report->end = static_cast<char>(code);
        }
        received->remove(0, kRecordHead + static_cast<qsizetype>(length));
    }
}

// Ends the child and collects it, where it is gone within a moment: its end of the pipe
// closes as it goes.
void EndChild(pid_t child, int fd)
{
    ::kill(child, SIGKILL);
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kEndedChildMs);
    QByteArray rest;
    while (ReadBefore(fd, &rest, deadline) == Read::More)
        rest.clear();
    ::waitpid(child, nullptr, WNOHANG);
}
} // namespace

BusVerdict ProbeBus(const BridgeBuses& buses, int boundMs)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(boundMs);
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return {};   // no way to ask: the bridge asks for itself, as it would without the probe
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);   // and it goes with the program
        if (::getppid() == parent)
            MakeBridgeCalls(buses, ends[1]);
        ::_exit(0);
    }
    ::close(ends[1]);
    if (child < 0) {
        ::close(ends[0]);
        return {};
    }
    const bool accessibilityFirst = !buses.accessibility.empty();
    Report report{accessibilityFirst ? BusSource::AccessibilityVariable : buses.sessionSource,
                  QByteArray::fromStdString(accessibilityFirst ? buses.accessibility : buses.session)};
    QByteArray received;
    Read read = Read::More;
    while (!report.end && read == Read::More) {
        read = ReadBefore(ends[0], &received, deadline);
        TakeRecords(&received, &report);
    }
    EndChild(child, ends[0]);
    ::close(ends[0]);
    BusVerdict verdict{BusAnswer::Silent, report.source, report.address};
    if (report.end == static_cast<char>(BridgeRecord::Done))
        verdict.answer = report.reached ? BusAnswer::Answered : BusAnswer::Unreachable;
    else if (report.end || read == Read::Closed)   // a child that ended without a word broke off too
        verdict.answer = BusAnswer::BrokeOff;
    return verdict;
}

namespace {
// $XDG_RUNTIME_DIR/bus, where the D-Bus library looks when no address is set: a socket of the
// user's own.
QByteArray RuntimeBus()
{
    const QByteArray dir = qgetenv("XDG_RUNTIME_DIR");
    if (dir.isEmpty())
        return {};
    const QByteArray path = dir + "/bus";
    struct stat info {};
    if (::stat(path.constData(), &info) != 0 || !S_ISSOCK(info.st_mode) || info.st_uid != ::getuid())
        return {};
    // As an address value: every byte but letters, digits and "-_/.\\*" escaped as %xx.
    return "unix:path=" + path.toPercentEncoding("/\\*", "~");
}

// The warning for a bus that held a call or broke off: which one, and where it was found.
QString Warning(const BusVerdict& verdict)
{
    struct Named {
        BusSource source;
        const char* bus;
        const char* where;
    };
    static const Named named[] = {
        {BusSource::AccessibilityVariable, "accessibility bus", "AT_SPI_BUS_ADDRESS"},
        {BusSource::SessionVariable, "session bus", "DBUS_SESSION_BUS_ADDRESS"},
        {BusSource::RuntimeFolder, "session bus", "$XDG_RUNTIME_DIR/bus"},
        {BusSource::AccessibilityService, "accessibility service", "org.a11y.Bus on the session bus"},
        {BusSource::ServiceAddress, "accessibility bus", "org.a11y.Bus GetAddress"},
        {BusSource::RootWindow, "accessibility bus", "AT_SPI_BUS on the root window"},
    };
    const Named* name = &named[1];
    for (const Named& each : named)
        if (each.source == verdict.source)
            name = &each;
    return QStringLiteral("tvl98: the %1 (%2 \"%3\") does not answer; starting without it, so screen readers cannot "
                          "reach the window")
        .arg(QLatin1String(name->bus), QLatin1String(name->where), WithControlsMasked(verdict.address));
}
} // namespace

QString LeaveOutSilentSessionBus(int boundMs)
{
    BridgeBuses buses;
    QByteArray session = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (session.isEmpty()) {
        session = RuntimeBus();
        buses.sessionSource = BusSource::RuntimeFolder;
    }
    // No bus at all: the D-Bus library would launch a daemon for this session (and leave it
    // running, with its address written into the home folder). Go without one.
    if (session.isEmpty())
        qputenv("DBUS_SESSION_BUS_ADDRESS", kNoBus);
    buses.session = session.toStdString();
    buses.accessibility = qgetenv("AT_SPI_BUS_ADDRESS").toStdString();
    // The bridge reads the root window on X only (Qt's default platform here).
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    buses.rootWindow = !qEnvironmentVariableIsEmpty("DISPLAY") && (platform.isEmpty() || platform.startsWith("xcb"));
    if (buses.session.empty() && buses.accessibility.empty())
        return {};
    const BusVerdict verdict = ProbeBus(buses, boundMs);
    // A display that keeps the child waiting is not a bus's doing; the program's own
    // connection to it reports it.
    if (verdict.answer == BusAnswer::Answered || verdict.answer == BusAnswer::Unreachable ||
        verdict.source == BusSource::Display)
        return {};
    qputenv("DBUS_SESSION_BUS_ADDRESS", kNoBus);
    qunsetenv("AT_SPI_BUS_ADDRESS");
    return Warning(verdict);
}
