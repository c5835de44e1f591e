// With a window manager's frame, the top-level windows keep their outer size and are
// centred by it. Runs on an offscreen screen whose windows have frames.
#include "testsupport.h"

#include "shell/frames.h"
#include "shell/frmtvlinfo.h"
#include "shell/mdifrmwaps.h"
#include "shell/twips.h"

#include <QGuiApplication>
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
        QTRY_COMPARE(main->frameGeometry().size(), TwipsSize(8295, 5535));
        QTRY_COMPARE(main->frameGeometry().topLeft(), Centred(TwipsSize(8295, 5535)));

        program.PressOk();
        Frames::ShowInfo();
        FrmTVLInfo* info = Frames::TVLInfo();
        QTRY_VERIFY(info->isVisible());
        QTRY_COMPARE(info->frameGeometry().size(), TwipsSize(6570, 3480));
        QTRY_COMPARE(info->frameGeometry().topLeft(), Centred(TwipsSize(6570, 3480)));
        info->hide();
        QVERIFY(guard.Check());
    }
};

QTEST_MAIN(TestOuterSize)
#include "tst_outersize.moc"
