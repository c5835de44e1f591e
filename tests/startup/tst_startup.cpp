// The program started where it cannot show a window, and with scale settings it cannot use.
#include "../cli/clirun.h"

#include "desktop/displayfailure.h"
#include "desktop/scalesettings.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>

#include <cstring>
#include <memory>
#include <optional>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// The program built with the start report linked in: once its window is shown, it writes
// "started ratio <ratio> size <w>x<h>" on standard output and ends.
CliRun RunReportingTvl98(const QStringList& arguments, const QProcessEnvironment& environment)
{
    return RunProgram(QStringLiteral(TVL98_REPORTING_PROGRAM), arguments, environment);
}

// The environment without the caller's scale settings.
QProcessEnvironment UnscaledStart()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QT_SCALE_FACTOR");
    environment.remove("QT_FONT_DPI");
    return environment;
}
// The program reporting its start, with the settings (NAME=value) on top of the environment.
CliRun RunWithSettings(const QStringList& settings, QProcessEnvironment environment)
{
    for (const QString& setting : settings)
        environment.insert(setting.section('=', 0, 0), setting.section('=', 1));
    return RunReportingTvl98({}, environment);
}

// What is wrong with a start that should have shown the window at that ratio after one
// warning that starts so; empty when nothing is.
QString WarnedStartProblem(const CliRun& run, const QByteArray& ratio, const QString& warning)
{
    if (!run.finished || run.status != 0)
        return QString("ended with status %1 (or by a signal): %2").arg(run.status).arg(QString::fromLocal8Bit(run.err));
    if (!run.out.startsWith("started ratio " + ratio + ' '))
        return QString("not at ratio %1: %2").arg(QString::fromLatin1(ratio), QString::fromLocal8Bit(run.out.left(40)));
    const QStringList own = OwnLines(run.err);
    if (own.size() != 1 || !own.first().startsWith(warning))
        return QString("not the one warning \"%1...\": %2").arg(warning, own.join('|'));
    return {};
}

// A socket that listens and never takes a connection: a display that never answers. An
// abstract name (a leading '@') leaves nothing in the file system.
class SilentSocket {
public:
    explicit SilentSocket(const QByteArray& name)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const bool abstract = name.startsWith('@');
        std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
        if (abstract)
            address.sun_path[0] = '\0';
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + static_cast<std::size_t>(name.size()));
        m_listens = m_fd >= 0 && ::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 && ::listen(m_fd, 4) == 0;
    }
    ~SilentSocket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool listens() const { return m_listens; }

private:
    int m_fd = -1;
    bool m_listens = false;
};

// An X server of the test's own (Xvfb, on a display number it finds free itself), which keeps
// its resources when the last client leaves (-noreset).
class OwnXServer {
public:
    bool Start(const QStringList& more = {})
    {
        m_server.start(QStringLiteral("Xvfb"),
                       QStringList{"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"} + more);
        QElapsedTimer clock;
        clock.start();
        while (!m_server.canReadLine() && clock.elapsed() < 20000 && m_server.state() != QProcess::NotRunning)
            m_server.waitForReadyRead(500);
        const QByteArray number = m_server.readLine().trimmed();
        if (number.isEmpty())
            return false;
        m_display = ':' + QString::fromLatin1(number);
        return true;
    }
    ~OwnXServer()
    {
        m_server.terminate();
        m_server.waitForFinished(5000);
    }
    QString display() const { return m_display; }

private:
    QProcess m_server;
    QString m_display;
};
// A Wayland compositor of the test's own (weston, headless), in a runtime folder of its own.
class OwnCompositor {
public:
    static constexpr const char* kSocket = "tvl98-weston";
    bool Start()
    {
        if (!m_runtime.isValid() ||
            !QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return false;
        QProcessEnvironment environment = WithoutDisplay();
        environment.insert("XDG_RUNTIME_DIR", m_runtime.path());
        m_weston.setProcessEnvironment(environment);
        m_weston.start(QStringLiteral("weston"), {"--backend=headless-backend.so", QString("--socket=%1").arg(kSocket), "--no-config"});
        QElapsedTimer clock;
        clock.start();
        while (!QFileInfo::exists(m_runtime.filePath(kSocket)) && clock.elapsed() < 20000 &&
               m_weston.state() != QProcess::NotRunning)
            m_weston.waitForFinished(50);
        return QFileInfo::exists(m_runtime.filePath(kSocket)) && running();
    }
    ~OwnCompositor()
    {
        m_weston.terminate();
        m_weston.waitForFinished(5000);
    }
    bool running() const { return m_weston.state() == QProcess::Running; }
    // The environment of a program to start on it.
    QProcessEnvironment Environment(QProcessEnvironment environment) const
    {
        environment.insert("XDG_RUNTIME_DIR", m_runtime.path());
        environment.insert("WAYLAND_DISPLAY", kSocket);
        environment.insert("QT_QPA_PLATFORM", "wayland");
        return environment;
    }

private:
    QTemporaryDir m_runtime;
    QProcess m_weston;
};
} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void noDisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("variables");   // NAME=value set on top of no display at all
        QTest::addColumn<QString>("line");
        const QString hint = "; is a desktop session running?";
        QTest::newRow("no DISPLAY") << QStringList() << QStringList()
                                    << "tvl98: cannot open a display: DISPLAY is not set" + hint;
        QTest::newRow("display that does not exist") << QStringList() << QStringList{"DISPLAY=:7391"}
                                                     << "tvl98: cannot open display \":7391\"" + hint;
        QTest::newRow("-display that does not exist") << QStringList{"-display", ":7392.0"} << QStringList()
                                                      << "tvl98: cannot open display \":7392.0\"" + hint;
        // A Wayland session with no compositor to reach (and no runtime folder, of which the
        // Wayland library complains on its own): one line names both displays.
        QTest::newRow("wayland session without wayland") << QStringList() << QStringList{"XDG_SESSION_TYPE=wayland"}
                                                         << "tvl98: cannot open a display: WAYLAND_DISPLAY and DISPLAY are not set" + hint;
        QTest::newRow("wayland display that does not exist")
            << QStringList() << QStringList{"XDG_SESSION_TYPE=wayland", "WAYLAND_DISPLAY=tvl98-nonesuch", "RUNTIME"}
            << "tvl98: cannot open a display: no Wayland compositor at \"tvl98-nonesuch\" (WAYLAND_DISPLAY), "
               "DISPLAY is not set" + hint;
        QTest::newRow("neither display exists")
            << QStringList() << QStringList{"WAYLAND_DISPLAY=tvl98-nonesuch", "DISPLAY=:7391", "RUNTIME"}
            << "tvl98: cannot open a display: no Wayland compositor at \"tvl98-nonesuch\" (WAYLAND_DISPLAY), "
               "no X server at \":7391\" (DISPLAY)" + hint;
        // The platform asked for is the one the line speaks of.
        QTest::newRow("X asked for in a Wayland session")
            << QStringList() << QStringList{"QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY=tvl98-nonesuch", "RUNTIME"}
            << "tvl98: cannot open a display: DISPLAY is not set" + hint;
        QTest::newRow("-platform xcb in a Wayland session")
            << QStringList{"-platform", "xcb"} << QStringList{"WAYLAND_DISPLAY=tvl98-nonesuch", "DISPLAY=:7391", "RUNTIME"}
            << "tvl98: cannot open display \":7391\"" + hint;
        QTest::newRow("Wayland asked for, X set")
            << QStringList() << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=tvl98-nonesuch", "DISPLAY=:7391", "RUNTIME"}
            << "tvl98: cannot open a display: no Wayland compositor at \"tvl98-nonesuch\" (WAYLAND_DISPLAY)" + hint;
        // The runtime folder, where the compositor's socket is looked for, named when it is missing.
        QTest::newRow("no runtime folder")
            << QStringList() << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=tvl98-nonesuch"}
            << "tvl98: cannot open a display: XDG_RUNTIME_DIR is not set, so the Wayland compositor \"tvl98-nonesuch\" "
               "(WAYLAND_DISPLAY) cannot be found";
        QTest::newRow("runtime folder that does not exist")
            << QStringList() << QStringList{"WAYLAND_DISPLAY=tvl98-nonesuch", "XDG_RUNTIME_DIR=/nonexistent/tvl98"}
            << "tvl98: cannot open a display: the runtime folder \"/nonexistent/tvl98\" (XDG_RUNTIME_DIR) is not a folder "
               "the program can use, DISPLAY is not set";
        // Characters that would act on the terminal show as '?': an escape, a CSI of C1.
        QTest::newRow("DISPLAY with an escape") << QStringList() << QStringList{"DISPLAY=\x1b[31m:7391"}
                                                << "tvl98: cannot open display \"?[31m:7391\"" + hint;
        QTest::newRow("-display with a CSI") << QStringList{"-display", "\u009b31m:7391"} << QStringList()
                                             << "tvl98: cannot open display \"?31m:7391\"" + hint;
        QTest::newRow("WAYLAND_DISPLAY with a CSI")
            << QStringList() << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=tvl98\u009b2J", "RUNTIME"}
            << "tvl98: cannot open a display: no Wayland compositor at \"tvl98?2J\" (WAYLAND_DISPLAY)" + hint;
        QTest::newRow("WAYLAND_DISPLAY with an escape")
            << QStringList() << QStringList{"WAYLAND_DISPLAY=tvl98\x1b]0;x\a", "DISPLAY=:7391\x1b[2J", "RUNTIME"}
            << "tvl98: cannot open a display: no Wayland compositor at \"tvl98?]0;x?\" (WAYLAND_DISPLAY), "
               "cannot connect to the X server at \":7391?[2J\" (DISPLAY)" + hint;
        QTest::newRow("unknown platform") << QStringList() << QStringList{"QT_QPA_PLATFORM=nonesuch"}
                                          << "tvl98: cannot open a display: there is no platform \"nonesuch\" "
                                             "(QT_QPA_PLATFORM or -platform)";
        QTest::newRow("unknown -platform") << QStringList{"-platform", "nonesuch"} << QStringList()
                                           << "tvl98: cannot open a display: there is no platform \"nonesuch\" "
                                              "(QT_QPA_PLATFORM or -platform)";
    }
    void noDisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, variables);
        QFETCH(QString, line);
        for (const char* socket : {"/tmp/.X11-unix/X7391", "/tmp/.X11-unix/X7392"})
            if (QFileInfo::exists(socket))
                QSKIP("a display the test takes for absent exists here");
        QProcessEnvironment environment = WithoutDisplay();
        environment.remove("XDG_RUNTIME_DIR");
        QTemporaryDir runtime;   // "RUNTIME": a runtime folder of its own, with no compositor in it
        for (const QString& variable : variables) {
            if (variable == "RUNTIME")
                environment.insert("XDG_RUNTIME_DIR", runtime.path());
            else
                environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
        }
        const CliRun run = RunTvl98(arguments, environment);
        QVERIFY2(run.finished, "ended by a signal (an abort)");
        QCOMPARE(run.status, 1);
        QCOMPARE(QString::fromLocal8Bit(run.err), line + '\n');
        QCOMPARE(run.out, QByteArray());
    }

    // The line from the messages Qt gives where its Wayland platform plugin is not installed
    // (the start itself, in withoutTheWaylandPlugin, needs a compositor and a namespace of its
    // own): the missing plugin named, and only the displays tried.
    void lineWithoutTheWaylandPlugin_data()
    {
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QStringList>("variables");   // NAME=value, of DISPLAY, WAYLAND_DISPLAY, XDG_SESSION_TYPE
        QTest::addColumn<QString>("line");
        const QString hint = "; is a desktop session running?";
        const QString noPlugin = "Could not find the Qt platform plugin \"wayland\" in \"\"";
        QTest::newRow("wayland asked for") << QStringList{noPlugin} << "wayland" << QStringList{"WAYLAND_DISPLAY=wayland-1", "DISPLAY=:1"}
                                           << "tvl98: cannot open a display: Qt's Wayland platform plugin is not installed";
        QTest::newRow("a Wayland session, no X")
            << QStringList{noPlugin, "could not connect to display "} << "" << QStringList{"XDG_SESSION_TYPE=wayland"}
            << "tvl98: cannot open a display: Qt's Wayland platform plugin is not installed, DISPLAY is not set";
        QTest::newRow("an X display") << QStringList{noPlugin, "could not connect to display :7391"} << ""
                                      << QStringList{"WAYLAND_DISPLAY=wayland-1", "DISPLAY=:7391"}
                                      << "tvl98: cannot open a display: Qt's Wayland platform plugin is not installed, "
                                         "no X server at \":7391\" (DISPLAY)";
        QTest::newRow("no wayland in question") << QStringList{"could not connect to display "} << "" << QStringList()
                                                << "tvl98: cannot open a display: DISPLAY is not set" + hint;
    }
    void lineWithoutTheWaylandPlugin()
    {
        QFETCH(QStringList, messages);
        QFETCH(QString, platform);
        QFETCH(QStringList, variables);
        QFETCH(QString, line);
        for (const char* name : {"WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "DISPLAY"})
            qunsetenv(name);
        for (const QString& variable : variables)
            qputenv(variable.section('=', 0, 0).toLatin1().constData(), variable.section('=', 1).toLocal8Bit());
        QCOMPARE(DisplayFailureLine(messages, platform, QString()), line);
        for (const char* name : {"WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "DISPLAY"})
            qunsetenv(name);
    }

    // Warnings made fatal (QT_FATAL_WARNINGS) while the application object is made: Qt ends
    // the program as the user asked, and the warning it ends on is shown, not held back.
    void fatalWarningIsShown()
    {
        QProcessEnvironment environment = UnscaledStart();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("QT_FATAL_WARNINGS", "1");
        environment.remove("XDG_RUNTIME_DIR");   // Qt warns that it is not set
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setChildProcessModifier([] {
            const rlimit noCore{0, 0};   // the abort Qt asked for leaves no core file
            setrlimit(RLIMIT_CORE, &noCore);
        });
        process.start(QStringLiteral(TVL98_REPORTING_PROGRAM), QStringList());
        QVERIFY(process.waitForFinished(60000));
        QVERIFY2(process.readAllStandardError().contains("XDG_RUNTIME_DIR"), "the fatal warning was not shown");
        QCOMPARE(process.readAllStandardOutput(), QByteArray());
    }

    // Qt's own options still reach Qt and start the window, with one dash or two, and with
    // '=' where Qt takes it; the command line refuses only words that are none of them.
    void qtOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("-platform") << QStringList{"-platform", "offscreen"};
        QTest::newRow("--platform") << QStringList{"--platform", "offscreen"};
        QTest::newRow("-style") << QStringList{"-platform", "offscreen", "-style", "fusion"};
        QTest::newRow("-style first") << QStringList{"-style", "fusion", "-platform", "offscreen"};
        QTest::newRow("-style=") << QStringList{"-style=fusion", "-platform", "offscreen"};
        QTest::newRow("-reverse") << QStringList{"-reverse", "-platform", "offscreen"};
        QTest::newRow("-qwindowtitle") << QStringList{"-qwindowtitle", "TVL", "-platform", "offscreen"};
        QTest::newRow("-display") << QStringList{"-display", ":0", "-platform", "offscreen"};
    }
    void qtOptions()
    {
        QFETCH(QStringList, arguments);
        const CliRun run = RunReportingTvl98(arguments, WithoutDisplay());
        QCOMPARE(run.status, 0);
        QVERIFY2(run.out.startsWith("started ratio 1 "), run.out.constData());
    }

    void scaleSettingProblem_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("valid");
        for (const char* value : {"0", "-1", "-0.5", "nan", "NaN", "inf", "-inf", "1e30", "1e-300", "abc", "2x", "17",
                                  "16.01", "0.09", "0x10"})
            QTest::addRow("QT_SCALE_FACTOR=%s", value) << QByteArray("QT_SCALE_FACTOR") << QByteArray(value) << false;
        for (const char* value : {"1", "1.25", "2", " 1.5 ", "16", "0.1", ""})
            QTest::addRow("QT_SCALE_FACTOR=%s", value) << QByteArray("QT_SCALE_FACTOR") << QByteArray(value) << true;
        // Font DPI up to 16 times the usual 96: 10000 drew a window of 32760 pixels a side.
        // Qt reads a leading 0 as octal and 0x as hexadecimal: "010" is 8, below the range.
        for (const char* value : {"0", "-96", "abc", "96.5", "nan", "inf", "1537", "10000", "10001", "99999999", "9", "1e3",
                                  "010", "011"})
            QTest::addRow("QT_FONT_DPI=%s", value) << QByteArray("QT_FONT_DPI") << QByteArray(value) << false;
        for (const char* value : {"96", "144", "10", "1536", "", "0x60", "0140"})
            QTest::addRow("QT_FONT_DPI=%s", value) << QByteArray("QT_FONT_DPI") << QByteArray(value) << true;
        for (const char* value : {"inf", "1e300", "1000", "1e-300", "0", "-2", "nan", "abc", "2;x", "=2", "eDP-1=",
                                  "eDP-1=17", "1.5;0.05"})
            QTest::addRow("QT_SCREEN_SCALE_FACTORS=%s", value) << QByteArray("QT_SCREEN_SCALE_FACTORS") << QByteArray(value)
                                                               << false;
        for (const char* value : {"2", "1.5;2", "eDP-1=2;HDMI-1=1.25", "0.1;16", "2;", ""})
            QTest::addRow("QT_SCREEN_SCALE_FACTORS=%s", value) << QByteArray("QT_SCREEN_SCALE_FACTORS") << QByteArray(value)
                                                               << true;
    }
    void scaleSettingProblem()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QByteArray, value);
        QFETCH(bool, valid);
        QCOMPARE(!ScaleSettingProblem(variable.constData(), value).has_value(), valid);
    }

    // The three settings together: each is judged with those before it, and dropped when a
    // screen's scale could leave 0.1 to 16 with them.
    void scaleSettingsTogether_data()
    {
        QTest::addColumn<QByteArray>("scale");
        QTest::addColumn<QByteArray>("screens");
        QTest::addColumn<QByteArray>("dpi");
        QTest::addColumn<QStringList>("dropped");
        QTest::newRow("none set") << QByteArray() << QByteArray() << QByteArray() << QStringList();
        QTest::newRow("16 times 16") << QByteArray("16") << QByteArray("16") << QByteArray() << QStringList{"QT_SCREEN_SCALE_FACTORS"};
        QTest::newRow("4 times 4") << QByteArray("4") << QByteArray("4") << QByteArray() << QStringList();
        QTest::newRow("4 times a screen of 8") << QByteArray("4") << QByteArray("1;8") << QByteArray()
                                               << QStringList{"QT_SCREEN_SCALE_FACTORS"};
        QTest::newRow("scale 2, DPI 1536") << QByteArray("2") << QByteArray() << QByteArray("1536") << QStringList{"QT_FONT_DPI"};
        QTest::newRow("scale 2, DPI 768") << QByteArray("2") << QByteArray() << QByteArray("768") << QStringList();
        QTest::newRow("screens 4, DPI 768") << QByteArray() << QByteArray("4") << QByteArray("768") << QStringList{"QT_FONT_DPI"};
        QTest::newRow("scale 0.5, DPI 10") << QByteArray("0.5") << QByteArray() << QByteArray("10") << QStringList{"QT_FONT_DPI"};
        QTest::newRow("scale 0.2, a screen of 0.4") << QByteArray("0.2") << QByteArray("0.4;1") << QByteArray()
                                                     << QStringList{"QT_SCREEN_SCALE_FACTORS"};
        // A screen below 1 and one above: the scale runs from the one to the other.
        QTest::newRow("screens 0.5 and 16, DPI 48") << QByteArray() << QByteArray("0.5;16") << QByteArray("48") << QStringList();
        QTest::newRow("screens 0.5 and 16, scale 2") << QByteArray("2") << QByteArray("0.5;16") << QByteArray()
                                                     << QStringList{"QT_SCREEN_SCALE_FACTORS"};
        // A value unusable on its own is dropped without counting against the others.
        QTest::newRow("scale 0 and DPI 1536") << QByteArray("0") << QByteArray() << QByteArray("1536")
                                              << QStringList{"QT_SCALE_FACTOR"};
        QTest::newRow("all three bad") << QByteArray("inf") << QByteArray("1e300") << QByteArray("10000")
                                       << QStringList{"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI"};
    }
    void scaleSettingsTogether()
    {
        QFETCH(QByteArray, scale);
        QFETCH(QByteArray, screens);
        QFETCH(QByteArray, dpi);
        QFETCH(QStringList, dropped);
        QStringList variables;
        for (const ScaleSettingDrop& drop : ScaleSettingsToDrop(scale, screens, dpi)) {
            variables << drop.variable;
            QVERIFY2(drop.warning.startsWith(QString("tvl98: ignoring %1=\"").arg(drop.variable)) && !drop.warning.contains('\n'),
                     qPrintable(drop.warning));
        }
        QCOMPARE(variables, dropped);
    }

    // A value with control characters in it is named in the warning with a '?' for each, so
    // that the warning stays one line and sends the terminal nothing.
    void controlCharactersMasked()
    {
        const QList<ScaleSettingDrop> drops = ScaleSettingsToDrop("2\x1b[2J\n", QByteArray(), "9\t6");
        QCOMPARE(drops.size(), 2);
        QVERIFY2(drops[0].warning.startsWith("tvl98: ignoring QT_SCALE_FACTOR=\"2?[2J?\": "), qPrintable(drops[0].warning));
        QVERIFY2(drops[1].warning.startsWith("tvl98: ignoring QT_FONT_DPI=\"9?6\": "), qPrintable(drops[1].warning));
    }

    // The same through the program, for the characters of C1 too (as UTF-8, which the
    // terminal takes for CSI and NEL) and the line separator: the warning reaches the
    // terminal with none of them.
    void controlCharactersMaskedInTheWarning_data()
    {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("scale with a CSI") << "QT_SCALE_FACTOR" << "2\u009b2J" << "2?2J";
        QTest::newRow("scale with a NEL") << "QT_SCALE_FACTOR" << "2\u0085x" << "2?x";
        QTest::newRow("screens with a CSI") << "QT_SCREEN_SCALE_FACTORS" << "eDP-1=\u009b31m2x" << "eDP-1=?31m2x";
        QTest::newRow("DPI with a line separator") << "QT_FONT_DPI" << "9\u20286" << "9?6";
        QTest::newRow("DPI with a right-to-left override") << "QT_FONT_DPI" << "69\u202e" << "69?";
    }
    void controlCharactersMaskedInTheWarning()
    {
        QFETCH(QString, variable);
        QFETCH(QString, value);
        QFETCH(QString, shown);
        const CliRun run = RunWithSettings({variable + '=' + value}, UnscaledStart());
        QVERIFY2(run.finished, "ended by a signal");
        QCOMPARE(run.status, 0);
        const QStringList own = OwnLines(run.err);
        QCOMPARE(own.size(), 1);
        QVERIFY2(own.first().startsWith(QString("tvl98: ignoring %1=\"%2\": ").arg(variable, shown)), qPrintable(own.first()));
        for (const char* sequence : {"\x1b", "\xc2\x9b", "\xc2\x85", "\xe2\x80\xa8", "\xe2\x80\xae"})
            QVERIFY2(!run.err.contains(sequence), run.err.constData());
    }

    // The program itself: an invalid setting gives one warning and the start of a program
    // without it; a valid one is kept.
    void startsAsAtRatio1_data()
    {
        QTest::addColumn<QStringList>("settings");   // NAME=value
        QTest::addColumn<QString>("warned");         // the variable the one warning names, or none
        QTest::addColumn<QByteArray>("ratio");
        QTest::newRow("scale 0") << QStringList{"QT_SCALE_FACTOR=0"} << "QT_SCALE_FACTOR" << QByteArray("1");
        QTest::newRow("scale nan") << QStringList{"QT_SCALE_FACTOR=nan"} << "QT_SCALE_FACTOR" << QByteArray("1");
        QTest::newRow("scale -1") << QStringList{"QT_SCALE_FACTOR=-1"} << "QT_SCALE_FACTOR" << QByteArray("1");
        QTest::newRow("scale 1e30") << QStringList{"QT_SCALE_FACTOR=1e30"} << "QT_SCALE_FACTOR" << QByteArray("1");
        QTest::newRow("scale 1e-300") << QStringList{"QT_SCALE_FACTOR=1e-300"} << "QT_SCALE_FACTOR" << QByteArray("1");
        QTest::newRow("dpi 99999999") << QStringList{"QT_FONT_DPI=99999999"} << "QT_FONT_DPI" << QByteArray("1");
        QTest::newRow("dpi 10000") << QStringList{"QT_FONT_DPI=10000"} << "QT_FONT_DPI" << QByteArray("1");
        QTest::newRow("dpi -5") << QStringList{"QT_FONT_DPI=-5"} << "QT_FONT_DPI" << QByteArray("1");
        // These gave no window and no message.
        for (const char* value : {"inf", "1e300", "1000", "1e-300"})
            QTest::addRow("screens %s", value) << QStringList{QString("QT_SCREEN_SCALE_FACTORS=%1").arg(value)}
                                               << "QT_SCREEN_SCALE_FACTORS" << QByteArray("1");
        QTest::newRow("16 times 16") << QStringList{"QT_SCALE_FACTOR=16", "QT_SCREEN_SCALE_FACTORS=16"}
                                     << "QT_SCREEN_SCALE_FACTORS" << QByteArray("16");
        QTest::newRow("scale 2 kept") << QStringList{"QT_SCALE_FACTOR=2"} << "" << QByteArray("2");
        QTest::newRow("screens 2 kept") << QStringList{"QT_SCREEN_SCALE_FACTORS=2"} << "" << QByteArray("2");
        QTest::newRow("scale 2 and dpi 192 kept") << QStringList{"QT_SCALE_FACTOR=2", "QT_FONT_DPI=192"} << ""
                                                  << QByteArray("4");
    }
    void startsAsAtRatio1()
    {
        QFETCH(QStringList, settings);
        QFETCH(QString, warned);
        QFETCH(QByteArray, ratio);
        const CliRun& plain = PlainStart();
        QCOMPARE(plain.status, 0);
        QVERIFY2(plain.out.startsWith("started ratio 1 "), plain.out.constData());

        const CliRun run = RunWithSettings(settings, UnscaledStart());
        QVERIFY2(run.finished, "ended by a signal");
        QCOMPARE(run.status, 0);
        QVERIFY2(run.out.startsWith("started ratio " + ratio + ' '), run.out.constData());
        if (ratio == "1")
            QCOMPARE(run.out, plain.out);
        const QStringList own = OwnLines(run.err);
        if (!warned.isEmpty()) {
            QCOMPARE(own.size(), 1);
            const QString value = settings.filter(warned + '=').value(0).section('=', 1);
            QVERIFY2(own.first().startsWith(QString("tvl98: ignoring %1=\"%2\": ").arg(warned, value)),
                     qPrintable(own.first()));
        } else {
            QCOMPARE(own, QStringList());
        }
    }

    // The program keeps nothing between runs: started with an empty home, runtime folder and
    // working folder and no bus, it leaves them empty, but for the sheet it is told to write.
    void leavesNoFile_data()
    {
        QTest::addColumn<bool>("window");          // the window, shown and ended, or the command line
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("left");
        const QStringList score{"score", "--year", "1997", "--rank", "TSgt", "--date-of-rank", "1995-03-20",
                                "--tafms", "1990-03-15", "--epr", "5"};
        QTest::newRow("window") << true << QStringList() << QStringList();
        QTest::newRow("score") << false << score << QStringList();
        QTest::newRow("score --pdf") << false << score + QStringList{"--pdf", "sheet.pdf"} << QStringList{"work/sheet.pdf"};
    }
    void leavesNoFile()
    {
        QFETCH(bool, window);
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, left);
        QTemporaryDir root;
        const QDir folders(root.path());
        for (const char* folder : {"home", "runtime", "work"})
            QVERIFY(folders.mkdir(folder));
        QFile::setPermissions(folders.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment environment = UnscaledStart();
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME",
                                 "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"})
            environment.remove(name);
        environment.insert("HOME", folders.filePath("home"));
        environment.insert("XDG_RUNTIME_DIR", folders.filePath("runtime"));
        const QString caller = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folders.filePath("work")));
        const CliRun run = window ? RunReportingTvl98({}, environment) : RunTvl98(arguments, environment);
        QVERIFY(QDir::setCurrent(caller));
        QVERIFY2(run.finished, "ended by a signal");
        QCOMPARE(run.status, 0);

        // The font library writes a cache of its own where the system's is out of date.
        const QString fontCache = "home/.cache/fontconfig";
        QStringList found;
        QDirIterator entries(root.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            const QString entry = folders.relativeFilePath(entries.next());
            if (!QStringList{"home", "runtime", "work", "home/.cache"}.contains(entry) && !entry.startsWith(fontCache))
                found << entry;
        }
        found.sort();
        QCOMPARE(found, left);
    }

    // A teardown that waits for ever (as Qt's Wayland platform may, for its event thread) does
    // not keep the program from ending, with its own status, a few seconds after its window.
    void endsThoughTheTeardownWaits()
    {
        QElapsedTimer clock;
        clock.start();
        const CliRun run = RunProgram(QStringLiteral(TVL98_HANG_AT_END_PROGRAM), {}, UnscaledStart(), 30000);
        QVERIFY2(run.finished, "still running after 30 s, or ended by a signal");
        QCOMPARE(run.status, 0);
        QVERIFY2(run.out.contains("teardown waits"), run.out.constData());
        QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
    }

    // The X server's own DPI (the Xft.dpi resource, as xrdb sets it, and the Xft/DPI setting
    // of an XSETTINGS manager, in 1024ths) is bounded with the environment's settings: 10000
    // gave a ratio of 104 and took 1.2 GB.
    void xftDpi_data()
    {
        QTest::addColumn<QByteArray>("resources");
        QTest::addColumn<QByteArray>("xsettings");   // xsettingsd's configuration, or none
        QTest::addColumn<QStringList>("settings");   // NAME=value
        QTest::addColumn<QString>("warning");        // how the one warning starts
        QTest::addColumn<QByteArray>("ratio");
        QTest::newRow("Xft.dpi 10000") << QByteArray("Xft.dpi: 10000\n") << QByteArray() << QStringList() << "tvl98: ignoring the X resource "
                                          "Xft.dpi=\"10000\": not a whole number of dots per inch from 10 to 1536; starting at scale 1"
                                       << QByteArray("1");
        QTest::newRow("Xft.dpi 100000") << QByteArray("Xft.dpi: 100000\n") << QByteArray() << QStringList()
                                        << "tvl98: ignoring the X resource Xft.dpi=\"100000\": " << QByteArray("1");
        QTest::newRow("Xft.dpi 5") << QByteArray("Xft.dpi: 5\n") << QByteArray() << QStringList() << "tvl98: ignoring the X resource Xft.dpi=\"5\": "
                                   << QByteArray("1");
        QTest::newRow("Xft.dpi 192 with scale 16")
            << QByteArray("Xft.dpi: 192\n") << QByteArray() << QStringList{"QT_SCALE_FACTOR=16"}
            << "tvl98: ignoring the X resource Xft.dpi=\"192\": with QT_SCALE_FACTOR=16 a screen's scale could reach 32, "
               "outside 0.1 to 16; starting with QT_SCALE_FACTOR=16"
            << QByteArray("16");
        // Qt takes XSETTINGS over the resource.
        QTest::newRow("Xft/DPI 10000") << QByteArray() << QByteArray("Xft/DPI 10240000\n") << QStringList()
                                       << "tvl98: ignoring the XSETTINGS setting Xft/DPI=\"10000\": not a whole number of "
                                          "dots per inch from 10 to 1536; starting at scale 1"
                                       << QByteArray("1");
        QTest::newRow("Xft/DPI 10000 over Xft.dpi 96") << QByteArray("Xft.dpi: 96\n") << QByteArray("Xft/DPI 10240000\n")
                                                       << QStringList() << "tvl98: ignoring the XSETTINGS setting Xft/DPI=\"10000\": "
                                                       << QByteArray("1");
    }
    void xftDpi()
    {
        QFETCH(QByteArray, resources);
        QFETCH(QByteArray, xsettings);
        QFETCH(QStringList, settings);
        QFETCH(QString, warning);
        QFETCH(QByteArray, ratio);
        if (QStandardPaths::findExecutable("Xvfb").isEmpty() || QStandardPaths::findExecutable("xrdb").isEmpty())
            QSKIP("Xvfb and xrdb (the Debian packages xvfb and x11-xserver-utils) are not installed");
        QVERIFY(StartX());
        QProcess xrdb;
        xrdb.start(QStringLiteral("xrdb"), {"-display", m_x->display(), "-nocpp", "-load", "-"});
        xrdb.write(resources);
        xrdb.closeWriteChannel();
        QVERIFY(xrdb.waitForFinished(10000));
        QCOMPARE(xrdb.exitCode(), 0);
        QTemporaryDir config;
        QProcess xsettingsd;
        const auto stop = qScopeGuard([&xsettingsd] {
            xsettingsd.terminate();
            xsettingsd.waitForFinished(5000);
        });
        if (!xsettings.isEmpty()) {
            if (QStandardPaths::findExecutable("xsettingsd").isEmpty())
                QSKIP("xsettingsd (the Debian package xsettingsd) is not installed");
            QFile file(config.filePath("xsettingsd.conf"));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(xsettings) == xsettings.size());
            file.close();
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("DISPLAY", m_x->display());
            xsettingsd.setProcessEnvironment(environment);
            xsettingsd.setProcessChannelMode(QProcess::MergedChannels);
            xsettingsd.start(QStringLiteral("xsettingsd"), {"-c", file.fileName()});
            QByteArray said;
            QElapsedTimer clock;
            clock.start();
            while (!said.contains("Took ownership") && clock.elapsed() < 20000 && xsettingsd.state() != QProcess::NotRunning) {
                xsettingsd.waitForReadyRead(200);
                said += xsettingsd.readAll();
            }
            QVERIFY2(said.contains("Took ownership"), said.constData());
        }

        QProcessEnvironment environment = UnscaledStart();
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("DISPLAY", m_x->display());
        environment.remove("WAYLAND_DISPLAY");
        const CliRun run = RunWithSettings(settings, environment);
        const QString problem = WarnedStartProblem(run, ratio, warning);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // An X server that runs and refuses the program (it lets in only those with its cookie):
    // the line says so, and does not ask whether a desktop session runs.
    void refusingXServer()
    {
        for (const char* tool : {"Xvfb", "xauth"})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                QSKIP("Xvfb and xauth (the Debian packages xvfb and xauth) are not installed");
        QTemporaryDir folder;
        const QString cookies = folder.filePath("cookies");
        QProcess xauth;
        xauth.start(QStringLiteral("xauth"), {"-q", "-f", cookies, "add", ":0", ".", "0123456789abcdef0123456789abcdef"});
        QVERIFY(xauth.waitForFinished(10000) && xauth.exitCode() == 0);
        OwnXServer x;
        QVERIFY(x.Start({"-auth", cookies}));
        QProcessEnvironment environment = WithoutDisplay();
        environment.insert("DISPLAY", x.display());
        environment.insert("XAUTHORITY", folder.filePath("none"));
        const CliRun run = RunTvl98({}, environment);
        QVERIFY(run.finished);
        QCOMPARE(run.status, 1);
        // (Before it, the X library gives the server's reason once.)
        QCOMPARE(OwnLines(run.err),
                 QStringList{QString("tvl98: cannot open a display: the X server at \"%1\" (DISPLAY) refused the connection").arg(x.display())});
        QVERIFY2(run.err.count("Authorization required") <= 1, run.err.constData());
    }

    // A display that takes the connection and never answers: one line and status 1 within a
    // few seconds, not a program that waits for ever without a word.
    void silentDisplay_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("line");
        QTest::newRow("X") << "xcb"
                           << "tvl98: cannot open display \":7393\": the X server there does not answer (waited 5 s)";
        QTest::newRow("Wayland") << "wayland"
                                 << "tvl98: cannot open a display: the Wayland compositor at \"tvl98-silent\" "
                                    "(WAYLAND_DISPLAY) does not answer (waited 5 s)";
    }
    void silentDisplay()
    {
        QFETCH(QString, platform);
        QFETCH(QString, line);
        QTemporaryDir runtime;
        QVERIFY(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const SilentSocket x("@/tmp/.X11-unix/X7393");
        const SilentSocket wayland(QFile::encodeName(runtime.filePath("tvl98-silent")));
        if (!x.listens() || !wayland.listens())
            QSKIP("the display the test takes for its own is in use here");
        QProcessEnvironment environment = WithoutDisplay();
        environment.insert("QT_QPA_PLATFORM", platform);
        environment.insert("DISPLAY", ":7393");
        environment.insert("WAYLAND_DISPLAY", "tvl98-silent");
        environment.insert("XDG_RUNTIME_DIR", runtime.path());
        QElapsedTimer clock;
        clock.start();
        const CliRun run = RunProgram(QStringLiteral(TVL98_PROGRAM), {}, environment, 30000);
        const qint64 took = clock.elapsed();
        QVERIFY2(run.finished, "no line within 30 s");
        qInfo("the line came after %lld ms", took);
        QCOMPARE(run.status, 1);
        QCOMPARE(QString::fromLocal8Bit(run.err), line + '\n');
        QCOMPARE(run.out, QByteArray());
    }

    // Qt's Wayland platform plugin hidden (in a mount namespace of the program's own) while a
    // compositor and an X server run: the line names the missing plugin, and claims nothing
    // of the compositor or of the X server, which run.
    void withoutTheWaylandPlugin()
    {
        for (const char* tool : {"weston", "unshare", "Xvfb"})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                QSKIP(qPrintable(QString("%1 (Debian packages weston, util-linux, xvfb) is not installed").arg(tool)));

        const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms");
        const QStringList plugins = platforms.entryList({"libqwayland*.so"}, QDir::Files);
        if (plugins.isEmpty())
            QSKIP("Qt's Wayland platform plugin (the Debian package qt6-wayland) is not installed: nothing to hide");
        QProcess probe;   // what the start below does, once
        probe.start(QStringLiteral("unshare"), {"-m", "mount", "--bind", "/dev/null", platforms.filePath(plugins.first())});
        if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
            QSKIP("a mount namespace of its own is not allowed here (unshare -m and mount need CAP_SYS_ADMIN)");
        QVERIFY(StartX());

        QVERIFY(StartCompositor());
        QProcessEnvironment environment = m_compositor->Environment(WithoutDisplay());
        environment.insert("DISPLAY", m_x->display());
        QStringList arguments{"-m", "sh", "-c", "p=$1; shift; for f; do mount --bind /dev/null \"$f\" || exit 9; done; exec \"$p\"",
                              "sh", QStringLiteral(TVL98_PROGRAM)};
        for (const QString& plugin : plugins)
            arguments << platforms.filePath(plugin);
        QElapsedTimer clock;
        clock.start();
        const CliRun run = RunProgram(QStringLiteral("unshare"), arguments, environment, 30000);
        qInfo("the line came after %lld ms", clock.elapsed());
        QVERIFY(run.finished);
        QCOMPARE(run.status, 1);
        QCOMPARE(QString::fromLocal8Bit(run.err), "tvl98: cannot open a display: Qt's Wayland platform plugin is not installed\n");
        QVERIFY(m_compositor->running());
    }

    // QT_WAYLAND_FORCE_DPI, the DPI Qt's Wayland platform takes in place of 96, is bounded
    // with the other settings: 960 gave a ratio of 10, 10000 one of 104.
    void waylandDpi_data()
    {
        QTest::addColumn<QStringList>("settings");   // NAME=value
        QTest::addColumn<QString>("warning");        // how the one warning starts
        QTest::addColumn<QByteArray>("ratio");
        QTest::newRow("10000") << QStringList{"QT_WAYLAND_FORCE_DPI=10000"}
                               << "tvl98: ignoring QT_WAYLAND_FORCE_DPI=\"10000\": not a whole number of dots per inch "
                                  "from 10 to 1536; starting at scale 1"
                               << QByteArray("1");
        QTest::newRow("192 with scale 16") << QStringList{"QT_WAYLAND_FORCE_DPI=192", "QT_SCALE_FACTOR=16"}
                                           << "tvl98: ignoring QT_WAYLAND_FORCE_DPI=\"192\": with QT_SCALE_FACTOR=16 a "
                                              "screen's scale could reach 32"
                                           << QByteArray("16");
    }
    void waylandDpi()
    {
        QFETCH(QStringList, settings);
        QFETCH(QString, warning);
        QFETCH(QByteArray, ratio);
        if (QStandardPaths::findExecutable("weston").isEmpty())
            QSKIP("weston (the Debian package weston) is not installed");
        QVERIFY(StartCompositor());
        QProcessEnvironment environment = m_compositor->Environment(UnscaledStart());
        // Under the address sanitizer: Qt 6.4's Wayland plugin leaves some of its objects to the
        // end of the process (the X11 rows check the program's own code for leaks).
        if (environment.contains("ASAN_OPTIONS"))
            environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":detect_leaks=0");
        const CliRun run = RunWithSettings(settings, environment);
        const QString problem = WarnedStartProblem(run, ratio, warning);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

private:
    bool StartCompositor()
    {
        if (!m_compositor) {
            m_compositor = std::make_unique<OwnCompositor>();
            m_compositor->Start();
        }
        return m_compositor->running();
    }
    std::unique_ptr<OwnCompositor> m_compositor;

    bool StartX()
    {
        if (!m_x) {
            m_x = std::make_unique<OwnXServer>();
            if (!m_x->Start())
                return false;
        }
        return !m_x->display().isEmpty();
    }
    std::unique_ptr<OwnXServer> m_x;

    // The program started with no scale setting, once for all the rows that compare with it.
    const CliRun& PlainStart()
    {
        if (!m_plain)
            m_plain = RunReportingTvl98({}, UnscaledStart());
        return *m_plain;
    }
    std::optional<CliRun> m_plain;
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
