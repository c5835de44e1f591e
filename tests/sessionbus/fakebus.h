#pragma once
// Stand-ins for a session bus that is there but does not do its part: a socket that only
// listens, one that takes the connection and says nothing, one that passes the
// authentication and then falls silent, one that answers Hello and then nothing, one that
// refuses, one that closes at once. A thread of
// its own serves the connections, so the test may block while the program runs. And a real
// private bus, Debian's dbus-daemon, for the case where everything works.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

class FakeBus {
public:
    enum Kind { ListensOnly, SaysNothing, AuthenticatesOnly, AnswersHelloOnly, Refuses, ClosesAtOnce };
    enum Where { PathSocket, AbstractSocket, TcpPort };

    FakeBus(Kind kind, Where where = PathSocket) : m_kind(kind)
    {
        const bool tcp = where == TcpPort;
        m_listener = ::socket(tcp ? AF_INET : AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (tcp) {
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t size = sizeof address;
            if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
                ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
                return;
            m_address = QByteArray("tcp:host=127.0.0.1,port=") + QByteArray::number(ntohs(address.sin_port));
        } else {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const QByteArray path = where == AbstractSocket
                                        ? QByteArray("tvl98-test-bus-") + QByteArray::number(::getpid()) + '-' +
                                              QByteArray::number(reinterpret_cast<quintptr>(this))
                                        : QFile::encodeName(m_dir.filePath("bus"));
            const qsizetype offset = where == AbstractSocket ? 1 : 0;   // the abstract namespace starts with NUL
            std::memcpy(address.sun_path + offset, path.constData(), static_cast<std::size_t>(path.size()));
            const socklen_t size = where == AbstractSocket
                                       ? static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size())
                                       : static_cast<socklen_t>(sizeof address);
            if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), size) != 0)
                return;
            m_address = (where == AbstractSocket ? "unix:abstract=" : "unix:path=") + path;
        }
        if (::listen(m_listener, 16) != 0) {
            m_address.clear();
            return;
        }
        if (kind != ListensOnly)
            m_server = std::thread([this] { Serve(); });
    }
    ~FakeBus()
    {
        m_stop = true;
        if (m_server.joinable())
            m_server.join();
        for (const int fd : m_held)
            ::close(fd);
        ::close(m_listener);
    }
    FakeBus(const FakeBus&) = delete;
    FakeBus& operator=(const FakeBus&) = delete;

    // The D-Bus address of the stand-in; empty when it could not be set up.
    QByteArray address() const { return m_address; }

private:
    void Serve()
    {
        while (!m_stop) {
            pollfd p{m_listener, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
                continue;
            if (m_kind == ClosesAtOnce) {
                ::close(fd);
                continue;
            }
            if (m_kind == AnswersHelloOnly) {
                AnswerHello(fd);
            } else if (m_kind == AuthenticatesOnly || m_kind == Refuses) {
                char buffer[256];
                pollfd in{fd, POLLIN, 0};
                if (::poll(&in, 1, 2000) > 0 && ::recv(fd, buffer, sizeof buffer, 0) > 0) {
                    const char* answer = m_kind == Refuses ? "REJECTED DBUS_COOKIE_SHA1\r\n"
                                                           : "OK 0123456789abcdef0123456789abcdef\r\n";
                    (void)!::send(fd, answer, std::strlen(answer), MSG_NOSIGNAL);
                }
            }
            m_held.push_back(fd);   // and then nothing more is said
        }
    }

    // The authentication as a bus does it (OK to AUTH, no file descriptors), then the reply
    // to the client's first message, Hello, with the unique name ":1.1".
    static void AnswerHello(int fd)
    {
        std::string received;
        bool begun = false;
        char buffer[512];
        pollfd in{fd, POLLIN, 0};
        while ((!begun || received.size() < 16) && ::poll(&in, 1, 2000) > 0) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                return;
            received.append(buffer, static_cast<std::size_t>(n));
            for (std::size_t end; !begun && (end = received.find("\r\n")) != std::string::npos;) {
                const std::string line = received.substr(0, end);
                received.erase(0, end + 2);
                const char* answer = line.find("AUTH") != std::string::npos ? "OK 0123456789abcdef0123456789abcdef\r\n"
                                     : line == "BEGIN"                       ? nullptr
                                                                             : "ERROR\r\n";
                begun = line == "BEGIN";
                if (answer)
                    (void)!::send(fd, answer, std::strlen(answer), MSG_NOSIGNAL);
            }
        }
        if (!begun || received.size() < 16)
            return;
        // A method return to serial 1, from the bus to ":1.1", whose body is ":1.1".
        std::string m("l\x02\x01\x01", 4);
        const auto u32 = [&m](std::uint32_t v) {
            for (int i = 0; i < 4; ++i)
                m += static_cast<char>((v >> (8 * i)) & 0xff);
        };
        const auto align = [&m](std::size_t n) {
            while (m.size() % n)
                m += '\0';
        };
        u32(9);   // the body: the unique name as a string
        u32(1);
        const std::size_t fieldsLengthAt = m.size();
        u32(0);
        const std::size_t fieldsAt = m.size();
        align(8);
        m += std::string("\x05\x01u\0", 4);
        u32(1);   // REPLY_SERIAL
        align(8);
        m += std::string("\x06\x01s\0", 4);
        u32(4);
        m += std::string(":1.1", 5);   // DESTINATION, with its NUL
        align(8);
        m += std::string("\x07\x01s\0", 4);
        u32(20);
        m += std::string("org.freedesktop.DBus", 21);   // SENDER
        align(8);
        m += std::string("\x08\x01g\0\x01s\0", 7);   // SIGNATURE
        const std::uint32_t fields = static_cast<std::uint32_t>(m.size() - fieldsAt);
        for (int i = 0; i < 4; ++i)
            m[fieldsLengthAt + i] = static_cast<char>((fields >> (8 * i)) & 0xff);
        align(8);
        u32(4);
        m += std::string(":1.1", 5);
        (void)!::send(fd, m.data(), m.size(), MSG_NOSIGNAL);
    }

    QTemporaryDir m_dir;
    Kind m_kind;
    int m_listener = -1;
    QByteArray m_address;
    std::atomic<bool> m_stop{false};
    std::thread m_server;
    std::vector<int> m_held;
};

// A session bus of the test's own: dbus-daemon with the session configuration, listening on a
// socket in a temporary folder; ended with the object.
class PrivateBus {
public:
    PrivateBus()
    {
        const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
        if (daemon.isEmpty())
            return;
        const QString path = m_dir.filePath("bus");
        // The daemon prints its address once it listens; the socket's file alone comes a
        // moment earlier, when a connection is still refused.
        m_daemon.start(daemon, {"--session", "--nofork", "--nopidfile", "--print-address",
                                "--address=unix:path=" + path});
        if (!m_daemon.waitForStarted(5000))
            return;
        while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(5000)) {
        }
        if (m_daemon.canReadLine() && QFile::exists(path))
            m_address = "unix:path=" + QFile::encodeName(path);
    }
    ~PrivateBus()
    {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(5000))
            m_daemon.kill();
        m_daemon.waitForFinished(2000);
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // Empty when dbus-daemon (Debian's dbus-daemon, installed by scripts/deps.sh) did not start.
    QByteArray address() const { return m_address; }

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QByteArray m_address;
};
