// With a window manager's frame, the top-level windows keep their outer size and are
// centred by it. Runs on an offscreen screen whose windows have frames.
#include "testsupport.h"

#include "shell/frames.h"
#include "shell/frmtvlinfo.h"
#include "shell/mdifrmwaps.h"
#include "shell/twips.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QScreen>
#include <QTest>

class TestOuterSize : public QObject {
    Q_OBJECT
    static QPoint Centred(QSize outer)
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        return {Px((Tw(screen.width()) - Tw(outer.width())) / 2), Px((Tw(screen.height()) - Tw(outer.height())) / 2)};
    }

private slots:
    void initTestCase() { InitTestEnvironment(); }

    void mainWindowAndInformationDialog()
    {
        ModalGuard guard;
        RunningProgram program;
        MDIFrmWAPS* main = program.main();
        QVERIFY2(main->frameGeometry().size() != main->size(), "this test needs window frames");
        // 8295 wide outside; as high as the frames' client area (5115) and the status bar
        // need inside, which is more than 5535 leaves inside the frame.
        QTRY_COMPARE(main->frameGeometry().width(), Px(8295));
        QTRY_COMPARE(main->mdiArea()->viewport()->height(), Px(5115));
        QVERIFY(main->frameGeometry().height() > Px(5535));
        QTRY_COMPARE(main->frameGeometry().topLeft(), Centred(main->frameGeometry().size()));

        program.PressOk();
        Frames::ShowInfo();
        FrmTVLInfo* info = Frames::TVLInfo();
        QTRY_VERIFY(info->isVisible());
        // 6570 wide outside; inside as high as the lowest control (3375) and a margin of 240.
        QTRY_COMPARE(info->frameGeometry().width(), Px(6570));
        QTRY_COMPARE(info->height(), Px(3615));
        QTRY_COMPARE(info->frameGeometry().topLeft(), Centred(info->frameGeometry().size()));
        info->hide();
        QVERIFY(guard.Check());
    }
};

QTEST_MAIN(TestOuterSize)
#include "tst_outersize.moc"
