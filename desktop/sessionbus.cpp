#include "desktop/sessionbus.h"

#include "desktop/controlsmasked.h"

#include <QByteArrayList>
#include <QtGlobal>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
using Clock = std::chrono::steady_clock;

// What the program sets instead of a bus it goes without: an address that the D-Bus library
// refuses at once, without launching anything.
constexpr const char* kNoBus = "disabled:";

// A call to the bus itself (little-endian, no reply flags): Hello, the first message of
// every client, which the bus must answer before anything else, or NameHasOwner with the one
// name it asks about.
QByteArray BusCall(quint32 serial, const char* member, const char* name = nullptr)
{
    QByteArray m("l\x01\x00\x01", 4);
    const auto u32 = [&m](quint32 v) {
        for (int i = 0; i < 4; ++i)
            m += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    const auto align = [&m](int n) {
        while (m.size() % n)
            m += '\0';
    };
    const auto setU32 = [&m](qsizetype at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            m[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
    };
    const qsizetype bodyLengthAt = m.size();
    u32(0);   // length of the body, below
    u32(serial);
    const qsizetype fieldsLengthAt = m.size();
    u32(0);   // length of the header fields, below
    const qsizetype fieldsAt = m.size();
    const struct {
        char code;
        char type;
        const char* value;
    } fields[] = {{1, 'o', "/org/freedesktop/DBus"}, {2, 's', "org.freedesktop.DBus"},
                  {3, 's', member},                  {6, 's', "org.freedesktop.DBus"}};
    for (const auto& field : fields) {
        align(8);
        m += field.code;
        m += '\x01';
        m += field.type;
        m += '\0';
        align(4);
        u32(static_cast<quint32>(std::strlen(field.value)));
        m += field.value;
        m += '\0';
    }
    if (name) {   // the body's signature: one string
        align(8);
        m += QByteArray("\x08\x01g\0\x01s\0", 7);
    }
    setU32(fieldsLengthAt, static_cast<quint32>(m.size() - fieldsAt));
    align(8);
    if (name) {
        const qsizetype bodyAt = m.size();
        u32(static_cast<quint32>(std::strlen(name)));
        m += name;
        m += '\0';
        setU32(bodyLengthAt, static_cast<quint32>(m.size() - bodyAt));
    }
    return m;
}

// How many whole replies (method returns and errors) the received messages hold.
int RepliesIn(const QByteArray& received)
{
    int replies = 0;
    qsizetype at = 0;
    while (received.size() - at >= 16) {
        const bool little = received[at] == 'l';
        const auto u32 = [&](qsizetype i) {
            quint32 v = 0;
            for (int k = 0; k < 4; ++k)
                v |= quint32(static_cast<uchar>(received[at + i + (little ? k : 3 - k)])) << (8 * k);
            return quint64(v);
        };
        const quint64 length = 16 + ((u32(12) + 7) & ~quint64(7)) + u32(4);
        if (quint64(received.size() - at) < length)
            break;
        if (received[at + 1] == 2 || received[at + 1] == 3)
            ++replies;
        at += static_cast<qsizetype>(length);
    }
    return replies;
}

int MsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits for the socket to be ready for the events; false when the time ran out first.
bool Wait(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        pollfd p{fd, events, 0};
        const int ready = ::poll(&p, 1, MsLeft(deadline));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

// The outcome of one exchange: what came back, silence, or a closed or broken connection.
enum class Exchange { Reply, Silence, Closed };

Exchange Send(int fd, const QByteArray& bytes, Clock::time_point deadline)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        if (!Wait(fd, POLLOUT, deadline))
            return Exchange::Silence;
        const ssize_t n = ::send(fd, bytes.constData() + sent, static_cast<std::size_t>(bytes.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && errno != EINTR && errno != EAGAIN)
            return Exchange::Closed;
        sent += n > 0 ? n : 0;
    }
    return Exchange::Reply;
}

// Reads until the received bytes hold what `complete` looks for.
template <typename Complete>
Exchange Receive(int fd, QByteArray* received, Clock::time_point deadline, Complete complete)
{
    while (!complete(*received)) {
        if (!Wait(fd, POLLIN, deadline))
            return Exchange::Silence;
        char buffer[512];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN))
            return Exchange::Closed;
        if (n > 0)
            received->append(buffer, n);
    }
    return Exchange::Reply;
}

// The value of a key in "key=value,key=value", with its %xx escapes undone.
QByteArray Value(const QByteArray& parameters, const QByteArray& key)
{
    for (const QByteArray& pair : parameters.split(','))
        if (pair.startsWith(key + '='))
            return QByteArray::fromPercentEncoding(pair.mid(key.size() + 1));
    return {};
}

// A socket connecting, not blocking, to the one address; -1 when there is none to be had.
int Connect(const QByteArray& transport, const QByteArray& parameters, bool* probed)
{
    *probed = true;
    if (transport == "unix") {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        QByteArray path = Value(parameters, "path");
        socklen_t length = 0;
        if (path.isEmpty() && !Value(parameters, "abstract").isEmpty()) {
            path = '\0' + Value(parameters, "abstract");   // the abstract namespace: no NUL at the end
            length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size());
        } else {
            length = static_cast<socklen_t>(sizeof address);
        }
        if (path.isEmpty() || path.size() >= static_cast<qsizetype>(sizeof address.sun_path)) {
            *probed = false;   // unix:tmpdir and the like are for servers; leave them be
            return -1;
        }
        std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 && errno != EINPROGRESS &&
            errno != EAGAIN) {
            ::close(fd);
            return -1;
        }
        return fd;
    }
    if (transport == "tcp") {
        addrinfo hints{};
        hints.ai_socktype = SOCK_STREAM;
        hints.ai_flags = AI_NUMERICSERV;
        addrinfo* found = nullptr;
        const QByteArray host = Value(parameters, "host").isEmpty() ? QByteArray("localhost") : Value(parameters, "host");
        if (::getaddrinfo(host.constData(), Value(parameters, "port").constData(), &hints, &found) != 0 || !found)
            return -1;
        const int fd = ::socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd >= 0 && ::connect(fd, found->ai_addr, found->ai_addrlen) != 0 && errno != EINPROGRESS) {
            ::close(fd);
            ::freeaddrinfo(found);
            return -1;
        }
        ::freeaddrinfo(found);
        return fd;
    }
    *probed = false;
    return -1;
}

// The handshake with one address, up to the reply to Hello.
BusAnswer ProbeOne(const QByteArray& one, Clock::time_point deadline)
{
    const qsizetype colon = one.indexOf(':');
    bool probed = false;
    const int fd = colon < 0 ? -1 : Connect(one.left(colon), one.mid(colon + 1), &probed);
    if (fd < 0)
        return probed ? BusAnswer::Unreachable : BusAnswer::NotProbed;
    const auto answer = [fd](Exchange exchange) {
        ::close(fd);
        return exchange == Exchange::Silence ? BusAnswer::Silent
                                             : exchange == Exchange::Closed ? BusAnswer::Unreachable : BusAnswer::Answered;
    };
    if (!Wait(fd, POLLOUT, deadline))
        return answer(Exchange::Silence);
    int error = 0;
    socklen_t size = sizeof error;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0)
        return answer(Exchange::Closed);

    const QByteArray uid = QByteArray::number(static_cast<qulonglong>(::getuid())).toHex();
    QByteArray received;
    Exchange step = Send(fd, QByteArray(1, '\0') + "AUTH EXTERNAL " + uid + "\r\n", deadline);
    if (step == Exchange::Reply)
        step = Receive(fd, &received, deadline, [](const QByteArray& r) { return r.contains("\r\n"); });
    if (step != Exchange::Reply || !received.startsWith("OK "))
        return answer(step);   // a refusal is an answer too: the bus is there
    received.clear();
    // Then what the accessibility bridge asks first, whether the accessibility bus's launcher
    // is there: a bus that takes Hello and not that would hold the bridge for Qt's 25 s.
    step = Send(fd, "BEGIN\r\n" + BusCall(1, "Hello") + BusCall(2, "NameHasOwner", "org.a11y.Bus"), deadline);
    if (step == Exchange::Reply)
        step = Receive(fd, &received, deadline, [](const QByteArray& r) { return RepliesIn(r) >= 2; });
    return answer(step);
}
} // namespace

BusAnswer ProbeBus(const QByteArray& address, int boundMs)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(boundMs);
    BusAnswer worst = BusAnswer::Unreachable;
    // The D-Bus library tries the addresses in turn and takes the first it can connect to.
    for (const QByteArray& one : address.split(';')) {
        if (one.trimmed().isEmpty())
            continue;
        const BusAnswer answer = ProbeOne(one.trimmed(), deadline);
        if (answer != BusAnswer::Unreachable)
            return answer;
        worst = answer;
    }
    return worst;
}

namespace {
// $XDG_RUNTIME_DIR/bus, where the D-Bus library looks when no address is set: a socket of the
// user's own.
QByteArray RuntimeBus()
{
    const QByteArray dir = qgetenv("XDG_RUNTIME_DIR");
    if (dir.isEmpty())
        return {};
    const QByteArray path = dir + "/bus";
    struct stat info {};
    if (::stat(path.constData(), &info) != 0 || !S_ISSOCK(info.st_mode) || info.st_uid != ::getuid())
        return {};
    return "unix:path=" + path;
}
} // namespace

QString LeaveOutSilentSessionBus(int boundMs)
{
    QByteArray session = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (session.isEmpty())
        session = RuntimeBus();
    // The bridge takes its own bus, where that is set, without asking the session bus; the
    // rest of Qt may still ask the session bus.
    const QByteArray accessibility = qgetenv("AT_SPI_BUS_ADDRESS");
    const char* silent = nullptr;
    QByteArray address;
    if (!accessibility.isEmpty() && ProbeBus(accessibility, boundMs) == BusAnswer::Silent) {
        silent = "AT_SPI_BUS_ADDRESS";
        address = accessibility;
    } else if (!session.isEmpty() && ProbeBus(session, boundMs) == BusAnswer::Silent) {
        silent = "DBUS_SESSION_BUS_ADDRESS";
        address = session;
    }
    if (!silent) {
        // No bus at all: the D-Bus library would launch a daemon for this session (and leave
        // it running, with its address written into the home folder). Go without one.
        if (session.isEmpty())
            qputenv("DBUS_SESSION_BUS_ADDRESS", kNoBus);
        return {};
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", kNoBus);
    qunsetenv("AT_SPI_BUS_ADDRESS");
    return QStringLiteral("tvl98: the session bus (%1 \"%2\") does not answer; starting without it, so screen "
                          "readers cannot reach the window")
        .arg(QLatin1String(silent), WithControlsMasked(address));
}
