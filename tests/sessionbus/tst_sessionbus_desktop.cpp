// The program on a real desktop (desktop.sh), started with a session bus that does not answer:
// the window still comes, within about a second, with one warning line. With a bus that
// answers, the accessibility bridge uses it as before; with none set, the program starts
// quietly.
#include "../cli/clirun.h"
#include "fakebus.h"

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
        QTest::newRow("listens only") << int(FakeBus::ListensOnly);
        QTest::newRow("takes the connection, says nothing") << int(FakeBus::SaysNothing);
        QTest::newRow("authenticates, then no Hello") << int(FakeBus::AuthenticatesOnly);
        // It answers Hello: Qt's accessibility bridge would then wait 25 s for its first call.
        QTest::newRow("answers Hello, then nothing") << int(FakeBus::AnswersHelloOnly);
    }
    void silentBus()
    {
        QFETCH(int, kind);
        FakeBus bus{FakeBus::Kind(kind)};
        QVERIFY(!bus.address().isEmpty());
        const Start start = StartProgram(WithBus(bus.address(), m_runtime.path()));
        QVERIFY2(start.started, "no window within 10 s");
        QCOMPARE(start.leftBehind, QStringList());
        QVERIFY2(start.ms < 2000, qPrintable(QString::number(start.ms)));
        QCOMPARE(start.ownLines.size(), 1);
        QVERIFY2(start.ownLines.first().contains("does not answer") &&
                     start.ownLines.first().contains(QString::fromLocal8Bit(bus.address())),
                 qPrintable(start.ownLines.first()));
    }

    // A bus that answers: no warning, and the bridge asks it for the accessibility bus, as
    // it always did.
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
        QVERIFY2(seen.contains(QRegularExpression("member=NameHasOwner\\s+string \"org.a11y.Bus\"")), qPrintable(seen.right(2000)));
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
