#include "desktop/displayfailure.h"

#include "desktop/controlsmasked.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QByteArray file;
    QByteArray function;
    int line;
    QString text;
};

struct ReportState {
    std::mutex mutex;
    QtMessageHandler previous = nullptr;
    std::vector<HeldMessage> held;
    QString platform;
    QString display;
    int boundMs = 0;
    // Standard error as it was when the report began: the line goes there even while a
    // library's own output is turned away from it (desktop/xresourcedpi.cpp).
    int errorOutput = STDERR_FILENO;
};

// Never destroyed: a thread that Qt starts while the application object is made may still
// be giving a message when the report ends.
ReportState& State()
{
    static auto* state = new ReportState;
    return *state;
}

void PassOn(const HeldMessage& held);

QStringList HeldTexts(const ReportState& state)
{
    QStringList messages;
    for (const HeldMessage& held : state.held)
        messages << held.text;
    return messages;
}

// Straight to the descriptor and out: nothing of the half-made application runs again.
[[noreturn]] void EndWith(const QString& line)
{
    const QByteArray text = line.toLocal8Bit() + '\n';
    const ssize_t written = ::write(State().errorOutput, text.constData(), static_cast<std::size_t>(text.size()));
    Q_UNUSED(written);
    ::_exit(1);
}

// Whether Qt ends the program after a message of this type that is not fatal itself: a
// warning or critical message that QT_FATAL_WARNINGS or QT_FATAL_CRITICALS makes fatal.
bool MadeFatal(QtMsgType type)
{
    if (type != QtWarningMsg && type != QtCriticalMsg)
        return false;
    return qEnvironmentVariableIsSet("QT_FATAL_WARNINGS") ||
           (type == QtCriticalMsg && qEnvironmentVariableIsSet("QT_FATAL_CRITICALS"));
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    ReportState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (type != QtFatalMsg) {
        state.held.push_back({type, context.category, context.file, context.function, context.line, message});
        if (MadeFatal(type)) {
            // Qt aborts after this one, as the user asked for: the messages are not held back.
            for (const HeldMessage& held : state.held)
                PassOn(held);
            state.held.clear();
        }
        return;
    }
    EndWith(DisplayFailureLine(HeldTexts(state), state.platform, state.display));
}

void PassOn(const HeldMessage& held)
{
    const QMessageLogContext context(held.file.isNull() ? nullptr : held.file.constData(), held.line,
                                     held.function.isNull() ? nullptr : held.function.constData(),
                                     held.category.isNull() ? nullptr : held.category.constData());
    if (const QtMessageHandler previous = State().previous)
        previous(held.type, context, held.text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(held.type, context, held.text)));
}

// The Wayland client library writes its own errors (such as "XDG_RUNTIME_DIR is invalid or not
// set in the environment") straight to standard error. While the report lives they are held
// with Qt's messages; afterwards they go to standard error as before.
using WaylandLogHandler = void (*)(const char*, va_list);
using SetWaylandLogHandler = void (*)(WaylandLogHandler);

SetWaylandLogHandler WaylandLogSetter(bool waylandInQuestion)
{
    if (!waylandInQuestion)
        return nullptr;   // the library is not loaded for an X11 session
    void* library = ::dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_GLOBAL);
    return library ? reinterpret_cast<SetWaylandLogHandler>(::dlsym(library, "wl_log_set_handler_client")) : nullptr;
}

QString WaylandLogText(const char* format, va_list arguments)
{
    char text[512];
    std::vsnprintf(text, sizeof text, format, arguments);
    return QString::fromLocal8Bit(text).trimmed();
}

void HoldWaylandLog(const char* format, va_list arguments)
{
    ReportState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.held.push_back({QtWarningMsg, "wayland", {}, {}, 0, WaylandLogText(format, arguments)});
}

void WriteWaylandLog(const char* format, va_list arguments) { std::vfprintf(stderr, format, arguments); }


// The value of a Qt option such as -platform NAME, or an empty text.
QString OptionValue(int argc, char* argv[], const char* option)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], option) == 0 || (argv[i][0] == '-' && qstrcmp(argv[i] + 1, option) == 0))
            return QString::fromLocal8Bit(argv[i + 1]);
    return {};
}

bool IsWayland(const QString& name) { return name.startsWith(QLatin1String("wayland")); }
bool IsX(const QString& name) { return name == QLatin1String("xcb"); }

QString Quoted(const QString& value) { return QLatin1Char('"') + WithControlsMasked(value) + QLatin1Char('"'); }

// Whether something listens on the local socket: a server there that refused the program, or
// does not answer it, is not "no server".
bool Listens(const QByteArray& path, bool abstract)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    if (path.isEmpty() || static_cast<std::size_t>(path.size()) + offset >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path + offset, path.constData(), static_cast<std::size_t>(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + static_cast<std::size_t>(path.size()));
    const bool listens = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 || errno == EAGAIN;
    ::close(fd);
    return listens;
}

// Whether an X server runs at a display of this machine (":0", "unix:0.1"); nothing for a
// display elsewhere, which the program cannot tell.
std::optional<bool> XServerRuns(const QString& display)
{
    static const QRegularExpression local(QStringLiteral("^(?:unix)?:(\\d+)(?:\\.\\d+)?$"));
    const QRegularExpressionMatch match = local.match(display);
    if (!match.hasMatch())
        return std::nullopt;
    const QByteArray path = "/tmp/.X11-unix/X" + match.captured(1).toLatin1();
    return Listens(path, true) || Listens(path, false);
}

QString WaylandName()
{
    const QString name = qEnvironmentVariable("WAYLAND_DISPLAY");
    return name.isEmpty() ? QStringLiteral("wayland-0") : name;
}

bool FailedIn(const QStringList& messages, const QString& name, const char* how)
{
    const QString said = QStringLiteral("Could not %1 the Qt platform plugin \"%2\"").arg(QLatin1String(how), name);
    for (const QString& message : messages)
        if (message.contains(said))
            return true;
    return false;
}
bool Missing(const QStringList& messages, const QString& name) { return FailedIn(messages, name, "find"); }
bool Failed(const QStringList& messages, const QString& name)
{
    return Missing(messages, name) || FailedIn(messages, name, "load");
}

// Why a platform Qt tried did not start, and whether the cause is that nothing runs there
// (where the hint about a desktop session fits).
struct Cause {
    QString text;
    bool nothingThere = false;
};

Cause WaylandCause(const QStringList& messages, const QString& name)
{
    if (Missing(messages, name))
        return {QStringLiteral("Qt's Wayland platform plugin is not installed")};
    const QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty())
        return {QStringLiteral("WAYLAND_DISPLAY is not set"), true};
    QString socket = display;
    if (!display.startsWith(QLatin1Char('/'))) {
        // The compositor's socket is looked for in the runtime folder.
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            return {QStringLiteral("XDG_RUNTIME_DIR is not set, so the Wayland compositor %1 (WAYLAND_DISPLAY) "
                                   "cannot be found")
                        .arg(Quoted(display))};
        const QFileInfo folder(runtime);
        if (!folder.isDir() || !folder.isExecutable())
            return {QStringLiteral("the runtime folder %1 (XDG_RUNTIME_DIR) is not a folder the program can use")
                        .arg(Quoted(runtime))};
        socket = runtime + QLatin1Char('/') + display;
    }
    if (Listens(QFile::encodeName(socket), false))
        return {QStringLiteral("the Wayland compositor at %1 (WAYLAND_DISPLAY) could not be used").arg(Quoted(display))};
    return {QStringLiteral("no Wayland compositor at %1 (WAYLAND_DISPLAY)").arg(Quoted(display)), true};
}

// x: the X display tried, as Qt named it; variable: where it came from.
Cause XCause(const QStringList& messages, const QString& x, const QString& variable)
{
    if (Missing(messages, QStringLiteral("xcb")))
        return {QStringLiteral("Qt's X11 platform plugin (xcb) is not installed")};
    if (x.isEmpty())
        return {QStringLiteral("DISPLAY is not set"), true};
    const std::optional<bool> runs = XServerRuns(x);
    if (!runs)
        return {QStringLiteral("cannot connect to the X server at %1 (%2)").arg(Quoted(x), variable), true};
    if (*runs)
        return {QStringLiteral("the X server at %1 (%2) refused the connection").arg(Quoted(x), variable)};
    return {QStringLiteral("no X server at %1 (%2)").arg(Quoted(x), variable), true};
}
} // namespace

struct DisplayFailureReport::Watch {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::thread thread;
};

DisplayFailureReport::DisplayFailureReport(int argc, char* argv[], int answerBoundMs)
    : m_watch(std::make_unique<Watch>())
{
    ReportState& state = State();
    state.platform = PlatformAsked(argc, argv);
    state.display = DisplayAsked(argc, argv);
    state.boundMs = answerBoundMs;
    const int errorOutput = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    state.errorOutput = errorOutput >= 0 ? errorOutput : STDERR_FILENO;
    state.previous = qInstallMessageHandler(Hold);
    const QStringList platforms = PlatformsToTry(state.platform);
    const bool wayland = std::any_of(platforms.cbegin(), platforms.cend(), IsWayland);
    m_setWaylandLog = reinterpret_cast<void*>(WaylandLogSetter(wayland));
    if (m_setWaylandLog)
        reinterpret_cast<SetWaylandLogHandler>(m_setWaylandLog)(HoldWaylandLog);
    // The side that waits holds the clock, whatever the display does.
    m_watch->thread = std::thread([watch = m_watch.get(), answerBoundMs] {
        std::unique_lock<std::mutex> lock(watch->mutex);
        if (watch->ended.wait_for(lock, std::chrono::milliseconds(answerBoundMs), [watch] { return watch->done; }))
            return;
        ReportState& state = State();
        std::lock_guard<std::mutex> held(state.mutex);
        EndWith(SilentDisplayLine(HeldTexts(state), state.platform, state.display, state.boundMs));
    });
}

DisplayFailureReport::~DisplayFailureReport()
{
    {
        std::lock_guard<std::mutex> lock(m_watch->mutex);
        m_watch->done = true;
    }
    m_watch->ended.notify_one();
    m_watch->thread.join();
    ReportState& state = State();
    qInstallMessageHandler(state.previous);
    if (state.errorOutput != STDERR_FILENO)
        ::close(std::exchange(state.errorOutput, STDERR_FILENO));
    if (m_setWaylandLog)
        reinterpret_cast<SetWaylandLogHandler>(m_setWaylandLog)(WriteWaylandLog);
    std::vector<HeldMessage> held;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        held.swap(state.held);
    }
    for (const HeldMessage& message : held)
        PassOn(message);
}

QString PlatformAsked(int argc, char* argv[])
{
    const QString platform = OptionValue(argc, argv, "-platform");
    return platform.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : platform;
}

QString DisplayAsked(int argc, char* argv[]) { return OptionValue(argc, argv, "-display"); }

QStringList PlatformsToTry(const QString& platformAsked)
{
    QString list = platformAsked;
    if (list.isEmpty())
        list = qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland")
                   ? QStringLiteral("wayland;xcb")
                   : QStringLiteral("xcb");
    QStringList names;
    for (const QString& entry : list.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        names << entry.section(QLatin1Char(':'), 0, 0).toLower();   // "offscreen:configfile=..." is "offscreen"
    return names;
}

QString DisplayFailureLine(const QStringList& messages, const QString& platform, const QString& display)
{
    static const QRegularExpression xcbDisplay(QStringLiteral("could not connect to display ?(.*)$"));
    const QString hint = QStringLiteral("; is a desktop session running?");
    QString xTried = display.isEmpty() ? qEnvironmentVariable("DISPLAY") : display;
    for (const QString& message : messages) {
        const QRegularExpressionMatch x = xcbDisplay.match(message);
        if (x.hasMatch())
            xTried = x.captured(1).trimmed();
    }
    const QString xVariable = display.isEmpty() ? QStringLiteral("DISPLAY") : QStringLiteral("-display");

    const QStringList platforms = PlatformsToTry(platform);
    if (platforms.size() == 1 && IsX(platforms.constFirst())) {
        // X alone, as on most desktops: the display by its name.
        const Cause cause = XCause(messages, xTried, xVariable);
        if (!xTried.isEmpty() && cause.nothingThere)
            return QStringLiteral("tvl98: cannot open display %1").arg(Quoted(xTried)) + hint;
        return QStringLiteral("tvl98: cannot open a display: ") + cause.text + (cause.nothingThere ? hint : QString());
    }
    QStringList parts;
    bool nothingThere = true;
    for (const QString& name : platforms) {
        Cause cause;
        if (IsWayland(name))
            cause = WaylandCause(messages, name);
        else if (IsX(name))
            cause = XCause(messages, xTried, xVariable);
        else if (Missing(messages, name))
            cause = {QStringLiteral("there is no platform %1 (QT_QPA_PLATFORM or -platform)").arg(Quoted(name))};
        else
            cause = {QStringLiteral("the platform %1 could not start").arg(Quoted(name))};
        if (!parts.contains(cause.text))
            parts << cause.text;
        nothingThere = nothingThere && cause.nothingThere;
    }
    if (parts == QStringList{QStringLiteral("WAYLAND_DISPLAY is not set"), QStringLiteral("DISPLAY is not set")})
        parts = QStringList{QStringLiteral("WAYLAND_DISPLAY and DISPLAY are not set")};
    return QStringLiteral("tvl98: cannot open a display: ") + parts.join(QStringLiteral(", ")) +
           (nothingThere ? hint : QString());
}

QString SilentDisplayLine(const QStringList& messages, const QString& platform, const QString& display, int boundMs)
{
    QString name;
    for (const QString& candidate : PlatformsToTry(platform))
        if (!Failed(messages, candidate)) {
            name = candidate;
            break;
        }
    const QString waited = QStringLiteral(" (waited %1 s)").arg(boundMs / 1000.0);
    if (IsX(name)) {
        const QString x = display.isEmpty() ? qEnvironmentVariable("DISPLAY") : display;
        return QStringLiteral("tvl98: cannot open display %1: the X server there does not answer")
                   .arg(Quoted(x)) + waited;
    }
    if (IsWayland(name))
        return QStringLiteral("tvl98: cannot open a display: the Wayland compositor at %1 (WAYLAND_DISPLAY) does not answer")
                   .arg(Quoted(WaylandName())) + waited;
    return QStringLiteral("tvl98: cannot open a display: the platform %1 did not start").arg(Quoted(name)) + waited;
}
