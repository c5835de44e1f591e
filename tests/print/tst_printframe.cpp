// Print on the results frame, with the print system stood in for: it sends the sheet of
// the values shown, keeps the window answering while the job is submitted, allows one job
// at a time, and tells the user when the job is not accepted or no answer comes in time.
#include "../cli/clirun.h"
#include "printfixture.h"
#include "sheettools.h"

#include "scoring/printloader.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>

#include <unistd.h>

#include <condition_variable>
#include <mutex>

namespace {
// A print system that answers when the test lets it: at once, or after Release(). Its
// state is shared with the worker, which may still be running when the test ends.
class StandInPrinter {
public:
    explicit StandInPrinter(bool accepts, bool waits = false) : m_state(std::make_shared<State>())
    {
        m_state->accepts = accepts;
        m_state->waiting = waits;
    }
    ~StandInPrinter() { Release(); }

    PrintSubmitter Submitter()
    {
        return [state = m_state](const QByteArray& pdf, const QString& title, int timeoutMs) {
            std::unique_lock<std::mutex> lock(state->mutex);
            ++state->calls;
            state->timeoutMs = timeoutMs;
            state->pdf = pdf;
            state->title = title;
            state->released.wait(lock, [&] { return !state->waiting; });
            state->answered = true;
            return state->accepts;
        };
    }
    void Release()
    {
        const std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->waiting = false;
        m_state->released.notify_all();
    }
    int calls() const { return Read(&State::calls); }
    bool answered() const { return Read(&State::answered); }
    QByteArray pdf() const { return Read(&State::pdf); }
    QString title() const { return Read(&State::title); }
    int timeoutMs() const { return Read(&State::timeoutMs); }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable released;
        bool accepts = false;
        bool waiting = false;
        bool answered = false;
        int calls = 0;
        int timeoutMs = 0;
        QByteArray pdf;
        QString title;
    };
    template <typename T>
    T Read(T State::*member) const
    {
        const std::lock_guard<std::mutex> lock(m_state->mutex);
        return (*m_state).*member;
    }
    std::shared_ptr<State> m_state;
};
} // namespace

class TestPrintFrame : public QObject, ResultsToPrint {
    Q_OBJECT

    // Ends with no job left running and the stand-in gone.
    void SettleJob()
    {
        QTRY_VERIFY(!PrintJob::Running());
        QVERIFY(!Busy());
    }

private slots:
    void initTestCase() { InitTestEnvironment(); }
    void init() { QVERIFY(Start()); }
    void cleanup()
    {
        SettleJob();
        QVERIFY(WaitForPrintWorkers(5000));
        SetPrintSubmitter({});
        SetPrintWaitLimit(15000);
        QVERIFY(Stop());
    }

    // The sheet of the values shown goes to the printer; no message, nothing changes.
    void printsTheSheet_data()
    {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("toolbar button") << false;
        QTest::newRow("menu item") << true;
    }
    void printsTheSheet()
    {
        QFETCH(bool, fromMenu);
        StandInPrinter printer(true);
        SetPrintSubmitter(printer.Submitter());
        FrmResults* results = ReachResults();
        QVERIFY(results);
        const QStringList before = ValueTexts(results);
        if (fromMenu)
            MenuItem(results, "mnuPrint")->trigger();
        else
            ClickButton(results, "Print");
        SettleJob();
        QCOMPARE(printer.calls(), 1);
        QCOMPARE(printer.pdf(), ResultsSheetPdf(SheetOf(results)));
        QCOMPARE(printer.title(), QString("Your Results!"));
        QTemporaryDir dir;
        QFile file(dir.filePath("printed.pdf"));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(printer.pdf()) > 0);
        file.close();
        QCOMPARE(PdfPages(file.fileName()), 1);
        QCOMPARE(PdfStructureProblems(file.fileName()), QString());
        for (const QString& value : before)
            QVERIFY2(PdfText(file.fileName()).contains(value), qPrintable(value));
        const QString cutOff = Frames::Get(FrameId::AFSC)->findChild<QLineEdit*>("txtCutOff(0)")->text();
        const QString text = PdfText(file.fileName());
        QVERIFY2(text.endsWith("Counted with the 97 Cut-Off: " + cutOff), qPrintable(text));
        QCOMPARE(Shown(), static_cast<Frame*>(results));
        QCOMPARE(ValueTexts(results), before);
        QVERIFY(PrintEnabled(results));
        QVERIFY(!QApplication::activeModalWidget());
    }

    // "Save Sheet As PDF..." stands after Print in the pop-up menu, also as Ctrl+S; it opens
    // Qt's own file dialog with a name made of the results, and writes there the sheet Print
    // sends: whole, checked by qpdf, with the cut-off counted with.
    void saveSheetAsPdf_data()
    {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("menu item") << true;
        QTest::newRow("Ctrl+S") << false;
    }
    void saveSheetAsPdf()
    {
        QFETCH(bool, fromMenu);
        FrmResults* results = ReachResults();
        QVERIFY(results);
        QMenu* menu = results->controlMenu();
        QAction* save = MenuItem(results, "mnuSaveSheet");
        QVERIFY(save);
        QCOMPARE(save->text(), QString("Save Sheet As PDF..."));
        QCOMPARE(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(menu->actions().indexOf(save), menu->actions().indexOf(MenuItem(results, "mnuPrint")) + 1);
        QVERIFY(save->isEnabled());
        QTemporaryDir dir;
        const QString path = dir.filePath("sheet.pdf");
        guard->Expect("Save Sheet As PDF");
        if (fromMenu) {
            RightPress(results->lblTIG(), QPoint(2, 2));
            QCOMPARE(OpenPopup(), static_cast<QWidget*>(menu));
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(save).center());
        } else {
            results->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(results->window()));
            QTest::keyClick(results->window(), Qt::Key_S, Qt::ControlModifier);
        }
        QFileDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())));
        QCOMPARE(dialog->objectName(), QString("dlgSaveSheet"));
        QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(QFileInfo(dialog->selectedFiles().value(0)).fileName(),
                 QString("TVL98 Results %1 %2 %3.pdf")
                     .arg(results->lblCycleYear()->text(), results->lblRank()->text(), results->lblAFSC()->text()));
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(name);
        name->setText(dir.filePath("sheet"));   // the dialog adds .pdf
        QTest::keyClick(name, Qt::Key_Return);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"sheet.pdf"});
        // Beside the sheet, only Qt's file dialog keeps something: the folders it visited.
        const QDir config(qEnvironmentVariable("XDG_CONFIG_HOME"));
        QVERIFY2(config.exists() && !qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME"), "the tests' configuration folder");
        for (const QString& entry : config.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            QVERIFY2(entry == "QtProject.conf" || entry.startsWith("QtProject.conf."), qPrintable(entry));
        QCOMPARE(PdfStructureProblems(path), QString());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), ResultsSheetPdf(SheetOf(results)));
        const QString cutOff = Frames::Get(FrameId::AFSC)->findChild<QLineEdit*>("txtCutOff(0)")->text();
        QVERIFY2(PdfText(path).endsWith("Counted with the 97 Cut-Off: " + cutOff), qPrintable(PdfText(path)));
        QCOMPARE(Shown(), static_cast<Frame*>(results));
        QVERIFY(PrintEnabled(results));
    }

    // A sheet that cannot be written there: one message box says so and why, and nothing is
    // written.
    void saveSheetFails()
    {
        FrmResults* results = ReachResults();
        QVERIFY(results);
        QTemporaryDir dir;
        // A folder the user may not write into; root may write anywhere but in /sys.
        const bool root = geteuid() == 0;
        const QString path = root ? QString("/sys/tvl98-sheet.pdf") : dir.filePath("locked/sheet.pdf");
        if (!root) {
            QVERIFY(QDir(dir.path()).mkdir("locked"));
            QVERIFY(QFile::setPermissions(dir.filePath("locked"), QFile::ReadOwner | QFile::ExeOwner));
        }
        guard->Expect("Save Sheet As PDF");
        MenuItem(results, "mnuSaveSheet")->trigger();
        QFileDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())));
        guard->Expect("TVL98");
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(name);
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
        QMessageBox* box = nullptr;
        QTRY_VERIFY((box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())));
        QCOMPARE(box->objectName(), QString("msgCantSave"));
        QCOMPARE(box->windowTitle(), QString("TVL98"));
        QVERIFY2(box->text().startsWith("The sheet can't be saved: cannot write " + path + ": ") && !box->text().contains('\n'),
                 qPrintable(box->text()));
        QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(!QFile::exists(path));
        QFile::setPermissions(dir.filePath("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(Shown(), static_cast<Frame*>(results));
    }

    // A job the queue does not take, or no printer at all: the user is told, and nothing
    // else happens.
    void cantPrint_data()
    {
        QTest::addColumn<bool>("standIn");
        QTest::newRow("job refused") << true;
        QTest::newRow("no print server") << false;
    }
    void cantPrint()
    {
        QFETCH(bool, standIn);
        StandInPrinter printer(false);
        if (standIn)
            SetPrintSubmitter(printer.Submitter());
        else
            QVERIFY(PrintLibrary());   // the message must come from the print system, not a missing library
        qputenv("CUPS_SERVER", "/nonexistent/cups.sock");   // the printing library finds no server
        qunsetenv("PRINTER");
        qunsetenv("LPDEST");
        FrmResults* results = ReachResults();
        QVERIFY(results);
        const QStringList before = ValueTexts(results);
        guard->Expect("TVL98");
        ClickButton(results, "Print");
        ExpectCantPrint();
        SettleJob();
        QCOMPARE(printer.calls(), standIn ? 1 : 0);
        QCOMPARE(Shown(), static_cast<Frame*>(results));
        QCOMPARE(ValueTexts(results), before);
        QVERIFY(PrintEnabled(results));
        QCOMPARE(program->exits(), 0);
    }

    // While the job is submitted the window answers, shows a busy cursor, and offers no
    // second Print; afterwards everything is as before.
    void oneJobAtATime()
    {
        StandInPrinter printer(true, true);
        SetPrintSubmitter(printer.Submitter());
        FrmResults* results = PrintResults();
        QVERIFY(results);
        QTRY_COMPARE(printer.calls(), 1);
        QVERIFY(PrintJob::Running());
        QVERIFY(Busy());
        QVERIFY(PrintDisabled(results));
        // Print cannot start a second job, whichever way it arrives.
        ClickButton(results, "Print");
        MenuItem(results, "mnuPrint")->trigger();
        results->ToolbarButtonClick("Print");
        // The window answers: its menu opens and closes.
        RightPress(results->lblTIG(), QPoint(2, 2));
        QCOMPARE(OpenPopup(), static_cast<QWidget*>(results->controlMenu()));
        CloseMenus();
        QCOMPARE(printer.calls(), 1);
        printer.Release();
        SettleJob();
        QCOMPARE(printer.calls(), 1);
        QVERIFY(PrintEnabled(results));
        QVERIFY(!QApplication::activeModalWidget());
    }

    // A print system that does not answer: the message comes once the wait limit has
    // passed, and the answer that comes later is dropped without harm.
    void noAnswerInTime()
    {
        StandInPrinter printer(true, true);
        SetPrintSubmitter(printer.Submitter());
        SetPrintWaitLimit(400);
        guard->Expect("TVL98");
        QElapsedTimer waited;
        FrmResults* results = PrintResults(&waited);
        QVERIFY(results);
        QTRY_COMPARE(printer.calls(), 1);
        // The print system is given less time than the window waits, so that no answer of
        // "printed" can come after the window has said that the form can't be printed.
        QVERIFY2(printer.timeoutMs() > 0 && printer.timeoutMs() < 400, qPrintable(QString::number(printer.timeoutMs())));
        QVERIFY(Busy());
        ExpectCantPrint();
        QVERIFY2(waited.elapsed() >= 400 && waited.elapsed() < 4000, qPrintable(QString::number(waited.elapsed())));
        QVERIFY(!PrintJob::Running());
        QVERIFY(!Busy());
        QVERIFY(PrintEnabled(results));
        // The late answer ("printed") changes nothing.
        printer.Release();
        QTRY_VERIFY(printer.answered());
        QTest::qWait(50);   // lets a wrongly delivered answer arrive, if one were sent
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(PrintEnabled(results));
        QVERIFY(!Busy());
    }

    // The program quits while a job waits: the job ends without a word, and the answer that
    // comes later, "can't be printed" here, is dropped. The program waits for the worker, but
    // only so long.
    void quitWhileAJobWaits()
    {
        StandInPrinter printer(false, true);
        SetPrintSubmitter(printer.Submitter());
        FrmResults* results = PrintResults();
        QVERIFY(results);
        QTRY_COMPARE(printer.calls(), 1);
        RunEventLoopToItsEnd();
        QVERIFY(!PrintJob::Running());
        QVERIFY(!Busy());
        QElapsedTimer waited;
        waited.start();
        QVERIFY(!EndPrintWorkers(300));   // the stand-in still holds its worker
        QVERIFY2(waited.elapsed() >= 290 && waited.elapsed() < 2000, qPrintable(QString::number(waited.elapsed())));
        printer.Release();
        QVERIFY(EndPrintWorkers(5000));
        QVERIFY(printer.answered());
        QTest::qWait(50);   // lets a wrongly delivered answer arrive, if one were sent
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The program itself quits while a job waits: it gives the worker a moment, then ends,
    // and its exit-time clean-up never runs while the worker may still be inside the print
    // system.
    void programQuitsWhileAJobWaits_data()
    {
        QTest::addColumn<int>("holdMs");      // how long the print system holds the worker; -1: for ever
        QTest::addColumn<QByteArray>("out");  // what the program says of the worker and its clean-up
        // Everything the worker holds is gone before the program tears down its libraries.
        QTest::newRow("the worker ends soon") << 300 << QByteArray("worker ended\nsubmitter gone\nteardown\n");
        QTest::newRow("the worker never ends") << -1 << QByteArray();
    }
    void programQuitsWhileAJobWaits()
    {
        QFETCH(int, holdMs);
        QFETCH(QByteArray, out);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TVL98_TEST_WORKER_MS", QString::number(holdMs));
        QElapsedTimer ran;
        ran.start();
        const CliRun run = RunProgram(QStringLiteral(TVL98_QUITTING_PROGRAM), {}, environment, 20000);
        QVERIFY2(run.finished, "it did not end by itself");
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, out);
        QVERIFY2(ran.elapsed() < 10000, qPrintable(QString::number(ran.elapsed())));
    }

    // Previous while a job runs discards the frame; the frame made anew keeps Print
    // disabled until the job ends and tells its failure.
    void previousWhilePrinting()
    {
        StandInPrinter printer(false, true);
        SetPrintSubmitter(printer.Submitter());
        FrmResults* results = PrintResults();
        QVERIFY(results);
        QTRY_COMPARE(printer.calls(), 1);
        ClickButton(results, "Previous");
        QCOMPARE(Shown()->objectName(), QString("frmAFSC"));
        FrmResults* fresh = Frames::Results();
        QVERIFY(fresh && fresh != results);
        QVERIFY(PrintDisabled(fresh));
        guard->Expect("TVL98");
        printer.Release();
        ExpectCantPrint();
        SettleJob();
        QVERIFY(PrintEnabled(fresh));
        ClickButton(Shown(), "Next");
        QCOMPARE(Shown(), static_cast<Frame*>(fresh));
        QVERIFY(PrintEnabled(fresh));
    }
};

QTEST_MAIN(TestPrintFrame)
#include "tst_printframe.moc"
