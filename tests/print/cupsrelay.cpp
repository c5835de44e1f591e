/*
 * Joins a TCP client to the scheduler's local socket, passing bytes both ways through handlers
 * that Relay sets up for each accepted connection and the event loop then drives. CloseAfterAnswer
 * has to come before Listen, which sizes the listen queue by it. In that mode the first
 * connection's answers gather in m_answer until PassClosing has sent the last one and stopped
 * accepting. TakeConnections starts accepting again, and connections taken from then on get no
 * scheduler socket.
 */
#include "cupsrelay.h"

#include <QFile>
#include <QLocalSocket>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

CupsRelay::CupsRelay(const QString& schedulerSocket) : m_scheduler(schedulerSocket)
{
    connect(&m_server, &QTcpServer::newConnection, this, &CupsRelay::Relay);
}

bool CupsRelay::Listen()
{
    if (m_answersToClose > 0)
        m_server.setListenBacklogSize(0);   // one connection waiting fills the queue
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QString CupsRelay::address() const { return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort()); }

void CupsRelay::Relay()
{
    while (QTcpSocket* client = m_server.nextPendingConnection()) {
        ++m_connections;
        if (m_taking)
            continue;   // taken, kept open, never answered
        const bool closing = m_answersToClose > 0 && m_connections == 1;
        // As a child of the client socket, this one is deleted along with it, so the pair ends
        // together.
        auto* scheduler = new QLocalSocket(client);
        scheduler->connectToServer(m_scheduler);
        auto* seen = new QByteArray;   // the end of what the client sent, to find "%PDF" across pieces
        connect(client, &QObject::destroyed, [seen] { delete seen; });

        connect(client, &QTcpSocket::readyRead, scheduler, [this, client, scheduler, seen] {
            const QByteArray data = client->readAll();
            // Three kept bytes are enough: a four-byte marker split between pieces has at most
            // three bytes in the earlier ones.
            const QByteArray window = seen->right(3) + data;
            if (m_dropAtDocument && !m_dropped && window.contains("%PDF")) {
                m_dropped = true;
                // The marker's place in this piece alone. After "xyz", the piece "ab%PDF" gives 5
                // - (9 - 6) = 2, so "ab" is passed on; after "%P", the piece "DF-1" gives 0 - (6 -
                // 4) = -2, and none of it is.
                const qsizetype before = window.indexOf("%PDF") - (window.size() - data.size());
                if (before > 0)
                    scheduler->write(data.left(before));
                scheduler->abort();
                client->abort();
                client->deleteLater();
                return;
            }
            *seen = window.right(3);
            scheduler->write(data);
        });
        QPointer<QTcpSocket> guarded(client);
        connect(scheduler, &QLocalSocket::readyRead, client, [this, guarded, scheduler, closing] {
            const QByteArray data = scheduler->readAll();
            if (closing) {
                PassClosing(guarded, data);
                return;
            }
            if (m_delayMs <= 0) {
                guarded->write(data);
                return;
            }
            // With the client as context, the timer is dropped if the client is deleted before the
            // delay ends.
            QTimer::singleShot(m_delayMs, Qt::PreciseTimer, guarded, [guarded, data] { guarded->write(data); });
        });
        // Either side closing closes the other, after the answers still on their way.
        connect(scheduler, &QLocalSocket::disconnected, client, [this, guarded] {
            QTimer::singleShot(m_delayMs, Qt::PreciseTimer, guarded, [guarded] {
                guarded->disconnectFromHost();
                guarded->deleteLater();
            });
        });
        connect(client, &QTcpSocket::disconnected, client, [client] { client->deleteLater(); });
    }
}

void CupsRelay::PassClosing(QTcpSocket* client, const QByteArray& data)
{
    m_answer += data;
    for (;;) {
        const qsizetype headEnd = m_answer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        const qsizetype bodyStart = headEnd + 4;
        // This interim answer is a head without a body, and it does not count towards
        // m_answersToClose.
        if (m_answer.startsWith("HTTP/1.1 100")) {   // the go-ahead for the request's data
            client->write(m_answer.left(bodyStart));
            m_answer.remove(0, bodyStart);
            continue;
        }
        QList<QByteArray> head;
        qsizetype length = 0;
        for (const QByteArray& line : m_answer.left(headEnd).split('\n')) {
            const QByteArray field = line.trimmed();
            const QByteArray name = field.left(field.indexOf(':')).toLower();
            if (name == "content-length")
                length = field.mid(field.indexOf(':') + 1).trimmed().toLongLong();
            if (name != "connection" && name != "keep-alive")
                head << field;
        }
        // An incomplete body stays in m_answer for the next call: a head ending at 100 with a
        // length of 50 needs 104 + 50 = 154 bytes.
        if (m_answer.size() < bodyStart + length)
            return;
        if (--m_answersToClose > 0) {   // an answer before the one to close after
            client->write(m_answer.left(bodyStart + length));
            m_answer.remove(0, bodyStart + length);
            continue;
        }
        // The queue is full before the client can see the answer and open its next connection.
        m_server.pauseAccepting();
        // With accepting paused, this connection stays in the queue and fills it. The system
        // completes its opening without the relay accepting it, so the wait here can succeed.
        m_filler = new QTcpSocket(this);
        m_filler->connectToHost(QHostAddress::LocalHost, m_server.serverPort());
        m_filler->waitForConnected(5000);
        head << "Connection: close";
        client->write(head.join("\r\n") + "\r\n\r\n" + m_answer.mid(bodyStart, length));
        client->disconnectFromHost();
        return;
    }
}

void CupsRelay::TakeConnections()
{
    // Set before accepting resumes, so that Relay already holds back the filler and the waiting
    // client.
    m_taking = true;
    m_server.resumeAccepting();
}

bool CupsRelay::ConnectionWaiting() const
{
    // The kernel's table of TCP sockets: a client socket whose opening (SYN_SENT, state 02)
    // goes to the relay's port.
    QFile table("/proc/net/tcp");
    if (!table.open(QIODevice::ReadOnly))
        return false;
    // The table writes ports as four upper-case hexadecimal digits: 631 becomes "0277".
    const QByteArray port = QByteArray::number(m_server.serverPort(), 16).toUpper().rightJustified(4, '0');
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 3 && fields[2].endsWith(":" + port) && fields[3] == "02")
            return true;
    }
    return false;
}
