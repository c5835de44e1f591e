// The program's style: its standard icons, and what building the first screen loads.
#include "testsupport.h"

#include <QApplication>
#include <QImage>
#include "shell/mdifrmwaps.h"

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
