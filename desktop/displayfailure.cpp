#include "desktop/displayfailure.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QtGlobal>

#include <cstdarg>
#include <cstdio>
#include <dlfcn.h>
#include <mutex>
#include <unistd.h>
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
};

// Never destroyed: a thread that Qt starts while the application object is made may still
// be giving a message when the report ends.
ReportState& State()
{
    static auto* state = new ReportState;
    return *state;
}

void PassOn(const HeldMessage& held);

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
    QStringList messages;
    for (const HeldMessage& held : state.held)
        messages << held.text;
    const QByteArray line = DisplayFailureLine(messages, state.platform, state.display).toLocal8Bit() + '\n';
    // Straight to the descriptor and out: nothing of the half-made application runs again.
    const ssize_t written = ::write(STDERR_FILENO, line.constData(), static_cast<std::size_t>(line.size()));
    Q_UNUSED(written);
    ::_exit(1);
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
} // namespace

DisplayFailureReport::DisplayFailureReport(int argc, char* argv[])
{
    ReportState& state = State();
    state.platform = OptionValue(argc, argv, "-platform");
    if (state.platform.isEmpty())
        state.platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    state.display = OptionValue(argc, argv, "-display");
    state.previous = qInstallMessageHandler(Hold);
    m_setWaylandLog = reinterpret_cast<void*>(WaylandLogSetter(WaylandInQuestion(state.platform)));
    if (m_setWaylandLog)
        reinterpret_cast<SetWaylandLogHandler>(m_setWaylandLog)(HoldWaylandLog);
}

bool WaylandInQuestion(const QString& platform)
{
    return platform.contains(QLatin1String("wayland")) || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland");
}

DisplayFailureReport::~DisplayFailureReport()
{
    ReportState& state = State();
    qInstallMessageHandler(state.previous);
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

QString DisplayFailureLine(const QStringList& messages, const QString& platform, const QString& display)
{
    static const QRegularExpression xcbDisplay(QStringLiteral("could not connect to display ?(.*)$"));
    static const QRegularExpression missingPlugin(QStringLiteral("Could not find the Qt platform plugin \"([^\"]*)\""));
    static const QRegularExpression wayland(QStringLiteral("wl_display|wayland|XDG_RUNTIME_DIR"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QString hint = QStringLiteral("; is a desktop session running?");

    QStringList unknownPlatforms;
    bool triedX = false;
    QString xTried;
    bool triedWayland = WaylandInQuestion(platform);
    for (const QString& message : messages) {
        const QRegularExpressionMatch x = xcbDisplay.match(message);
        const QRegularExpressionMatch m = missingPlugin.match(message);
        if (x.hasMatch()) {
            triedX = true;
            xTried = x.captured(1).trimmed();
        } else if (m.hasMatch() && m.captured(1) != QLatin1String("wayland")) {
            unknownPlatforms << m.captured(1);
        } else if (wayland.match(message).hasMatch()) {
            triedWayland = true;
        }
    }
    if (!triedX && !triedWayland && !unknownPlatforms.isEmpty())
        return QStringLiteral("tvl98: cannot open a display: there is no platform \"%1\" (QT_QPA_PLATFORM or -platform)")
            .arg(unknownPlatforms.constFirst());
    if (!triedX && !triedWayland) {
        const QString named = display.isEmpty() ? platform : display;
        if (named.isEmpty())
            return QStringLiteral("tvl98: cannot open a display") + hint;
        return QStringLiteral("tvl98: cannot open display \"%1\"").arg(named) + hint;
    }
    if (!triedWayland) {
        if (xTried.isEmpty())
            return QStringLiteral("tvl98: cannot open a display: DISPLAY is not set") + hint;
        return QStringLiteral("tvl98: cannot open display \"%1\"").arg(xTried) + hint;
    }
    // A Wayland session, or one that was to be: both displays, each by its variable.
    const QString waylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (!triedX) {
        if (xTried.isEmpty())
            xTried = display.isEmpty() ? qEnvironmentVariable("DISPLAY") : display;
    }
    if (waylandDisplay.isEmpty() && xTried.isEmpty())
        return QStringLiteral("tvl98: cannot open a display: WAYLAND_DISPLAY and DISPLAY are not set") + hint;
    const QString waylandPart = waylandDisplay.isEmpty()
                                    ? QStringLiteral("WAYLAND_DISPLAY is not set")
                                    : QStringLiteral("no Wayland compositor at \"%1\" (WAYLAND_DISPLAY)").arg(waylandDisplay);
    const QString xPart = xTried.isEmpty() ? QStringLiteral("DISPLAY is not set")
                                           : QStringLiteral("no X server at \"%1\" (DISPLAY)").arg(xTried);
    return QStringLiteral("tvl98: cannot open a display: %1, %2").arg(waylandPart, xPart) + hint;
}
