#pragma once
// A relay between the print clients and the private scheduler: it listens on a TCP port of
// its own and passes every connection on to the scheduler's socket, and the answers back. It
// can stand for a print server that fails on the way: one that drops the connection as soon
// as a document starts to arrive, or one that answers each request only after a delay.
// It can also stand for a server that closes the connection after each answer, while opening
// the next connection takes long. It runs on the thread that made it, so the test must let
// events run while a client uses it.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

class CupsRelay : public QObject {
    Q_OBJECT
public:
    explicit CupsRelay(const QString& schedulerSocket);

    // Listens on a free port of the loopback address; false when it cannot.
    bool Listen();
    // What a client names as its server (CUPS_SERVER): "127.0.0.1:<port>".
    QString address() const;

    // The first connection on which a PDF document starts ("%PDF" passes to the scheduler)
    // is cut there, on both sides, before those bytes reach the scheduler; later ones pass.
    void DropAtDocument() { m_dropAtDocument = true; }
    bool dropped() const { return m_dropped; }
    // Every piece of an answer reaches the client this long after the scheduler sent it.
    void DelayAnswers(int milliseconds) { m_delayMs = milliseconds; }
    int connections() const { return m_connections; }
    // The given answer on the first connection (1 the first) reaches the client marked
    // "Connection: close", and the relay closes that connection after it. The next connection
    // a client opens then waits to be taken, its opening unanswered (the relay's queue is
    // full), until TakeConnections(); from then on connections are taken and never answered.
    void CloseAfterAnswer(int answer) { m_answersToClose = answer; }
    void TakeConnections();
    // True while a client's connection to the relay is being opened and waits to be taken.
    bool ConnectionWaiting() const;

private:
    void Relay();
    // Passes the scheduler's answers on, up to the end of the one to close after, which goes
    // marked "Connection: close"; the connection is then closed, and the queue held full.
    void PassClosing(QTcpSocket* client, const QByteArray& data);

    QString m_scheduler;
    QTcpServer m_server;
    bool m_dropAtDocument = false;
    bool m_dropped = false;
    int m_delayMs = 0;
    int m_connections = 0;
    int m_answersToClose = 0;   // answers until the one to close after, on the first connection
    bool m_taking = false;
    QByteArray m_answer;   // what has come of the first connection's answers and is not passed on
    QTcpSocket* m_filler = nullptr;
};
