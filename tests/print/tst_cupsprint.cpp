// Print on the results frame against a real print system: a private CUPS scheduler with a
// queue that writes what it prints into a file. An accepted job puts the sheet into that
// file; a queue that refuses jobs, a stopped scheduler and a server that never answers all
// bring the message, the last within the wait limit while the window keeps answering.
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

    // Goes on to the results and presses Print there.
    FrmResults* PrintResults()
    {
        FrmResults* results = ReachResults();
        if (results)
            ClickButton(results, "Print");
        return results;
    }
    void UseServer(const QString& server) { qputenv("CUPS_SERVER", server.toLocal8Bit()); }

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
        QVERIFY2(m_cups.Start(), qPrintable(m_cups.error()));
        UseServer(m_cups.server());
    }
    void init()
    {
        QVERIFY2(m_cups.Start(), qPrintable(m_cups.error()));
        UseServer(m_cups.server());
        QVERIFY(Start());
    }
    void cleanup()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!PrintJob::Running(), 20000);
        SetPrintWaitLimit(15000);
        QVERIFY(Stop());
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
        FrmResults* results = ReachResults();
        QVERIFY(results);
        QElapsedTimer waited;
        waited.start();
        ClickButton(results, "Print");
        ExpectCantPrint();
        QVERIFY2(waited.elapsed() < 5000, qPrintable(QString::number(waited.elapsed())));
        QVERIFY(PrintEnabled(results));
    }

    // A server that takes the connection and never answers: the message once the wait
    // limit has passed, the window answering meanwhile; the worker gives up by itself too.
    void serverNeverAnswers()
    {
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));   // a free port of the system's choice
        UseServer(QString("127.0.0.1:%1").arg(silent.serverPort()));
        constexpr int kLimit = 2000;
        SetPrintWaitLimit(kLimit);
        guard->Expect("TVL98");
        FrmResults* results = ReachResults();
        QVERIFY(results);
        QElapsedTimer waited;
        waited.start();
        ClickButton(results, "Print");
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
        QVERIFY2(waited.elapsed() >= kLimit, qPrintable(QString::number(waited.elapsed())));
        QVERIFY(!Busy());
        QVERIFY(PrintEnabled(results));
        // The worker's own wait for the server ends too: it closes the connection.
        QTRY_VERIFY_WITH_TIMEOUT(client->state() == QAbstractSocket::UnconnectedState, 3 * kLimit);
    }
};

QTEST_MAIN(TestCupsPrint)
#include "tst_cupsprint.moc"
