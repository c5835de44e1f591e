// Pictures: the first screen's come drawn ahead for a 96 DPI screen, every other size is
// drawn from the SVG, and both look the same.
#include "testsupport.h"

#include "shell/frmabout.h"
#include "shell/images.h"
#include "shell/twips.h"

#include <QFile>
#include <QImage>
#include <QTest>

namespace {
// Mean absolute difference of two pictures of one size, per channel, 0..255.
double Difference(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) +
                   std::abs(qAlpha(p) - qAlpha(q));
        }
    return sum / (4.0 * x.width() * x.height());
}
// A picture drawn ahead: raw premultiplied pixels of the given size.
QImage DrawnAhead(const QString& path, QSize size)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pixels = file.readAll();
    if (pixels.size() != size.width() * size.height() * 4)
        return {};
    return QImage(reinterpret_cast<const uchar*>(pixels.constData()), size.width(), size.height(),
                  QImage::Format_ARGB32_Premultiplied)
        .copy();
}
} // namespace

class TestImages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InitTestEnvironment(); }

    void firstScreenIsDrawnAhead_data()
    {
        QTest::addColumn<QString>("svg");
        QTest::addColumn<QSize>("size");
        QTest::newRow("welcome picture") << ":/welcome-jets.svg" << FrmAbout::PictureSize();
        for (int side : {16, 32, 48})
            QTest::newRow(qPrintable(QString("icon %1").arg(side))) << ":/tvl98.svg" << QSize(side, side);
    }
    void firstScreenIsDrawnAhead()
    {
        QFETCH(QString, svg);
        QFETCH(QSize, size);
        QCOMPARE(ScreenDpi(), 96.0);
        const QString ahead = QString(":/prerendered/%1-%2x%3.argb")
                                  .arg(svg.mid(2).chopped(4))
                                  .arg(size.width())
                                  .arg(size.height());
        QVERIFY2(QFile::exists(ahead), qPrintable(ahead + " is missing: the shown size changed"));
        const QPixmap shown = SvgPixmap(svg, size);
        QCOMPARE(shown.size(), size);
        const QImage drawn = DrawnAhead(ahead, size);
        QVERIFY(!drawn.isNull());
        QCOMPARE(shown.toImage().convertToFormat(QImage::Format_ARGB32), drawn.convertToFormat(QImage::Format_ARGB32));
    }

    // Any other size is drawn at run time, and looks like the picture drawn ahead.
    void otherSizesAreDrawnFromTheSvg()
    {
        const QSize size = FrmAbout::PictureSize();
        const QImage ahead = DrawnAhead(QString(":/prerendered/welcome-jets-%1x%2.argb").arg(size.width()).arg(size.height()), size);
        QVERIFY(!ahead.isNull());
        const QImage drawn = SvgPixmap(":/welcome-jets.svg", size + QSize(1, 1)).toImage().scaled(size);
        QVERIFY(Difference(ahead, drawn) < 12.0);
        const QImage odd = SvgPixmap(":/tvl98.svg", QSize(20, 20)).toImage();
        QCOMPARE(odd.size(), QSize(20, 20));
        QVERIFY(qAlpha(odd.pixel(10, 10)) > 0);
    }

    void iconOffersItsSizes()
    {
        const QIcon icon = SvgIcon(":/tvl98.svg", {16, 32, 48});
        QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
        QCOMPARE(icon.pixmap(32, 32).size(), QSize(32, 32));
        QVERIFY(!icon.isNull());
    }
};

QTEST_MAIN(TestImages)
#include "tst_images.moc"
