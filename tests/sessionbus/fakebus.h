#pragma once
// Stand-ins for a session bus that is there but does not do its part, each as one kind below.
// A thread of its own serves the connections, so the test may block while the program runs.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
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
    enum Kind {
        ListensOnly,        // listens, and never takes the connection
        SaysNothing,        // takes it and says nothing
        AuthenticatesOnly,  // says OK to the authentication, then nothing
        AnswersHelloOnly,   // answers Hello, then nothing
        Refuses,            // refuses every authentication
        ClosesAtOnce,       // closes every connection it takes
        FullQueue,          // listens with a queue that is full, and never takes a connection
        Streams,            // after the authentication, sends signals without end, and answers nothing
        StreamsBytes,       // sends bytes without end, and no line end among them, from the start
        WrongSerials,       // answers every call, each as the answer to another one
        Garbage,            // answers Hello, then a reply in a version of the protocol there is not
        ClosesAfterHello,   // answers Hello, then closes when asked for org.a11y.Bus
        OwnerThenSilence,   // answers Hello and that org.a11y.Bus is there, then nothing
        SlowService,        // as OwnerThenSilence, but answers each later call after two seconds
    };
    enum Where { PathSocket, AbstractSocket, TcpPort };

    explicit FakeBus(Kind kind, Where where = PathSocket) : m_kind(kind)
    {
        const bool tcp = where == TcpPort;
        m_listener = ::socket(tcp ? AF_INET : AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_storage address{};
        socklen_t size = 0;
        if (tcp) {
            auto* in = reinterpret_cast<sockaddr_in*>(&address);
            in->sin_family = AF_INET;
            in->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            size = sizeof *in;
            if (::bind(m_listener, reinterpret_cast<sockaddr*>(in), size) != 0 ||
                ::getsockname(m_listener, reinterpret_cast<sockaddr*>(in), &size) != 0)
                return;
            m_address = QByteArray("tcp:host=127.0.0.1,port=") + QByteArray::number(ntohs(in->sin_port));
        } else {
            auto* un = reinterpret_cast<sockaddr_un*>(&address);
            un->sun_family = AF_UNIX;
            const QByteArray path = where == AbstractSocket
                                        ? QByteArray("tvl98-test-bus-") + QByteArray::number(::getpid()) + '-' +
                                              QByteArray::number(reinterpret_cast<quintptr>(this))
                                        : QFile::encodeName(m_dir.filePath("bus"));
            const qsizetype offset = where == AbstractSocket ? 1 : 0;   // the abstract namespace starts with NUL
            std::memcpy(un->sun_path + offset, path.constData(), static_cast<std::size_t>(path.size()));
            size = where == AbstractSocket ? static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size())
                                           : static_cast<socklen_t>(sizeof *un);
            if (::bind(m_listener, reinterpret_cast<sockaddr*>(un), size) != 0)
                return;
            m_address = (where == AbstractSocket ? "unix:abstract=" : "unix:path=") + path;
        }
        if (::listen(m_listener, kind == FullQueue ? 0 : 16) != 0) {
            m_address.clear();
            return;
        }
        if (kind == FullQueue) {
            // One connection of its own fills the queue; the next one waits for room.
            const int filler = ::socket(address.ss_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            if (::connect(filler, reinterpret_cast<sockaddr*>(&address), size) != 0)
                m_address.clear();
            m_held.push_back(filler);
        } else if (kind != ListensOnly) {
            m_server = std::thread([this] { Serve(); });
        }
    }
    ~FakeBus()
    {
        m_stop = true;
        if (m_server.joinable())
            m_server.join();
        for (const int fd : m_held)
            ::close(fd);
        for (const Peer& peer : m_peers)
            ::close(peer.fd);
        ::close(m_listener);
    }
    FakeBus(const FakeBus&) = delete;
    FakeBus& operator=(const FakeBus&) = delete;

    // The D-Bus address of the stand-in; empty when it could not be set up.
    QByteArray address() const { return m_address; }

private:
    using Clock = std::chrono::steady_clock;
    struct Peer {
        int fd = -1;
        std::string received;
        bool authenticated = false;
        bool begun = false;
        int calls = 0;
        std::vector<std::pair<Clock::time_point, std::string>> later;   // for SlowService
    };

    void Serve()
    {
        while (!m_stop) {
            std::vector<pollfd> polled{{m_listener, POLLIN, 0}};
            for (const Peer& peer : m_peers)
                polled.push_back({peer.fd, short(POLLIN | (Streaming(peer) ? POLLOUT : 0)), 0});
            if (::poll(polled.data(), polled.size(), 20) < 0)
                continue;
            if (polled[0].revents & POLLIN) {
                const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
                if (fd >= 0 && m_kind == ClosesAtOnce)
                    ::close(fd);
                else if (fd >= 0)
                    m_peers.emplace_back().fd = fd;
            }
            for (std::size_t i = 0; i < m_peers.size(); ++i) {
                Peer& peer = m_peers[i];
                const short events = i + 1 < polled.size() ? polled[i + 1].revents : 0;
                if (events & POLLIN)
                    Read(peer);
                if ((events & POLLOUT) && m_kind == Streams)
                    Send(peer, Message(4, ++peer.calls, 0, ""));
                if ((events & POLLOUT) && m_kind == StreamsBytes)
                    Send(peer, std::string(4096, 'x'));
                for (auto at = peer.later.begin(); at != peer.later.end();) {
                    if (at->first > Clock::now()) {
                        ++at;
                        continue;
                    }
                    Send(peer, at->second);
                    at = peer.later.erase(at);
                }
            }
        }
    }

    bool Streaming(const Peer& peer) const { return (m_kind == Streams && peer.begun) || m_kind == StreamsBytes; }

    static void Send(const Peer& peer, const std::string& bytes)
    {
        if (peer.fd >= 0)
            (void)!::send(peer.fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    }

    void Read(Peer& peer)
    {
        char buffer[4096];
        const ssize_t n = ::recv(peer.fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return;
        peer.received.append(buffer, static_cast<std::size_t>(n));
        if (m_kind == SaysNothing || m_kind == StreamsBytes)
            return;
        // The authentication, line by line (after the client's first byte, a NUL).
        for (std::size_t end; !peer.begun && (end = peer.received.find("\r\n")) != std::string::npos;) {
            std::string line = peer.received.substr(0, end);
            peer.received.erase(0, end + 2);
            if (!line.empty() && line[0] == '\0')
                line.erase(0, 1);
            if (line.rfind("AUTH", 0) == 0) {
                if (m_kind == Refuses)
                    Send(peer, "REJECTED EXTERNAL\r\n");
                else if (!peer.authenticated)
                    Send(peer, "OK 0123456789abcdef0123456789abcdef\r\n");
                peer.authenticated = true;
            } else if (line == "BEGIN") {
                peer.begun = true;
            } else if (m_kind != AuthenticatesOnly) {
                Send(peer, "ERROR\r\n");
            }
        }
        if (m_kind == AuthenticatesOnly || m_kind == Streams)
            return;
        // Then the messages, each answered as the kind does.
        while (peer.begun && peer.received.size() >= 16) {
            const auto u32 = [&peer](std::size_t at) {
                std::uint32_t v = 0;
                std::memcpy(&v, peer.received.data() + at, 4);   // little-endian, as libdbus sends here
                return v;
            };
            const std::size_t length = 16 + ((u32(12) + 7) & ~std::size_t(7)) + u32(4);
            if (peer.received.size() < length)
                return;
            const std::uint32_t serial = u32(8);
            const std::string message = peer.received.substr(0, length);
            peer.received.erase(0, length);
            Answer(peer, serial, message);
            if (peer.fd < 0)
                return;
        }
    }

    void Answer(Peer& peer, std::uint32_t serial, const std::string& message)
    {
        const bool hello = message.find("Hello") != std::string::npos;
        const int call = peer.calls++;
        if (m_kind == WrongSerials) {
            Send(peer, Message(2, 1000 + call, serial + 100, hello ? "s" : "b"));
        } else if (hello) {
            Send(peer, Message(2, 1000 + call, serial, "s"));
        } else if (m_kind == Garbage) {
            std::string reply = Message(2, 1000 + call, serial, "b");
            reply[3] = '\x09';
            Send(peer, reply);
        } else if (m_kind == ClosesAfterHello && message.find("NameHasOwner") != std::string::npos) {
            ::close(peer.fd);
            peer.fd = -1;
        } else if ((m_kind == OwnerThenSilence || m_kind == SlowService) && message.find("NameHasOwner") != std::string::npos) {
            Send(peer, Message(2, 1000 + call, serial, "b", true));   // NameHasOwner: it is there
        } else if (m_kind == SlowService) {
            peer.later.emplace_back(Clock::now() + std::chrono::seconds(2), Message(2, 1000 + call, serial, "b"));
        }
    }

    // A message from the bus (little-endian): a method return (type 2) to replySerial with one
    // value of the signature ("s": the unique name ":1.1"; "b": the boolean), or a signal
    // (type 4) with no body.
    static std::string Message(char type, std::uint32_t serial, std::uint32_t replySerial, const std::string& signature,
                               bool value = false)
    {
        std::string m{'l', type, '\x01', '\x01'};
        const auto u32 = [&m](std::uint32_t v) { m.append(reinterpret_cast<const char*>(&v), 4); };
        const auto align = [&m](std::size_t n) {
            while (m.size() % n)
                m += '\0';
        };
        const auto text = [&](char code, const char* value) {
            align(8);
            m += std::string{code, '\x01', 's', '\0'};
            u32(static_cast<std::uint32_t>(std::strlen(value)));
            m.append(value, std::strlen(value) + 1);
        };
        const std::size_t bodyLengthAt = m.size();
        u32(0);
        u32(serial);
        const std::size_t fieldsLengthAt = m.size();
        u32(0);
        const std::size_t fieldsAt = m.size();
        if (type == 4) {
            align(8);
            m += std::string("\x01\x01o\0", 4);
            u32(1);
            m += std::string("/\0", 2);   // PATH
            text(2, "org.freedesktop.DBus");   // INTERFACE
            text(3, "NameAcquired");   // MEMBER
        } else {
            align(8);
            m += std::string("\x05\x01u\0", 4);
            u32(replySerial);   // REPLY_SERIAL
            text(6, ":1.1");   // DESTINATION
        }
        text(7, "org.freedesktop.DBus");   // SENDER
        if (!signature.empty()) {
            align(8);
            m += std::string{'\x08', '\x01', 'g', '\0', '\x01', signature[0], '\0'};
        }
        const auto fields = static_cast<std::uint32_t>(m.size() - fieldsAt);
        std::memcpy(&m[fieldsLengthAt], &fields, 4);
        align(8);
        const std::size_t bodyAt = m.size();
        if (signature == "s") {
            u32(4);
            m += std::string(":1.1", 5);
        } else if (signature == "b") {
            u32(value ? 1 : 0);
        }
        const auto body = static_cast<std::uint32_t>(m.size() - bodyAt);
        std::memcpy(&m[bodyLengthAt], &body, 4);
        return m;
    }

    QTemporaryDir m_dir;
    Kind m_kind;
    int m_listener = -1;
    QByteArray m_address;
    std::atomic<bool> m_stop{false};
    std::thread m_server;
    std::vector<int> m_held;
    std::vector<Peer> m_peers;
};
