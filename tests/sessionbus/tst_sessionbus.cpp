// The session bus asked before start-up: a bus that does not answer is told from one that
// does, each within the bound, and start-up goes without a silent bus, or without any where
// none is set, instead of waiting on it or launching one.
#include "fakebus.h"

#include "desktop/sessionbus.h"

#include <QElapsedTimer>
#include <QTest>

Q_DECLARE_METATYPE(BusAnswer)

namespace {
constexpr int kBound = 300;

// The environment variables the start-up reads, saved and put back around each test.
const char* const kVariables[] = {"DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "XDG_RUNTIME_DIR"};
} // namespace

class TestSessionBus : public QObject {
    Q_OBJECT
    QList<QPair<QByteArray, bool>> m_saved;

private slots:
    void init()
    {
        m_saved.clear();
        for (const char* name : kVariables)
            m_saved << qMakePair(qgetenv(name), qEnvironmentVariableIsSet(name));
    }
    void cleanup()
    {
        for (int i = 0; i < m_saved.size(); ++i) {
            if (m_saved[i].second)
                qputenv(kVariables[i], m_saved[i].first);
            else
                qunsetenv(kVariables[i]);
        }
    }

    void probe_data()
    {
        QTest::addColumn<int>("kind");    // a FakeBus kind, or -1 for the real bus, -2 for no server
        QTest::addColumn<int>("where");
        QTest::addColumn<BusAnswer>("expected");
        QTest::newRow("listens only") << int(FakeBus::ListensOnly) << int(FakeBus::PathSocket) << BusAnswer::Silent;
        QTest::newRow("takes the connection, says nothing") << int(FakeBus::SaysNothing) << int(FakeBus::PathSocket)
                                                            << BusAnswer::Silent;
        QTest::newRow("authenticates, then no Hello") << int(FakeBus::AuthenticatesOnly) << int(FakeBus::PathSocket)
                                                      << BusAnswer::Silent;
        QTest::newRow("answers Hello, then nothing") << int(FakeBus::AnswersHelloOnly) << int(FakeBus::PathSocket)
                                                     << BusAnswer::Silent;
        QTest::newRow("refuses the authentication") << int(FakeBus::Refuses) << int(FakeBus::PathSocket)
                                                    << BusAnswer::Answered;
        QTest::newRow("closes at once") << int(FakeBus::ClosesAtOnce) << int(FakeBus::PathSocket) << BusAnswer::Unreachable;
        QTest::newRow("abstract socket, listens only") << int(FakeBus::ListensOnly) << int(FakeBus::AbstractSocket)
                                                       << BusAnswer::Silent;
        QTest::newRow("TCP, says nothing") << int(FakeBus::SaysNothing) << int(FakeBus::TcpPort) << BusAnswer::Silent;
        QTest::newRow("a real bus") << -1 << int(FakeBus::PathSocket) << BusAnswer::Answered;
        QTest::newRow("nothing there") << -2 << int(FakeBus::PathSocket) << BusAnswer::Unreachable;
    }
    void probe()
    {
        QFETCH(int, kind);
        QFETCH(int, where);
        QFETCH(BusAnswer, expected);
        std::unique_ptr<FakeBus> fake;
        std::unique_ptr<PrivateBus> real;
        QByteArray address = "unix:path=/nonexistent/tvl98-test-bus";
        if (kind == -1) {
            real = std::make_unique<PrivateBus>();
            address = real->address();
        } else if (kind >= 0) {
            fake = std::make_unique<FakeBus>(FakeBus::Kind(kind), FakeBus::Where(where));
            address = fake->address();
        }
        QVERIFY2(!address.isEmpty(), "the stand-in could not be set up (dbus-daemon comes from scripts/deps.sh)");
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(ProbeBus(address, kBound), expected);
        // Silence costs the bound, no more; an answer comes at once.
        const qint64 elapsed = timer.elapsed();
        if (expected == BusAnswer::Silent)
            QVERIFY2(elapsed >= kBound - 10 && elapsed < kBound + 200, qPrintable(QString::number(elapsed)));
        else
            QVERIFY2(elapsed < 100, qPrintable(QString::number(elapsed)));
    }

    // Several addresses: the first that can be reached counts, as the D-Bus library takes it.
    void probeAddressList()
    {
        FakeBus silent(FakeBus::ListensOnly);
        PrivateBus real;
        QVERIFY(!real.address().isEmpty());
        QCOMPARE(ProbeBus("unix:path=/nonexistent/bus;" + real.address(), kBound), BusAnswer::Answered);
        QCOMPARE(ProbeBus("unix:path=/nonexistent/bus;" + silent.address() + ";" + real.address(), kBound),
                 BusAnswer::Silent);
        QCOMPARE(ProbeBus("launchd:env=DBUS_LAUNCHD_SESSION_BUS_SOCKET", kBound), BusAnswer::NotProbed);
    }

    // What start-up does with what it finds.
    void startUp_data()
    {
        QTest::addColumn<QString>("session");   // "silent", "real", "runtime silent", "runtime real", "none", "absent"
        QTest::addColumn<QString>("accessibility");   // AT_SPI_BUS_ADDRESS: "silent", "real" or empty
        QTest::addColumn<QByteArray>("sessionAfter");   // "" for as before
        QTest::addColumn<bool>("accessibilityKept");
        QTest::addColumn<bool>("warned");
        QTest::newRow("a bus that answers") << "real" << "" << QByteArray() << true << false;
        QTest::newRow("a silent bus") << "silent" << "" << QByteArray("disabled:") << true << true;
        QTest::newRow("no bus set") << "none" << "" << QByteArray("disabled:") << true << false;
        QTest::newRow("a bus address where nothing listens") << "absent" << "" << QByteArray() << true << false;
        QTest::newRow("the runtime folder's bus, silent") << "runtime silent" << "" << QByteArray("disabled:") << true
                                                          << true;
        QTest::newRow("the runtime folder's bus, answering") << "runtime real" << "" << QByteArray() << true << false;
        QTest::newRow("a silent accessibility bus") << "real" << "silent" << QByteArray("disabled:") << false << true;
        QTest::newRow("an accessibility bus that answers") << "real" << "real" << QByteArray() << true << false;
        QTest::newRow("only an accessibility bus, answering") << "none" << "real" << QByteArray("disabled:") << true
                                                              << false;
        QTest::newRow("only an accessibility bus, silent") << "none" << "silent" << QByteArray("disabled:") << false
                                                           << true;
    }
    void startUp()
    {
        QFETCH(QString, session);
        QFETCH(QString, accessibility);
        QFETCH(QByteArray, sessionAfter);
        QFETCH(bool, accessibilityKept);
        QFETCH(bool, warned);
        FakeBus silent(FakeBus::SaysNothing);
        PrivateBus real;
        QVERIFY(!real.address().isEmpty() && !silent.address().isEmpty());
        QTemporaryDir runtime;
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qunsetenv("AT_SPI_BUS_ADDRESS");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        const QByteArray silentPath = silent.address().mid(QByteArray("unix:path=").size());
        const QByteArray realPath = real.address().mid(QByteArray("unix:path=").size());
        if (session == "real")
            qputenv("DBUS_SESSION_BUS_ADDRESS", real.address());
        else if (session == "silent")
            qputenv("DBUS_SESSION_BUS_ADDRESS", silent.address());
        else if (session == "absent")
            qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(runtime.filePath("none")));
        else if (session.startsWith("runtime"))
            QVERIFY(QFile::link(QFile::decodeName(session.endsWith("real") ? realPath : silentPath), runtime.filePath("bus")));
        if (!accessibility.isEmpty())
            qputenv("AT_SPI_BUS_ADDRESS", accessibility == "real" ? real.address() : silent.address());
        const QByteArray sessionBefore = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        const QByteArray accessibilityBefore = qgetenv("AT_SPI_BUS_ADDRESS");

        const QString warning = LeaveOutSilentSessionBus(kBound);
        QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), sessionAfter.isEmpty() ? sessionBefore : sessionAfter);
        QCOMPARE(qgetenv("AT_SPI_BUS_ADDRESS"), accessibilityKept ? accessibilityBefore : QByteArray());
        QCOMPARE(!warning.isEmpty(), warned);
        if (warned)
            QVERIFY2(warning.startsWith("tvl98: the session bus (") && warning.contains("does not answer") &&
                         !warning.contains('\n'),
                     qPrintable(warning));
    }

    // The warning names the silent bus's address as it is set, with a '?' for each control
    // character in it, so that it stays one line and sends the terminal nothing.
    void silentAddressMasked()
    {
        FakeBus silent(FakeBus::SaysNothing, FakeBus::TcpPort);
        QVERIFY(!silent.address().isEmpty());
        qunsetenv("AT_SPI_BUS_ADDRESS");
        qputenv("DBUS_SESSION_BUS_ADDRESS", silent.address() + ",guid=\x1b[2J\n");
        const QString warning = LeaveOutSilentSessionBus(kBound);
        QVERIFY2(warning.contains(QString("(DBUS_SESSION_BUS_ADDRESS \"%1,guid=?[2J?\")").arg(QString(silent.address()))),
                 qPrintable(warning));
    }
};

QTEST_GUILESS_MAIN(TestSessionBus)
#include "tst_sessionbus.moc"
