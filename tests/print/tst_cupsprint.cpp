// Print on the results frame against a real print system: a private CUPS scheduler with a
// queue that writes what it prints into a file. An accepted job puts the sheet into that
// file; a queue that refuses jobs, a stopped scheduler and a server that never answers all
// bring the message, the last within the wait limit while the window keeps answering.
#include "cupsrelay.h"
#include "printfixture.h"
#include "privatecups.h"
#include "sheettools.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <unistd.h>

class TestCupsPrint : public QObject, ResultsToPrint {
    Q_OBJECT

    PrivateCups m_cups;

    void UseServer(const QString& server) { qputenv("CUPS_SERVER", server.toLocal8Bit()); }
    // Prints through a relay to the test's scheduler; the relay's faults are set first.
    bool UseRelay(CupsRelay& relay)
    {
        if (!relay.Listen())
            return false;
        UseServer(relay.address());
        return true;
    }
    // Prints to a server on a free port of the system's choice that takes the connection and
    // never answers.
    bool UseSilentServer(QTcpServer& silent)
    {
        if (!silent.listen(QHostAddress::LocalHost, 0))
            return false;
        UseServer(QString("127.0.0.1:%1").arg(silent.serverPort()));
        return true;
    }

private slots:
    void initTestCase()
    {
        if (geteuid() != 0)
            QSKIP("the private CUPS scheduler runs as root only");
        InitTestEnvironment();
        // Only the test's own scheduler and settings choose the printer.
        for (const char* name : {"PRINTER", "LPDEST", "IPP_PORT", "CUPS_USER"})
            qunsetenv(name);
        qputenv("CUPS_SERVERROOT", m_cups.clientRoot().toLocal8Bit());
        qputenv("HOME", m_cups.clientRoot().toLocal8Bit());
    }
    void init()
    {
        QFile::remove(m_cups.output());   // what an earlier test printed
        QVERIFY2(m_cups.Start(), qPrintable(m_cups.error()));   // again, where a test stopped it
        UseServer(m_cups.server());
        QVERIFY(Start());
    }
    void cleanup()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!PrintJob::Running(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(WaitForPrintWorkers(0), 10000);   // the relay runs meanwhile
        SetPrintWaitLimit(15000);
        QVERIFY(Stop());
        if (m_cups.running()) {   // a queue the test stopped prints again, and nothing waits in it
            QVERIFY2(m_cups.Admin("cupsenable", {m_cups.queue()}), qPrintable(m_cups.error()));
            QVERIFY2(m_cups.Admin("cancel", {"-a", m_cups.queue()}), qPrintable(m_cups.error()));
        }
    }

    // A queue that refuses jobs: the message, and nothing printed.
    void refusedQueue()
    {
        QVERIFY2(m_cups.Admin("cupsreject", {m_cups.queue()}), qPrintable(m_cups.error()));
        guard->Expect("TVL98");
        FrmResults* results = PrintResults();
        QVERIFY(results);
        ExpectCantPrint(20000);
        QVERIFY(PrintEnabled(results));
        QVERIFY2(m_cups.Admin("cupsaccept", {m_cups.queue()}), qPrintable(m_cups.error()));
        QVERIFY(!QFile::exists(m_cups.output()));
    }

    // An accepted job: the queue writes the one-page sheet with the values shown, and the
    // user sees no message.
    void acceptedJob()
    {
        FrmResults* results = PrintResults();
        QVERIFY(results);
        QTRY_VERIFY_WITH_TIMEOUT(!PrintJob::Running(), 20000);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(PrintEnabled(results));
        const QByteArray sheet = ResultsSheetPdf(SheetOf(results));
        QFile output(m_cups.output());
        QTRY_VERIFY_WITH_TIMEOUT(output.size() == sheet.size(), 20000);
        QVERIFY(output.open(QIODevice::ReadOnly));
        QCOMPARE(output.readAll(), sheet);
        QCOMPARE(PdfPages(m_cups.output()), 1);
        QCOMPARE(PdfStructureProblems(m_cups.output()), QString());
        const QString text = PdfText(m_cups.output());
        for (const QString& value : ValueTexts(results))
            QVERIFY2(!value.isEmpty() && text.contains(value), qPrintable(value + " in " + text));
        QVERIFY(!QApplication::activeModalWidget());
    }

    // A stopped scheduler: the message.
    void stoppedServer()
    {
        m_cups.Stop();
        guard->Expect("TVL98");
        QElapsedTimer waited;
        FrmResults* results = PrintResults(&waited);
        QVERIFY(results);
        ExpectCantPrint();
        QVERIFY2(waited.elapsed() < 5000, qPrintable(QString::number(waited.elapsed())));
        QVERIFY(PrintEnabled(results));
    }

    // A server that drops the connection once the document starts to arrive: the message,
    // not "printed" (the document was only in the client's buffer when the connection went),
    // and no job left in the queue, nothing printed.
    void connectionDroppedDuringTheDocument()
    {
        CupsRelay relay(m_cups.server());
        relay.DropAtDocument();
        QVERIFY(UseRelay(relay));
        guard->Expect("TVL98");
        FrmResults* results = PrintResults();
        QVERIFY(results);
        ExpectCantPrint(10000);
        QVERIFY(relay.dropped());
        QVERIFY(PrintEnabled(results));
        QTRY_COMPARE_WITH_TIMEOUT(m_cups.UnfinishedJobs(), QStringList(), 10000);
        QVERIFY(!QFile::exists(m_cups.output()));
    }

    // A server that answers each request late, yet each well within the wait limit: the
    // submission as a whole outlasts the window's wait. The window says the form can't be
    // printed, and the job the server took meanwhile is cancelled, not left to print later.
    // (The queue is stopped, so that the job stays to be seen.)
    void everyAnswerLateButInTime()
    {
        QVERIFY2(m_cups.Admin("cupsdisable", {m_cups.queue()}), qPrintable(m_cups.error()));
        // The worker's own limit is 5400 ms. The four answers before the document (the default
        // printer, its attributes twice, Create-Job) come within it, each 1200 ms late; then
        // the client waits a second for the server's "100 Continue" before it sends the
        // document, and the final answer would come at about 7 s.
        constexpr int kLimit = 6000;
        constexpr int kDelay = 1200;
        CupsRelay relay(m_cups.server());
        relay.DelayAnswers(kDelay);
        QVERIFY(UseRelay(relay));
        SetPrintWaitLimit(kLimit);
        guard->Expect("TVL98");
        FrmResults* results = PrintResults();
        QVERIFY(results);
        ExpectCantPrint(kLimit + 3000);
        QTRY_VERIFY_WITH_TIMEOUT(WaitForPrintWorkers(0), 10000);   // the relay runs meanwhile
        QTRY_COMPARE_WITH_TIMEOUT(m_cups.UnfinishedJobs(), QStringList(), 10000);
        QVERIFY(PrintEnabled(results));
    }

    // The program quits while the server holds the job without answering: the worker stops
    // waiting at once and closes the connection, long before its own limit, so the program
    // can end with no thread left inside the print system's library.
    void quitWhileTheServerNeverAnswers()
    {
        QTcpServer silent;
        QVERIFY(UseSilentServer(silent));
        SetPrintWaitLimit(20000);
        FrmResults* results = PrintResults();
        QVERIFY(results);
        QTRY_VERIFY(silent.hasPendingConnections());
        QTcpSocket* client = silent.nextPendingConnection();
        RunEventLoopToItsEnd();
        QVERIFY(!PrintJob::Running());
        QElapsedTimer waited;
        waited.start();
        QVERIFY(EndPrintWorkers(5000));
        QVERIFY2(waited.elapsed() < 1000, qPrintable(QString::number(waited.elapsed())));
        QTRY_VERIFY_WITH_TIMEOUT(client->state() == QAbstractSocket::UnconnectedState, 1000);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The server closes the connection after an answer ("Connection: close"), so the print
    // system's library replaces it with another, and the program quits while that one is
    // still being opened: the worker stops all the same, as soon as it can, instead of waiting
    // on the server, which takes the new connection and never answers, for the rest of its
    // time. (The connection is closed after the answers about the printer, so that the request
    // the worker stops in is Create-Job.)
    void quitWhileTheConnectionIsReplaced()
    {
        CupsRelay relay(m_cups.server());
        relay.CloseAfterAnswer(3);   // the default printer, its attributes twice
        QVERIFY(UseRelay(relay));
        SetPrintWaitLimit(20000);
        QVERIFY(PrintResults());
        QTRY_VERIFY_WITH_TIMEOUT(relay.ConnectionWaiting(), 10000);
        RunEventLoopToItsEnd();
        QVERIFY(!EndPrintWorkers(0));   // the worker is still opening the new connection
        relay.TakeConnections();
        // Opened at the client's next try (a second or three later), then at most the second
        // the library waits for the server's go-ahead and a tenth of a second.
        QTRY_VERIFY_WITH_TIMEOUT(WaitForPrintWorkers(0), 8000);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // A server that takes the connection and never answers: the message once the worker's
    // part of the wait limit has passed, the window answering meanwhile; the worker gives up
    // by itself and closes the connection.
    void serverNeverAnswers()
    {
        QTcpServer silent;
        QVERIFY(UseSilentServer(silent));
        constexpr int kLimit = 2000;
        SetPrintWaitLimit(kLimit);
        guard->Expect("TVL98");
        QElapsedTimer waited;
        FrmResults* results = PrintResults(&waited);
        QVERIFY(results);
        QTRY_VERIFY(silent.hasPendingConnections());
        QTcpSocket* client = silent.nextPendingConnection();
        QVERIFY(Busy());
        QVERIFY(PrintDisabled(results));
        // The window answers: its menu opens and closes while the job waits.
        RightPress(results->lblTIG(), QPoint(2, 2));
        QCOMPARE(OpenPopup(), static_cast<QWidget*>(results->controlMenu()));
        CloseMenus();
        QVERIFY(waited.elapsed() < kLimit);
        ExpectCantPrint(kLimit + 3000);
        // No sooner than the worker's own part of the wait, nine tenths of it, which it keeps
        // to whatever its requests wait for (the server's go-ahead for a request included).
        QVERIFY2(waited.elapsed() >= kLimit - kLimit / 10, qPrintable(QString::number(waited.elapsed())));
        QVERIFY(!Busy());
        QVERIFY(PrintEnabled(results));
        // The worker's own wait for the server ends too, within its part of the wait limit
        // (with room for a loaded machine): it closes the connection.
        QTRY_VERIFY_WITH_TIMEOUT(WaitForPrintWorkers(0), 3 * kLimit);
        QVERIFY2(waited.elapsed() < kLimit + kLimit / 4, qPrintable(QString::number(waited.elapsed())));
        QTRY_VERIFY_WITH_TIMEOUT(client->state() == QAbstractSocket::UnconnectedState, 3 * kLimit);
    }
};

QTEST_MAIN(TestCupsPrint)
#include "tst_cupsprint.moc"
