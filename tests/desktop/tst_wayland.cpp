// The program on a Wayland desktop (a headless weston, run by wayland.sh), where Qt draws the
// windows' title bars and borders itself: the information dialog shows every control whole
// inside its border, the portrait among them.
#include "framefixture.h"
#include "testsupport.h"

#include "shell/frames.h"
#include "shell/frmtvlinfo.h"
#include "shell/mdifrmwaps.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>

// Starts the program on Qt's wayland platform, opens the information dialog with a button click
// and checks that five named controls lie within the dialog's inner rectangle. The program started
// in initTestCase is shared state: if that step fails, Qt Test does not run the test method.
class TestWayland : public QObject, ProgramPastWelcome {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        InitTestEnvironment();
        QCOMPARE(QGuiApplication::platformName(), QString("wayland"));
        QVERIFY(Start());
        QVERIFY(QTest::qWaitForWindowExposed(program->main(), 20000));
    }
    void cleanupTestCase() { QVERIFY(Stop()); }

    void informationDialogWhole()
    {
        guard->Expect("Information on TVL98");
        ClickButton(Shown(), "Info");
        FrmTVLInfo* info = Frames::TVLInfo();
        QVERIFY(QTest::qWaitForWindowExposed(info, 20000));
        // Qt's width and height leave the border out, so these margins are only logged and play no
        // part in the check.
        const QMargins border = info->windowHandle()->frameMargins();
        qInfo("information dialog: inner %dx%d, border l%d t%d r%d b%d", info->width(), info->height(), border.left(),
              border.top(), border.right(), border.bottom());
        // Gathers the controls that are cut off, so that one failure names them together.
        QStringList cut;
        for (const char* name : {"cmdOK", "Picture1", "txtInfo", "Label1", "Label2"}) {
            auto* control = info->findChild<QWidget*>(name);
            QVERIFY2(control, name);
            // Both rectangles are in the dialog's coordinates only for its direct children. In a
            // dialog 400 wide, a control at x 350 and 60 wide ends at 410 and is listed.
            if (!info->rect().contains(control->geometry()))
                cut << QStringLiteral("%1 (%2,%3 %4x%5)")
                           .arg(name)
                           .arg(control->x())
                           .arg(control->y())
                           .arg(control->width())
                           .arg(control->height());
        }
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("in %1x%2: ").arg(info->width()).arg(info->height()) +
                                           cut.join("; ")));
        QTest::mouseClick(info->findChild<QWidget*>("cmdOK"), Qt::LeftButton);
        QTRY_VERIFY(!info->isVisible());
    }
};

QTEST_MAIN(TestWayland)
#include "tst_wayland.moc"
