/*
 * Pairs each accepted TCP client with a local socket to the scheduler and copies bytes both ways
 * in signal handlers. The client owns its pair: the scheduler socket is its child, so deleting the
 * client ends both.
 */
#include "cupsrelay.h"

#include <QLocalSocket>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

CupsRelay::CupsRelay(const QString& schedulerSocket) : m_scheduler(schedulerSocket)
{
    connect(&m_server, &QTcpServer::newConnection, this, &CupsRelay::Relay);
}

bool CupsRelay::Listen() { return m_server.listen(QHostAddress::LocalHost, 0); }

// The port is 0 until Listen() has succeeded, so ask for the address only after that.
QString CupsRelay::address() const { return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort()); }

void CupsRelay::Relay()
{
    while (QTcpSocket* client = m_server.nextPendingConnection()) {
        ++m_connections;
        auto* scheduler = new QLocalSocket(client);
        scheduler->connectToServer(m_scheduler);
        auto* seen = new QByteArray;   // the end of what the client sent, to find "%PDF" across pieces
        connect(client, &QObject::destroyed, [seen] { delete seen; });

        connect(client, &QTcpSocket::readyRead, scheduler, [this, client, scheduler, seen] {
            const QByteArray data = client->readAll();
            // "%PDF" can start at most three bytes before this piece, so three kept bytes are
            // enough to find it.
            const QByteArray window = seen->right(3) + data;
            if (m_dropAtDocument && !m_dropped && window.contains("%PDF")) {
                m_dropped = true;
                // Turns the position in window into one in data: "a%P" followed by "DF-1" gives 1
                // - (7 - 4) = -2, so nothing in this piece precedes the marker.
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
        connect(scheduler, &QLocalSocket::readyRead, client, [this, guarded, scheduler] {
            const QByteArray data = scheduler->readAll();
            if (m_delayMs <= 0) {
                guarded->write(data);
                return;
            }
            // With the client as context, the timer's call is dropped if the client is deleted
            // first.
            QTimer::singleShot(m_delayMs, Qt::PreciseTimer, guarded, [guarded, data] { guarded->write(data); });
        });
        // Either side closing closes the other, after the answers still on their way.
        connect(scheduler, &QLocalSocket::disconnected, client, [this, guarded] {
            // Waits as long as the answers do, or the close would overtake them.
            QTimer::singleShot(m_delayMs, Qt::PreciseTimer, guarded, [guarded] {
                guarded->disconnectFromHost();
                guarded->deleteLater();
            });
        });
        connect(client, &QTcpSocket::disconnected, client, [client] { client->deleteLater(); });
    }
}
