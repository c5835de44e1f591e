#pragma once
// A CUPS scheduler of the test's own: Debian's cupsd, run in the foreground with its own
// configuration, spool, cache, log and state folders in a temporary folder, listening only
// on a socket in that folder. No system service is touched. It has one queue, the default,
// that writes each job's document unchanged into a file.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class PrivateCups {
public:
    PrivateCups();
    ~PrivateCups();

    // Starts the scheduler and, the first time, sets up the queue; false (and why in
    // error()) when it does not come up within a few seconds.
    bool Start();
    void Stop();
    bool running() const { return m_cupsd.state() != QProcess::NotRunning; }

    // What a client names as its server (CUPS_SERVER): the scheduler's socket.
    QString server() const { return m_dir.filePath("cups.sock"); }
    // Where the queue writes the documents it prints.
    QString output() const { return m_dir.filePath("out.pdf"); }
    // A folder of client settings that holds none (CUPS_SERVERROOT), so that neither the
    // machine's nor the user's settings choose a printer.
    QString clientRoot() const { return m_dir.filePath("client"); }
    QString queue() const { return QStringLiteral("tvl98test"); }
    QString error() const { return m_error; }

    // Runs a CUPS administration command (lpadmin, cupsreject, ...) against this scheduler;
    // what it wrote goes to *output when given.
    bool Admin(const QString& command, QStringList arguments, QString* output = nullptr);
    // The jobs of the queue not completed yet (waiting, held or printing), one line each as
    // lpstat lists them; a line saying why when lpstat fails.
    QStringList UnfinishedJobs();

private:
    bool WriteFiles();
    bool WaitUntilAnswering();

    QTemporaryDir m_dir;
    QProcess m_cupsd;
    bool m_queueMade = false;
    QString m_error;
};
