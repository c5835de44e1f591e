/*
 * Runs a private cupsd for the print tests, with one queue that takes PDF and writes it to a file.
 * Start() writes the configuration if there is none, launches the process, waits until its socket
 * accepts a connection and then makes the queue through Admin(), which needs the scheduler to be
 * up. After Stop(), another Start() uses the same files and queue again. Failures leave their
 * reason in m_error.
 */
#include "privatecups.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>

namespace {
// Given to findExecutable() in place of PATH, which for ordinary users often lacks the sbin
// directories.
const QStringList kSbin{"/usr/sbin", "/sbin", "/usr/bin", "/bin"};

bool WriteText(const QString& path, const QString& text, QFile::Permissions permissions = {})
{
    QFile file(path);
    // The count is compared with the size in UTF-8 bytes, which can exceed the number of
    // characters in the text.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) != text.toUtf8().size())
        return false;
    file.close();
    return permissions == QFile::Permissions() || file.setPermissions(permissions);
}

// A driver for a printer that takes PDF: the filter passes the document on unchanged.
QString Ppd(const QString& filter)
{
    // The *cupsFilter2 line names the type taken, the type produced, a cost of 0 and the filter's
    // path. The page is 612 by 792 points, 8.5 by 11 inches, and the imageable area covers all of
    // it.
    return QStringLiteral(
               "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
               "*LanguageEncoding: ISOLatin1\n*PCFileName: \"TVL98PDF.PPD\"\n*Manufacturer: \"TVL98 tests\"\n"
               "*Product: \"(PDF file)\"\n*ModelName: \"PDF file\"\n*ShortNickName: \"PDF file\"\n*NickName: \"PDF file\"\n"
               "*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n*ColorDevice: False\n*DefaultColorSpace: Gray\n"
               "*FileSystem: False\n*Throughput: \"1\"\n"
               "*cupsFilter2: \"application/pdf application/vnd.cups-pdf 0 %1\"\n"
               "*OpenUI *PageSize: PickOne\n*DefaultPageSize: Letter\n*PageSize Letter: \"<</PageSize[612 792]>>setpagedevice\"\n"
               "*CloseUI: *PageSize\n*DefaultImageableArea: Letter\n*ImageableArea Letter: \"0 0 612 792\"\n"
               "*DefaultPaperDimension: Letter\n*PaperDimension Letter: \"612 792\"\n")
        .arg(filter);
}
} // namespace

PrivateCups::PrivateCups()
{
    // Puts error output into the same stream, so that Start() can quote it when cupsd does not
    // come up.
    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    // The scheduler ends with the test, even with a test that is killed.
    m_cupsd.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

PrivateCups::~PrivateCups() { Stop(); }

bool PrivateCups::WriteFiles()
{
    const QString root = m_dir.path();
    // The scheduler runs its filters as the user lp, who must reach the filter.
    QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                    QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    for (const char* sub : {"spool", "cache", "log", "state", "tmp", "conf", "client"})
        if (!QDir(root).mkpath(sub))
            return false;
    const QFile::Permissions program = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                       QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    // FileDevice Yes permits the file: address that Start() gives the queue. The passthrough
    // script follows the CUPS filter convention: the document is the sixth argument if there is
    // one, and standard input otherwise.
    return WriteText(m_dir.filePath("cupsd.conf"),
                     QStringLiteral("Listen %1\nLogLevel info\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                                    "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                    "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                         .arg(server())) &&
           WriteText(m_dir.filePath("cups-files.conf"),
                     QStringLiteral("FileDevice Yes\nServerRoot %1/conf\nRequestRoot %1/spool\nCacheDir %1/cache\n"
                                    "StateDir %1/state\nTempDir %1/tmp\nAccessLog %1/log/access_log\n"
                                    "ErrorLog %1/log/error_log\nPageLog %1/log/page_log\n")
                         .arg(root)) &&
           WriteText(m_dir.filePath("passthrough"),
                     "#!/bin/sh\n# Copies the document unchanged to the queue's output.\n"
                     "if [ -n \"$6\" ]; then exec cat \"$6\"; else exec cat; fi\n",
                     program) &&
           WriteText(m_dir.filePath("pdf.ppd"), Ppd(m_dir.filePath("passthrough")));
}

bool PrivateCups::WaitUntilAnswering()
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 10000) {
        if (m_cupsd.state() == QProcess::NotRunning)
            return false;
        QLocalSocket socket;
        socket.connectToServer(server());
        // An accepted connection is enough; no request is sent. While the socket does not exist
        // the attempt fails at once, and the sleep below keeps the loop from spinning.
        if (socket.waitForConnected(500))
            return true;
        QThread::msleep(50);
    }
    return false;
}

bool PrivateCups::Start()
{
    if (running())
        return true;
    if (!m_dir.isValid() || (!QFile::exists(m_dir.filePath("cupsd.conf")) && !WriteFiles())) {
        m_error = "cannot write the scheduler's files in " + m_dir.path();
        return false;
    }
    const QString cupsd = QStandardPaths::findExecutable("cupsd", kSbin);
    if (cupsd.isEmpty()) {
        m_error = "no cupsd (Debian's cups-daemon, installed by scripts/deps.sh)";
        return false;
    }
    // Removes a socket file left from an earlier run, so that the wait below cannot meet the old
    // one.
    QFile::remove(server());
    // -f keeps cupsd in the foreground. Otherwise it would detach, and m_cupsd would no longer
    // stand for the process that Stop() has to end.
    m_cupsd.start(cupsd, {"-f", "-c", m_dir.filePath("cupsd.conf"), "-s", m_dir.filePath("cups-files.conf")});
    if (!m_cupsd.waitForStarted(5000) || !WaitUntilAnswering()) {
        // Gives a failing process a moment to hand over its last output before it is read; the end
        // of the error log is added to it.
        m_cupsd.waitForFinished(100);
        QFile log(m_dir.filePath("log/error_log"));
        m_error = "cupsd did not come up: " + QString::fromLocal8Bit(m_cupsd.readAll()).trimmed() +
                  (log.open(QIODevice::ReadOnly) ? " / " + QString::fromLocal8Bit(log.readAll()).right(800) : QString());
        Stop();
        return false;
    }
    if (!m_queueMade) {
        // The queue must exist before -d can make it the default. After -p, -E means enabling the
        // queue and accepting jobs; before it, it would ask for encryption.
        m_queueMade = Admin("lpadmin", {"-p", queue(), "-E", "-v", "file://" + output(), "-P", m_dir.filePath("pdf.ppd")}) &&
                      Admin("lpadmin", {"-d", queue()});
        if (!m_queueMade)
            return false;
    }
    return true;
}

void PrivateCups::Stop()
{
    if (!running())
        return;
    // Asks first and kills after 10 seconds; waiting again lets the process be gone before Stop()
    // returns.
    m_cupsd.terminate();
    if (!m_cupsd.waitForFinished(10000)) {
        m_cupsd.kill();
        m_cupsd.waitForFinished(5000);
    }
}

QStringList PrivateCups::UnfinishedJobs()
{
    QString listed;
    // A failed query comes back as an entry and not as an empty list, which would look like a
    // queue with all its jobs done.
    if (!Admin("lpstat", {"-W", "not-completed", "-o", queue()}, &listed))
        return {"lpstat failed: " + m_error};
    return listed.split('\n', Qt::SkipEmptyParts);
}

bool PrivateCups::Admin(const QString& command, QStringList arguments, QString* output)
{
    const QString program = QStandardPaths::findExecutable(command, kSbin);
    if (program.isEmpty()) {
        m_error = "no " + command + " (Debian's cups-client, installed by scripts/deps.sh)";
        return false;
    }
    // Prepended in reverse, so the command begins with -h and the server: the tools work through
    // their options in order and must know the server before one acts on a queue.
    arguments.prepend(server());
    arguments.prepend("-h");
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // waitForFinished() is also false when the program did not start or took over 20 seconds. The
    // exit code only means something after a normal exit, hence the order of the tests.
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_error = command + " " + arguments.join(' ') + ": " + QString::fromLocal8Bit(process.readAll()).trimmed();
        return false;
    }
    // Error output is merged in, so warnings of a successful command appear here too. After a
    // failure the caller's string is left as it was.
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    return true;
}
