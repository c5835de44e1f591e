#pragma once
// What the print tests of the results frame share: the program run to its results, the
// sheet those results give, the state of Print, and the message that printing failed.
#include "framefixture.h"

#include "scoring/frmresults.h"
#include "scoring/printjob.h"
#include "scoring/resultssheet.h"
#include "shell/frames.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QLabel>
#include "shell/messagebox.h"

#include <QMessageBox>
#include <QTimer>

struct ResultsToPrint : ProgramPastWelcome {
    // Goes forward with Next to the results, which the cut-off frame fills on the way.
    FrmResults* ReachResults()
    {
        for (int i = 0; i < 4 && Shown() && Shown()->objectName() != "frmResults"; ++i)
            ClickButton(Shown(), "Next");
        return qobject_cast<FrmResults*>(Shown());
    }

    // Goes on to the results and presses Print there; *pressed, where given, is started as
    // Print is pressed.
    FrmResults* PrintResults(QElapsedTimer* pressed = nullptr)
    {
        FrmResults* results = ReachResults();
        if (pressed)
            pressed->start();
        if (results)
            ClickButton(results, "Print");
        return results;
    }

    static QStringList ValueTexts(FrmResults* results)
    {
        QStringList texts;
        for (const char* name : {"lblCycleYear", "lblRank", "lblAFSC", "lblEPR", "lblMedal", "lblTotal", "lblTIG",
                                 "lblTIS", "lblPFE", "lblSKT"})
            texts << results->findChild<QLabel*>(name)->text();
        return texts;
    }
    static SheetTexts SheetOf(FrmResults* results)
    {
        const QStringList v = ValueTexts(results);
        const SheetTexts sheet = results->Sheet();
        return {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], sheet.cutOffChoice, sheet.cutOff};
    }

    // Print on the toolbar and in the menu, both enabled, or both disabled.
    static bool PrintEnabled(Frame* frame)
    {
        return ToolbarButton(frame, "Print")->isEnabled() && MenuItem(frame, "mnuPrint")->isEnabled();
    }
    static bool PrintDisabled(Frame* frame)
    {
        return !ToolbarButton(frame, "Print")->isEnabled() && !MenuItem(frame, "mnuPrint")->isEnabled();
    }
    static bool Busy()
    {
        return QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::BusyCursor;
    }

    // What the program's end does to a job: its event loop runs and ends, as when the user
    // closes the window; the application's aboutToQuit goes out.
    static void RunEventLoopToItsEnd()
    {
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        QCoreApplication::exec();
    }

    // The message box that printing shows when it fails, checked and closed.
    void ExpectCantPrint(int withinMs = 5000)
    {
        QMessageBox* box = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())), withinMs);
        QCOMPARE(box->windowTitle(), QString("TVL98"));
        QCOMPARE(box->text(), QString("The form can't be printed."));
        QCOMPARE(box->icon(), QMessageBox::NoIcon);
        QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        // Wide enough for its title, whole, between the title bar's buttons.
        QVERIFY2(box->width() >= WholeTitleWidth(box->windowTitle()), qPrintable(QString::number(box->width())));
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }
};
