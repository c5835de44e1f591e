// The program on a real desktop (desktop.sh), started with a session bus that does not answer:
// the window still comes, within about a second, with one warning line. With a bus that
// answers, the accessibility bridge uses it as before; with none set, the program starts
// quietly.
#include "../cli/clirun.h"
#include "fakebus.h"
#include "privatebus.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {
struct Start {
    bool started = false;     // the window was shown, and the program ended by itself
    qint64 ms = 0;            // from the start of the process to its end
    QStringList ownLines;     // what the program itself wrote on standard error
    QStringList leftBehind;   // what it left in its temporary folder
};

// Starts the program as built with the start report linked in (tvl98-reportstart), which
// ends by itself once its window is shown. Its temporary folder is one of the test's own,
// which the program must leave as empty as it found it.
Start StartProgram(QProcessEnvironment environment)
{
    QTemporaryDir temporary;
    environment.insert("TMPDIR", temporary.path());
    QElapsedTimer timer;
    timer.start();
    // Held back for 10 s at most: a bound, not the time to wait.
    const CliRun run = RunProgram(QStringLiteral(TVL98_PROGRAM), QStringList(), environment, 10000);
    Start start;
    start.ms = timer.elapsed();
    start.started = run.finished && run.status == 0 && run.out.startsWith("started ratio ");
    start.ownLines = OwnLines(run.err);
    start.leftBehind = QDir(temporary.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return start;
}

// The bus at the address as the only one the program can find: its runtime folder is an
// empty one (with no "bus" socket in it) of the test's own.
QProcessEnvironment WithBus(const QByteArray& address, const QString& runtime)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("AT_SPI_BUS_ADDRESS");
    environment.insert("XDG_RUNTIME_DIR", runtime);
    if (address.isEmpty())
        environment.remove("DBUS_SESSION_BUS_ADDRESS");
    else
        environment.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromLocal8Bit(address));
    return environment;
}
} // namespace

class TestSessionBusDesktop : public QObject {
    Q_OBJECT
private slots:
    void silentBus_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("transport");   // the stand-in reached through "nonce-tcp" or "unixexec"
        QTest::newRow("listens only") << int(FakeBus::ListensOnly) << QByteArray();
        QTest::newRow("takes the connection, says nothing") << int(FakeBus::SaysNothing) << QByteArray();
        QTest::newRow("authenticates, then no Hello") << int(FakeBus::AuthenticatesOnly) << QByteArray();
        // It answers Hello: Qt's accessibility bridge would then wait 25 s for its first call.
        QTest::newRow("answers Hello, then nothing") << int(FakeBus::AnswersHelloOnly) << QByteArray();
        QTest::newRow("full listen queue") << int(FakeBus::FullQueue) << QByteArray();
        QTest::newRow("streams signals, answers nothing") << int(FakeBus::Streams) << QByteArray();
        QTest::newRow("answers with the wrong serials") << int(FakeBus::WrongSerials) << QByteArray();
        QTest::newRow("garbage after Hello") << int(FakeBus::Garbage) << QByteArray();
        QTest::newRow("closes after Hello") << int(FakeBus::ClosesAfterHello) << QByteArray();
        QTest::newRow("org.a11y.Bus there, then silence") << int(FakeBus::OwnerThenSilence) << QByteArray();
        QTest::newRow("org.a11y.Bus there, slow") << int(FakeBus::SlowService) << QByteArray();
        QTest::newRow("nonce-tcp, says nothing") << int(FakeBus::SaysNothing) << QByteArray("nonce-tcp");
        QTest::newRow("unixexec, a silent program") << -1 << QByteArray("unixexec");
    }
    void silentBus()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, transport);
        std::unique_ptr<FakeBus> bus;
        QByteArray address = "unixexec:path=/bin/sh,argv0=sh,argv1=-c,argv2=cat%20%3e/dev/null";
        QTemporaryDir nonce;
        if (kind >= 0) {
            bus = std::make_unique<FakeBus>(FakeBus::Kind(kind), transport.isEmpty() ? FakeBus::PathSocket : FakeBus::TcpPort);
            address = bus->address();
            QVERIFY(!address.isEmpty());
        }
        if (transport == "nonce-tcp") {
            QFile file(nonce.filePath("nonce"));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("0123456789abcdef") == 16);
            address = "nonce-" + address + ",noncefile=" + QFile::encodeName(file.fileName());
        }
        const Start start = StartProgram(WithBus(address, m_runtime.path()));
        QVERIFY2(start.started, "no window within 10 s");
        QCOMPARE(start.leftBehind, QStringList());
        QVERIFY2(start.ms < 2000, qPrintable(QString::number(start.ms)));
        QCOMPARE(start.ownLines.size(), 1);
        // The bus answers for org.a11y.Bus, and the service does not.
        const bool service = kind == FakeBus::OwnerThenSilence || kind == FakeBus::SlowService;
        const QString named = service ? "accessibility service (org.a11y.Bus on the session bus"
                                      : "session bus (DBUS_SESSION_BUS_ADDRESS";
        QVERIFY2(start.ownLines.first().startsWith("tvl98: the " + named + " \"" + QString::fromLocal8Bit(address) +
                                                   "\") does not answer"),
                 qPrintable(start.ownLines.first()));
    }

    // A bus that sends bytes without end while the program authenticates: the D-Bus library
    // gives up on it by itself, at once, and so does the bridge; the window comes quietly.
    void streamingBus()
    {
        FakeBus bus(FakeBus::StreamsBytes);
        QVERIFY(!bus.address().isEmpty());
        const Start start = StartProgram(WithBus(bus.address(), m_runtime.path()));
        QVERIFY2(start.started, "no window within 10 s");
        QVERIFY2(start.ms < 2000, qPrintable(QString::number(start.ms)));
        QCOMPARE(start.ownLines, QStringList());
    }

    // The session bus answers, and what lies behind it does not: the accessibility service
    // (at-spi-bus-launcher) stopped, its accessibility bus stopped while accessibility is on
    // (as a screen reader sets it), or the root window naming an accessibility bus that does not
    // answer. The window still comes, without the bridge, with one line naming what held it.
    void heldBehindTheBus_data()
    {
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("named");   // {session}, {accessibility}, {silent} for the addresses
        QTest::newRow("the accessibility service stopped")
            << "service" << "accessibility service (org.a11y.Bus on the session bus \"{session}\")";
        QTest::newRow("its accessibility bus stopped")
            << "bus" << "accessibility bus (org.a11y.Bus GetAddress \"{accessibility}\")";
        QTest::newRow("the root window's accessibility bus silent")
            << "root window" << "accessibility bus (AT_SPI_BUS on the root window \"{silent}\")";
    }
    void heldBehindTheBus()
    {
        QFETCH(QString, held);
        QFETCH(QString, named);
        PrivateBus session;
        QVERIFY2(!session.address().isEmpty(), "dbus-daemon did not start (scripts/deps.sh installs it)");
        std::unique_ptr<AccessibilityLauncher> service;
        FakeBus silent(FakeBus::SaysNothing);
        if (held == "root window") {
            QVERIFY(QProcess::execute("xprop", {"-root", "-f", "AT_SPI_BUS", "8s", "-set", "AT_SPI_BUS",
                                                QString::fromLocal8Bit(silent.address())}) == 0);
        } else {
            service = std::make_unique<AccessibilityLauncher>(session.address());
            QVERIFY2(!service->address().isEmpty(), "at-spi-bus-launcher (at-spi2-core, from ./test) did not start");
            if (held == "service")
                service->StopService();
            else
                service->StopBus();
        }
        const Start start = StartProgram(WithBus(session.address(), m_runtime.path()));
        if (held == "root window")
            QProcess::execute("xprop", {"-root", "-remove", "AT_SPI_BUS"});
        QVERIFY2(start.started, "no window within 10 s");
        QVERIFY2(start.ms < 2000, qPrintable(QString::number(start.ms)));
        QCOMPARE(start.ownLines.size(), 1);
        named.replace("{session}", session.address()).replace("{silent}", silent.address());
        if (service)
            named.replace("{accessibility}", service->address());
        QVERIFY2(start.ownLines.first().startsWith("tvl98: the " + named + " does not answer"),
                 qPrintable(start.ownLines.first()));
    }

    // A bus that answers: no warning, and the bridge itself uses it, as it always did: it
    // watches for the accessibility service to come (a match on the owner of org.a11y.Bus,
    // which the start-up's own calls never ask for).
    void workingBus()
    {
        PrivateBus bus;
        QVERIFY2(!bus.address().isEmpty(), "dbus-daemon did not start (scripts/deps.sh installs it)");
        QProcess monitor;
        monitor.start("dbus-monitor", {"--address", QString::fromLocal8Bit(bus.address())});
        QVERIFY2(monitor.waitForStarted(5000), "dbus-monitor (package dbus-bin) did not start");
        QVERIFY(monitor.waitForReadyRead(5000));   // it watches from here on
        const Start start = StartProgram(WithBus(bus.address(), m_runtime.path()));
        QVERIFY(start.started);
        QCOMPARE(start.leftBehind, QStringList());
        QCOMPARE(start.ownLines, QStringList());
        QTest::qWait(200);
        monitor.terminate();
        QVERIFY(monitor.waitForFinished(5000));
        const QString seen = QString::fromLocal8Bit(monitor.readAll());
        QVERIFY2(seen.contains(QRegularExpression("member=AddMatch\\s+string \"[^\"]*member='NameOwnerChanged'[^\"]*arg0='org.a11y.Bus'")),
                 qPrintable(seen.right(2000)));
    }

    void noBus()
    {
        QTemporaryDir home;
        QProcessEnvironment environment = WithBus(QByteArray(), m_runtime.path());
        environment.insert("HOME", home.path());
        const Start start = StartProgram(environment);
        QVERIFY(start.started);
        QCOMPARE(start.leftBehind, QStringList());
        QCOMPARE(start.ownLines, QStringList());
        QVERIFY(!QFileInfo::exists(home.filePath(".dbus")));   // no daemon launched for the session
    }

private:
    QTemporaryDir m_runtime;
};

QTEST_GUILESS_MAIN(TestSessionBusDesktop)
#include "tst_sessionbus_desktop.moc"
