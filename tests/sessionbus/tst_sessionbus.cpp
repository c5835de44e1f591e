// The session bus asked before start-up: a bus that does not answer is told from one that
// does, each within the bound, and start-up goes without a silent bus, or without any where
// none is set, instead of waiting on it or launching one.
#include "fakebus.h"
#include "privatebus.h"

#include "desktop/sessionbus.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/wait.h>

// Both addColumn() and QFETCH handle a BusAnswer through Qt's meta-type system, so the type is
// declared to it here.
Q_DECLARE_METATYPE(BusAnswer)

namespace {
// Milliseconds, handed to ProbeBus() and LeaveOutSilentSessionBus(). The time limits in probe()
// are worked out from it, and it has to stay well above the 100 ms allowed there for a row that is
// not silent, or waiting out the bound would pass for a quick answer.
constexpr int kBound = 300;

// The environment variables the start-up reads, saved and put back around each test.
const char* const kVariables[] = {"DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "XDG_RUNTIME_DIR", "DISPLAY",
                                   "QT_LINUX_ACCESSIBILITY_ALWAYS_ON"};

BridgeBuses Session(const QByteArray& address)
{
    BridgeBuses buses;
    buses.session = address.toStdString();
    return buses;
}

// A program that takes the connection and never says a word (it ends when the other side
// closes): the D-Bus library starts it for a unixexec: address.
constexpr const char* kSilentProgram = "unixexec:path=/bin/sh,argv0=sh,argv1=-c,argv2=cat%20%3e/dev/null";
// In a child of the test's own: user, mount and network namespaces of its own, where
// /etc/resolv.conf is the file given and a name server that never answers listens on
// 127.0.0.1. Returns why that could not be set up, or nullptr.
const char* WithSilentNameServer(const QByteArray& resolvConf)
{
    const auto write = [](const char* file, const QByteArray& text) {
        const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
        const bool written = fd >= 0 && ::write(fd, text.constData(), static_cast<std::size_t>(text.size())) == text.size();
        ::close(fd);
        return written;
    };
    const QByteArray uid = QByteArray::number(::getuid());
    const QByteArray gid = QByteArray::number(::getgid());
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS | CLONE_NEWNET) == 0) {
        if (!write("/proc/self/uid_map", "0 " + uid + " 1") || !write("/proc/self/setgroups", "deny") ||
            !write("/proc/self/gid_map", "0 " + gid + " 1"))
            return "the user namespace's ids cannot be mapped";
    } else if (::unshare(CLONE_NEWNS | CLONE_NEWNET) != 0) {
        return "no mount and network namespace of its own is allowed here (unshare)";
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount(resolvConf.constData(), "/etc/resolv.conf", nullptr, MS_BIND, nullptr) != 0)
        return "/etc/resolv.conf cannot be replaced in a mount namespace of its own";
    ifreq loopback{};
    std::strcpy(loopback.ifr_name, "lo");
    const int control = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    loopback.ifr_flags = IFF_UP | IFF_LOOPBACK | IFF_RUNNING;
    if (::ioctl(control, SIOCSIFFLAGS, &loopback) != 0)
        return "the loopback interface cannot be brought up in a network namespace of its own";
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(53);
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int nameServer = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (::bind(nameServer, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0)
        return "no name server can listen on port 53 in a network namespace of its own";
    return nullptr;   // and it never answers
}
} // namespace

class TestSessionBus : public QObject {
    Q_OBJECT
    QList<QPair<QByteArray, bool>> m_saved;

private slots:
    // Entries are stored in the order of kVariables, because cleanup() pairs the two lists by
    // index.
    void init()
    {
        m_saved.clear();
        // The flag tells a variable set to an empty value from one that is not set; the value
        // alone would read as empty in both cases.
        for (const char* name : kVariables)
            m_saved << qMakePair(qgetenv(name), qEnvironmentVariableIsSet(name));
    }
    // QTest calls this after a failed check too, so a row that breaks off halfway still gives the
    // environment back.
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
        QTest::addColumn<int>("kind");    // a FakeBus kind, or -1 for the real bus, -2 for no server, -3 for none
        QTest::addColumn<int>("where");
        QTest::addColumn<QByteArray>("address");   // where the stand-in is not reached at its own
        QTest::addColumn<BusAnswer>("expected");
        QTest::newRow("listens only") << int(FakeBus::ListensOnly) << int(FakeBus::PathSocket) << QByteArray() << BusAnswer::Silent;
        QTest::newRow("takes the connection, says nothing") << int(FakeBus::SaysNothing) << int(FakeBus::PathSocket)
                                                            << QByteArray() << BusAnswer::Silent;
        QTest::newRow("authenticates, then no Hello") << int(FakeBus::AuthenticatesOnly) << int(FakeBus::PathSocket)
                                                      << QByteArray() << BusAnswer::Silent;
        QTest::newRow("answers Hello, then nothing") << int(FakeBus::AnswersHelloOnly) << int(FakeBus::PathSocket)
                                                     << QByteArray() << BusAnswer::Silent;
        // Refused at once: the D-Bus library gives up by itself, as quickly.
        QTest::newRow("refuses the authentication") << int(FakeBus::Refuses) << int(FakeBus::PathSocket)
                                                    << QByteArray() << BusAnswer::Unreachable;
        QTest::newRow("closes at once") << int(FakeBus::ClosesAtOnce) << int(FakeBus::PathSocket) << QByteArray() << BusAnswer::Unreachable;
        QTest::newRow("abstract socket, listens only") << int(FakeBus::ListensOnly) << int(FakeBus::AbstractSocket)
                                                       << QByteArray() << BusAnswer::Silent;
        QTest::newRow("TCP, says nothing") << int(FakeBus::SaysNothing) << int(FakeBus::TcpPort) << QByteArray() << BusAnswer::Silent;
        QTest::newRow("full listen queue") << int(FakeBus::FullQueue) << int(FakeBus::PathSocket) << QByteArray()
                                           << BusAnswer::Silent;
        QTest::newRow("streams signals, answers nothing") << int(FakeBus::Streams) << int(FakeBus::PathSocket)
                                                          << QByteArray() << BusAnswer::Silent;
        // The D-Bus library gives up on an authentication line without end by itself, at once.
        QTest::newRow("streams bytes, no line end") << int(FakeBus::StreamsBytes) << int(FakeBus::PathSocket)
                                                    << QByteArray() << BusAnswer::Unreachable;
        QTest::newRow("answers with the wrong serials") << int(FakeBus::WrongSerials) << int(FakeBus::PathSocket)
                                                        << QByteArray() << BusAnswer::Silent;
        QTest::newRow("garbage after Hello") << int(FakeBus::Garbage) << int(FakeBus::PathSocket) << QByteArray()
                                             << BusAnswer::BrokeOff;
        QTest::newRow("closes after Hello") << int(FakeBus::ClosesAfterHello) << int(FakeBus::PathSocket) << QByteArray()
                                            << BusAnswer::BrokeOff;
        QTest::newRow("org.a11y.Bus there, then silence") << int(FakeBus::OwnerThenSilence) << int(FakeBus::PathSocket)
                                                          << QByteArray() << BusAnswer::Silent;
        QTest::newRow("org.a11y.Bus there, slow") << int(FakeBus::SlowService) << int(FakeBus::PathSocket) << QByteArray()
                                                  << BusAnswer::Silent;
        QTest::newRow("nonce-tcp, says nothing") << int(FakeBus::SaysNothing) << int(FakeBus::TcpPort)
                                                 << QByteArray("nonce-tcp") << BusAnswer::Silent;
        QTest::newRow("unixexec, a silent program") << -3 << int(FakeBus::PathSocket) << QByteArray(kSilentProgram)
                                                    << BusAnswer::Silent;
        QTest::newRow("a real bus") << -1 << int(FakeBus::PathSocket) << QByteArray() << BusAnswer::Answered;
        QTest::newRow("nothing there") << -2 << int(FakeBus::PathSocket) << QByteArray() << BusAnswer::Unreachable;
    }
    void probe()
    {
        QFETCH(int, kind);
        QFETCH(int, where);
        QFETCH(QByteArray, address);
        QFETCH(BusAnswer, expected);
        std::unique_ptr<FakeBus> fake;
        std::unique_ptr<PrivateBus> real;
        QTemporaryDir nonce;
        if (kind == -1) {
            real = std::make_unique<PrivateBus>();
            address = real->address();
        } else if (kind >= 0) {
            fake = std::make_unique<FakeBus>(FakeBus::Kind(kind), FakeBus::Where(where));
            if (address == "nonce-tcp") {   // the client sends the file's 16 bytes first
                QFile file(nonce.filePath("nonce"));
                QVERIFY(file.open(QIODevice::WriteOnly) && file.write("0123456789abcdef") == 16);
                address = "nonce-" + fake->address() + ",noncefile=" + QFile::encodeName(file.fileName());
            } else {
                address = fake->address();
            }
        } else if (kind == -2) {
            address = "unix:path=/nonexistent/tvl98-test-bus";
        }
        QVERIFY2(!address.isEmpty(), "the stand-in could not be set up (dbus-daemon comes from scripts/deps.sh)");
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(ProbeBus(Session(address), kBound).answer, expected);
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
        QCOMPARE(ProbeBus(Session("unix:path=/nonexistent/bus;" + real.address()), kBound).answer, BusAnswer::Answered);
        QCOMPARE(ProbeBus(Session("unix:path=/nonexistent/bus;" + silent.address() + ";" + real.address()), kBound).answer,
                 BusAnswer::Silent);
        // A transport the D-Bus library does not have here fails at once, as it does for Qt.
        QCOMPARE(ProbeBus(Session("launchd:env=DBUS_LAUNCHD_SESSION_BUS_SOCKET"), kBound).answer, BusAnswer::Unreachable);
    }

    // What start-up does with what it finds.
    void startUp_data()
    {
        // "silent", "real", "runtime silent", "runtime real", "none", "absent"; or the real bus
        // with the accessibility service: "service", "service stopped", "service's bus stopped"
        QTest::addColumn<QString>("session");
        QTest::addColumn<QString>("accessibility");   // AT_SPI_BUS_ADDRESS: "silent", "real" or empty
        QTest::addColumn<QByteArray>("sessionAfter");   // "" for as before
        QTest::addColumn<bool>("accessibilityKept");
        // How the warning starts, after "tvl98: the ", with {silent}, {real} and {service} for
        // the addresses; empty for none.
        QTest::addColumn<QString>("warning");
        const QString silentSession = "session bus (DBUS_SESSION_BUS_ADDRESS \"{silent}\")";
        const QString silentAccessibility = "accessibility bus (AT_SPI_BUS_ADDRESS \"{silent}\")";
        QTest::newRow("a bus that answers") << "real" << "" << QByteArray() << true << "";
        QTest::newRow("a silent bus") << "silent" << "" << QByteArray("disabled:") << true << silentSession;
        QTest::newRow("no bus set") << "none" << "" << QByteArray("disabled:") << true << "";
        QTest::newRow("a bus address where nothing listens") << "absent" << "" << QByteArray() << true << "";
        QTest::newRow("the runtime folder's bus, silent")
            << "runtime silent" << "" << QByteArray("disabled:") << true << "session bus ($XDG_RUNTIME_DIR/bus \"unix:path=";
        QTest::newRow("the runtime folder's bus, answering") << "runtime real" << "" << QByteArray() << true << "";
        QTest::newRow("a silent accessibility bus") << "real" << "silent" << QByteArray("disabled:") << false
                                                    << silentAccessibility;
        QTest::newRow("an accessibility bus that answers") << "real" << "real" << QByteArray() << true << "";
        QTest::newRow("only an accessibility bus, answering") << "none" << "real" << QByteArray("disabled:") << true << "";
        QTest::newRow("only an accessibility bus, silent") << "none" << "silent" << QByteArray("disabled:") << false
                                                           << silentAccessibility;
        QTest::newRow("the accessibility service, answering") << "service" << "" << QByteArray() << true << "";
        QTest::newRow("the accessibility service stopped")
            << "service stopped" << "" << QByteArray("disabled:") << true
            << "accessibility service (org.a11y.Bus on the session bus \"{real}\")";
        QTest::newRow("the accessibility service's bus stopped")
            << "service's bus stopped" << "" << QByteArray("disabled:") << true
            << "accessibility bus (org.a11y.Bus GetAddress \"{service}\")";
    }
    void startUp()
    {
        QFETCH(QString, session);
        QFETCH(QString, accessibility);
        QFETCH(QByteArray, sessionAfter);
        QFETCH(bool, accessibilityKept);
        QFETCH(QString, warning);
        FakeBus silent(FakeBus::SaysNothing);
        PrivateBus real;
        QVERIFY(!real.address().isEmpty() && !silent.address().isEmpty());
        std::unique_ptr<AccessibilityLauncher> service;
        if (session.startsWith("service")) {
            service = std::make_unique<AccessibilityLauncher>(real.address());
            QVERIFY2(!service->address().isEmpty(), "at-spi-bus-launcher (at-spi2-core, from ./test) did not start");
            if (session == "service stopped")
                service->StopService();
            else if (session == "service's bus stopped")
                service->StopBus();
        }
        QTemporaryDir runtime;
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qunsetenv("AT_SPI_BUS_ADDRESS");
        qunsetenv("DISPLAY");
        qunsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        const QByteArray silentPath = silent.address().mid(QByteArray("unix:path=").size());
        const QByteArray realPath = real.address().mid(QByteArray("unix:path=").size());
        if (session == "real" || service)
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

        QElapsedTimer timer;
        timer.start();
        const QString shown = LeaveOutSilentSessionBus(kBound);
        QVERIFY2(timer.elapsed() < kBound + 200, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), sessionAfter.isEmpty() ? sessionBefore : sessionAfter);
        QCOMPARE(qgetenv("AT_SPI_BUS_ADDRESS"), accessibilityKept ? accessibilityBefore : QByteArray());
        if (warning.isEmpty()) {
            QCOMPARE(shown, QString());
        } else {
            warning.replace("{silent}", silent.address()).replace("{real}", real.address());
            if (service)
                warning.replace("{service}", service->address());
            QVERIFY2(shown.startsWith("tvl98: the " + warning) && shown.contains("does not answer") && !shown.contains('\n'),
                     qPrintable(shown));
        }
    }

    // A tcp: address by host name where the name server never answers: the look-up is the
    // child's, and the wait for it ends with the bound. The name server is the test's own, in
    // namespaces of its own, so that nothing of the machine's configuration changes.
    void hostNameWithSilentNameServer()
    {
        QTemporaryDir dir;
        QFile conf(dir.filePath("resolv.conf"));
        QVERIFY(conf.open(QIODevice::WriteOnly) && conf.write("nameserver 127.0.0.1\noptions timeout:30 attempts:2\n") > 0);
        conf.close();
        struct Result {
            char reason[160];
            BusAnswer answer;
            qint64 ms;
        } result{};
        int ends[2];
        QVERIFY(::pipe2(ends, O_CLOEXEC) == 0);
        const pid_t helper = ::fork();
        if (helper == 0) {
            ::close(ends[0]);
            if (const char* reason = WithSilentNameServer(QFile::encodeName(conf.fileName()))) {
                std::strncpy(result.reason, reason, sizeof result.reason - 1);
            } else {
                QElapsedTimer timer;
                timer.start();
                result.answer = ProbeBus(Session("tcp:host=tvl98-test.invalid,port=1"), kBound).answer;
                result.ms = timer.elapsed();
            }
            (void)!::write(ends[1], &result, sizeof result);
            ::_exit(0);
        }
        ::close(ends[1]);
        pollfd done{ends[0], POLLIN, 0};
        const bool came = ::poll(&done, 1, 10000) > 0 && ::read(ends[0], &result, sizeof result) == sizeof result;
        ::kill(helper, SIGKILL);
        ::waitpid(helper, nullptr, 0);
        ::close(ends[0]);
        QVERIFY2(came, "the probe was still looking the host name up after 10 s");
        if (result.reason[0])
            QSKIP(result.reason);
        QCOMPARE(result.answer, BusAnswer::Silent);
        QVERIFY2(result.ms >= kBound - 10 && result.ms < kBound + 200, qPrintable(QString::number(result.ms)));
    }

    // The warning names the address as the D-Bus library was given it: a runtime folder whose
    // name holds control characters gives an address with them escaped, which keeps the
    // warning one line of text. An address with control characters as they are is refused by
    // the library at once (as it is when Qt's bridge asks), so it costs no wait and no warning.
    void addressesWithControlCharacters()
    {
        FakeBus silent(FakeBus::SaysNothing);
        QVERIFY(!silent.address().isEmpty());
        QTemporaryDir runtime;
        const QString folder = runtime.filePath("x\x1b[2J\n");
        QVERIFY(QDir().mkdir(folder) &&
                QFile::link(QFile::decodeName(silent.address().mid(QByteArray("unix:path=").size())), folder + "/bus"));
        qunsetenv("AT_SPI_BUS_ADDRESS");
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qunsetenv("DISPLAY");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
        QString warning = LeaveOutSilentSessionBus(kBound);
        QVERIFY2(warning.contains("($XDG_RUNTIME_DIR/bus \"unix:path=" + runtime.path() + "/x%1B%5B2J%0A/bus\")"),
                 qPrintable(warning));

        qputenv("DBUS_SESSION_BUS_ADDRESS", silent.address() + ",guid=\x1b[2J\n");
        QElapsedTimer timer;
        timer.start();
        warning = LeaveOutSilentSessionBus(kBound);
        QCOMPARE(warning, QString());
        QVERIFY2(timer.elapsed() < 100, qPrintable(QString::number(timer.elapsed())));
    }
};

// Runs the tests under a QCoreApplication, so they need no display.
QTEST_GUILESS_MAIN(TestSessionBus)
#include "tst_sessionbus.moc"
