/*
 * Queues Qt's messages while a DisplayFailureReport lives and turns a fatal one into a single line
 * on stderr and exit status 1. The constructor records the requested platform and display and
 * installs Hold, which fills the queue under a mutex. The destructor puts the earlier handler back
 * and replays the queue through PassOn. On a fatal message, DisplayFailureLine chooses the wording
 * from the queued texts instead.
 */
#include "shell/displayfailure.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QtGlobal>

#include <cstdio>
#include <mutex>
#include <unistd.h>
#include <vector>

namespace {
// Owns copies of the context's strings, because the context holds bare pointers that may not
// outlive the handler call.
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

// Takes no lock: Hold calls this with the mutex held, and a std::mutex cannot be locked twice by
// one thread.
void PassOn(const HeldMessage& held)
{
    // constData() of a null array points to an empty string, so a null is restored here for
    // context fields that were null at first.
    const QMessageLogContext context(held.file.isNull() ? nullptr : held.file.constData(), held.line,
                                     held.function.isNull() ? nullptr : held.function.constData(),
                                     held.category.isNull() ? nullptr : held.category.constData());
    if (const QtMessageHandler previous = State().previous)
        previous(held.type, context, held.text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(held.type, context, held.text)));
}

// The value of a Qt option such as -platform NAME, or an empty text.
QString OptionValue(int argc, char* argv[], const char* option)
{
    // Stops one short of the end so that argv[i + 1] exists; an option given last, without a
    // value, is ignored. Skipping one dash lets --platform match as well as -platform, and the
    // first match wins.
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
    // Installed after the platform and display are stored, since Hold reads both when a fatal
    // message comes.
    state.previous = qInstallMessageHandler(Hold);
}

DisplayFailureReport::~DisplayFailureReport()
{
    ReportState& state = State();
    // The earlier handler returns before the replay, so messages given from now on are no longer
    // queued.
    qInstallMessageHandler(state.previous);
    std::vector<HeldMessage> held;
    {
        // Only the swap needs the lock; the replay then runs on a local list, without holding the
        // mutex while the earlier handler works.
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
    static const QRegularExpression wayland(QStringLiteral("wl_display|wayland"), QRegularExpression::CaseInsensitiveOption);
    const QString hint = QStringLiteral("; is a desktop session running?");

    QStringList unknownPlatforms;
    bool triedWayland = false;
    // A failed X connection decides the line at once, while the other two findings are only noted
    // and weighed after the loop. A message ending in "could not connect to display :5" gives:
    // cannot open display ":5".
    for (const QString& message : messages) {
        const QRegularExpressionMatch x = xcbDisplay.match(message);
        if (x.hasMatch()) {
            const QString tried = x.captured(1).trimmed();
            if (tried.isEmpty())
                return QStringLiteral("tvl98: cannot open a display: DISPLAY is not set") + hint;
            return QStringLiteral("tvl98: cannot open display \"%1\"").arg(tried) + hint;
        }
        // Tested before the Wayland pattern, so that a missing plugin named "wayland" counts as an
        // unknown platform and not as an attempted connection.
        const QRegularExpressionMatch m = missingPlugin.match(message);
        if (m.hasMatch())
            unknownPlatforms << m.captured(1);
        else if (wayland.match(message).hasMatch())
            triedWayland = true;
    }
    // A Wayland attempt outranks an unknown platform, whichever message came first.
    if (triedWayland) {
        QString tried = qEnvironmentVariable("WAYLAND_DISPLAY");
        if (tried.isEmpty())
            tried = QStringLiteral("wayland-0");
        return QStringLiteral("tvl98: cannot open display \"%1\"").arg(tried) + hint;
    }
    if (!unknownPlatforms.isEmpty())
        return QStringLiteral("tvl98: cannot open a display: there is no platform \"%1\" (QT_QPA_PLATFORM or -platform)")
            .arg(unknownPlatforms.constFirst());
    const QString named = display.isEmpty() ? platform : display;
    if (named.isEmpty())
        return QStringLiteral("tvl98: cannot open a display") + hint;
    return QStringLiteral("tvl98: cannot open display \"%1\"").arg(named) + hint;
}
