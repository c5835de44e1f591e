// The program started where it cannot show a window, and with scale settings it cannot use.
#include "../cli/clirun.h"

#include "desktop/displayfailure.h"
#include "desktop/scalesettings.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <sys/resource.h>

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

    // The line from the messages Qt gives where the Wayland platform plugin is not installed
    // (the start itself runs with whatever is installed): the same line as with it.
    void lineWithoutTheWaylandPlugin_data()
    {
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("line");
        const QString hint = "; is a desktop session running?";
        const QString noPlugin = "Could not find the Qt platform plugin \"wayland\" in \"\"";
        QTest::newRow("no display set") << QStringList{noPlugin, "could not connect to display "}
                                        << "tvl98: cannot open a display: WAYLAND_DISPLAY and DISPLAY are not set" + hint;
        QTest::newRow("an X display") << QStringList{noPlugin, "could not connect to display :7391"}
                                      << "tvl98: cannot open a display: WAYLAND_DISPLAY is not set, no X server at "
                                         "\":7391\" (DISPLAY)" + hint;
        QTest::newRow("no wayland in question") << QStringList{"could not connect to display "}
                                                << "tvl98: cannot open a display: DISPLAY is not set" + hint;
    }
    void lineWithoutTheWaylandPlugin()
    {
        QFETCH(QStringList, messages);
        QFETCH(QString, line);
        for (const char* name : {"WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "DISPLAY"})
            qunsetenv(name);
        QCOMPARE(DisplayFailureLine(messages, QString(), QString()), line);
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

        QProcessEnvironment environment = UnscaledStart();
        for (const QString& setting : settings)
            environment.insert(setting.section('=', 0, 0), setting.section('=', 1));
        const CliRun run = RunReportingTvl98({}, environment);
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

private:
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
