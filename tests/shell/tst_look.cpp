// The program's style: its fonts, its standard icons, and what building the first screen loads.
#include "testsupport.h"

#include <QApplication>
#include <QImage>
#include "shell/fonts.h"
#include "shell/frames.h"
#include "shell/mdifrmwaps.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QScrollBar>

#include <QFontDatabase>
#include <QFontInfo>

#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <link.h>

namespace {
// The image format plugins mapped into this process so far.
QStringList LoadedImagePlugins()
{
    QStringList found;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            const QString path = QString::fromLocal8Bit(info->dlpi_name);
            if (path.contains("/imageformats/"))
                static_cast<QStringList*>(data)->append(path);
            return 0;
        },
        &found);
    return found;
}
} // namespace

class TestLook : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InitTestEnvironment(); }

    // Runs first: nothing in this process has drawn an image file yet. The first screen is
    // drawn from pictures made at build time; reading an image file there would load every
    // image format plugin.
    void firstScreenLoadsNoImagePlugin()
    {
        QVERIFY(LoadedImagePlugins().isEmpty());
        ModalGuard guard;
        {
            RunningProgram program;
            QVERIFY(QTest::qWaitForWindowExposed(program.main()));
            program.main()->repaint();
            QCOMPARE(LoadedImagePlugins(), QStringList());
        }
        QVERIFY(guard.Check());
    }

    // The classic faces are asked for by the installed face that stands in for them: the
    // face Qt's own substitution lands on, at the classic size and weight.
    void classicFonts_data()
    {
        QTest::addColumn<QString>("classic");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("bold");
        QTest::newRow("MS Sans Serif") << "MS Sans Serif" << 8.25 << false;
        QTest::newRow("MS Sans Serif bold") << "MS Sans Serif" << 9.75 << true;
        QTest::newRow("Small Fonts") << "Small Fonts" << 6.75 << false;
        QTest::newRow("System") << "System" << 9.75 << true;
    }
    void classicFonts()
    {
        QFETCH(QString, classic);
        QFETCH(double, points);
        QFETCH(bool, bold);
        const QFont font = ClassicFont(classic, points, bold);
        QVERIFY(QFontDatabase::hasFamily(font.family()));
        QCOMPARE(font.family(), QFont::substitutes(classic).first());   // Liberation Sans is installed
        QCOMPARE(font.pointSizeF(), points);
        QCOMPARE(font.bold(), bold);

        QFont substituted(classic);   // what Qt makes of the classic name by itself
        substituted.setPointSizeF(points);
        substituted.setBold(bold);
        const QFontInfo ours(font), qts(substituted);
        QCOMPARE(ours.family(), qts.family());
        QCOMPARE(ours.pointSizeF(), qts.pointSizeF());
        QCOMPARE(ours.bold(), qts.bold());
    }

    void unknownFaceIsKept()
    {
        QCOMPARE(ClassicFace("Courier Elite 12"), QString("Courier Elite 12"));
        QCOMPARE(ClassicFont("Courier Elite 12", 10).family(), QString("Courier Elite 12"));
    }

    // A drop-down list opens as a list of at most a dozen rows below its box, with a scroll
    // bar where it holds more entries than it shows.
    void dropDownLists_data()
    {
        QTest::addColumn<int>("frame");
        QTest::addColumn<QString>("name");
        QTest::newRow("years") << int(FrameId::TIGTIS) << "cboYear";
        QTest::newRow("ranks") << int(FrameId::TIGTIS) << "cboRank";
        QTest::newRow("EPR ratings") << int(FrameId::EPR) << "cboEPR(9)";
    }
    void dropDownLists()
    {
        QFETCH(int, frame);
        QFETCH(QString, name);
        ModalGuard guard;
        {
            RunningProgram program;
            program.PressOk();
            Frame* shown = Frames::Get(FrameId(frame));
            Frames::ShowFrame(shown);
            auto* box = shown->findChild<QComboBox*>(name);
            QVERIFY(box);
            QTRY_VERIFY(box->isVisible());
            box->showPopup();
            QAbstractItemView* view = box->view();
            QTRY_VERIFY(view->isVisible());
            const int rowHeight = view->sizeHintForRow(0);
            const int rows = std::min(box->count(), 12);
            QVERIFY2(view->viewport()->height() <= rows * rowHeight + 2,
                     qPrintable(QString("%1 high for rows of %2").arg(view->viewport()->height()).arg(rowHeight)));
            QVERIFY(view->viewport()->height() >= std::min(box->count(), box->maxVisibleItems()) * rowHeight);
            QCOMPARE(view->verticalScrollBar()->isVisible(), box->count() > box->maxVisibleItems());
            // Below the box, not laid over it.
            QVERIFY(view->window()->geometry().top() >= box->mapToGlobal(QPoint(0, box->height())).y() - 1);
            box->hidePopup();
        }
        QVERIFY(guard.Check());
    }

    void standardIconsDrawAsFusion_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("maximise") << int(QStyle::SP_TitleBarMaxButton);
        QTest::newRow("restore") << int(QStyle::SP_TitleBarNormalButton);
        QTest::newRow("close") << int(QStyle::SP_TitleBarCloseButton);
        QTest::newRow("message box warning") << int(QStyle::SP_MessageBoxWarning);
        QTest::newRow("arrow left") << int(QStyle::SP_ArrowLeft);
    }
    void standardIconsDrawAsFusion()
    {
        QFETCH(int, which);
        const auto pixmap = QStyle::StandardPixmap(which);
        std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
        const QIcon expected = fusion->standardIcon(pixmap);
        const QIcon icon = QApplication::style()->standardIcon(pixmap);

        QCOMPARE(icon.isNull(), expected.isNull());
        QCOMPARE(icon.availableSizes(), expected.availableSizes());
        for (int size : {16, 32}) {
            QCOMPARE(icon.actualSize(QSize(size, size)), expected.actualSize(QSize(size, size)));
            QCOMPARE(icon.pixmap(size).toImage(), expected.pixmap(size).toImage());
            QCOMPARE(icon.pixmap(QSize(size, size), QIcon::Disabled).toImage(),
                     expected.pixmap(QSize(size, size), QIcon::Disabled).toImage());
        }
        // A copy made before the first drawing draws the same.
        const QIcon copy = QApplication::style()->standardIcon(pixmap);
        QCOMPARE(copy.pixmap(24).toImage(), expected.pixmap(24).toImage());
    }
};

QTEST_MAIN(TestLook)
#include "tst_look.moc"
