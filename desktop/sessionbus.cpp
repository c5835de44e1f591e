#include "desktop/sessionbus.h"

#include "desktop/controlsmasked.h"

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

namespace {
using Clock = std::chrono::steady_clock;

// What the program sets instead of a bus it goes without: an address that the D-Bus library
// refuses at once, without launching anything.
constexpr const char* kNoBus = "disabled:";
constexpr qsizetype kRecordHead = 2 + sizeof(std::uint32_t);

// What the worker has reported so far.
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

// What the worker and the one waiting for it share; it lives as long as either needs it (a
// worker held by a bus outlives the wait).
struct Shared {
    std::mutex mutex;
    std::condition_variable reported;
    QByteArray records;
    bool ended = false;
    bool abandoned = false;
};
} // namespace

BusVerdict ProbeBus(const BridgeBuses& buses, int boundMs)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(boundMs);
    const auto shared = std::make_shared<Shared>();
    std::thread([buses, shared] {
        MakeBridgeCalls(buses, [&shared](const std::string& record) {
            const std::lock_guard<std::mutex> lock(shared->mutex);
            shared->records.append(record.data(), static_cast<qsizetype>(record.size()));
            shared->ended = record[0] == static_cast<char>(BridgeRecord::Done) ||
                            record[0] == static_cast<char>(BridgeRecord::BrokeOff);
            shared->reported.notify_one();
            return !shared->abandoned;
        });
    }).detach();
    // The waiting side holds the clock: whatever the worker is held by, the wait ends at the
    // deadline, and the worker is left to itself (it begins no further step).
    QByteArray received;
    {
        std::unique_lock<std::mutex> lock(shared->mutex);
        shared->reported.wait_until(lock, deadline, [&shared] { return shared->ended; });
        shared->abandoned = true;
        received = shared->records;
    }
    const bool accessibilityFirst = !buses.accessibility.empty();
    Report report{accessibilityFirst ? BusSource::AccessibilityVariable : buses.sessionSource,
                  QByteArray::fromStdString(accessibilityFirst ? buses.accessibility : buses.session)};
    TakeRecords(&received, &report);
    BusVerdict verdict{BusAnswer::Silent, report.source, report.address};
    if (report.end == static_cast<char>(BridgeRecord::Done))
        verdict.answer = report.reached ? BusAnswer::Answered : BusAnswer::Unreachable;
    else if (report.end == static_cast<char>(BridgeRecord::BrokeOff))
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
    buses.alwaysOn = qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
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
