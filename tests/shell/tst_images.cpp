// Pictures: each is drawn at the device pixels it covers, at the device pixel ratio this run
// has (the suite runs once at 1 and again with QT_SCALE_FACTOR at 1.25, 1.5 and 2). At ratio
// 1 the first screen's come drawn ahead for a 96 DPI screen, every other size is drawn from
// the SVG, and both look the same.
#include "testsupport.h"

#include "factors/frmdecorations.h"
#include "factors/frmtigtis.h"
#include "shell/frames.h"
#include "shell/frmabout.h"
#include "shell/frmtvlinfo.h"
#include "shell/images.h"
#include "shell/mdifrmwaps.h"
#include "shell/twips.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

#include <cmath>
#include <QToolBar>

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
// The SVG drawn straight at `pixels`, over a background of `ground`.
QImage Drawn(const QString& svg, QSize pixels, QColor ground = Qt::transparent)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(ground);
    QPainter painter(&image);
    QSvgRenderer(svg).render(&painter);
    return image;
}
// What a picture drawn for `logical` pixels and scaled up to `pixels` would look like.
QImage ScaledUp(const QString& svg, QSize logical, QSize pixels, QColor ground = Qt::transparent)
{
    return Drawn(svg, logical, ground).scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
// The smallest difference between `wanted` and a same-sized part of `shown` whose corner
// lies within `slack` device pixels of `corner` (edges round differently at a fractional ratio).
double BestDifference(const QImage& shown, const QImage& wanted, QPoint corner, int slack)
{
    double best = 255;
    for (int dy = -slack; dy <= slack; ++dy)
        for (int dx = -slack; dx <= slack; ++dx) {
            const QRect part(corner + QPoint(dx, dy), wanted.size());
            if (shown.rect().contains(part))
                best = std::min(best, Difference(shown.copy(part), wanted));
        }
    return best;
}
bool AtRatioOne() { return PictureRatio() == 1.0; }
} // namespace

class TestImages : public QObject {
    Q_OBJECT
    std::unique_ptr<RunningProgram> program;

    // What a control shows, grabbed at device pixels, against the SVG drawn at the device
    // pixels of `box` (the picture's place in the control's logical pixels, which the control
    // may cut) and against the same picture drawn at logical size and scaled up.
    void CheckShown(QWidget* control, const QString& svg, QRect box, QColor ground)
    {
        const qreal ratio = PictureRatio();
        const QRect visible = box.intersected(control->rect());
        const QRect part(QPoint(qRound((visible.x() - box.x()) * ratio), qRound((visible.y() - box.y()) * ratio)),
                         visible.size() * ratio);
        const QPoint corner(qRound(visible.x() * ratio), qRound(visible.y() * ratio));
        Compare(control, svg, box.size(), box.size() * ratio, part, corner, ground);
    }
    // A picture that fills the device pixels its control covers wholly, inside its border, as
    // the pictures that keep their outline at a fractional ratio do.
    void CheckShownWhole(QFrame* control, const QString& svg, QColor ground)
    {
        const qreal ratio = PictureRatio();
        QRect pixels(0, 0, int(std::floor(control->width() * ratio + 1e-6)), int(std::floor(control->height() * ratio + 1e-6)));
        if (AtRatioOne() || ratio == std::round(ratio)) {
            CheckShown(control, svg, control->contentsRect(), ground);
            return;
        }
        if (control->frameShape() == QFrame::Box) {
            const int border = std::max(1, int(std::lround(control->lineWidth() * ratio)));
            pixels.adjust(border, border, -border, -border);
        }
        Compare(control, svg, control->contentsRect().size(), pixels.size(), QRect(QPoint(0, 0), pixels.size()),
                pixels.topLeft(), ground);
    }
    void Compare(QWidget* control, const QString& svg, QSize logical, QSize pixels, QRect part, QPoint corner,
                 QColor ground)
    {
        const QImage shown = control->grab().toImage();
        QCOMPARE(shown.devicePixelRatio(), PictureRatio());
        const int slack = AtRatioOne() ? 0 : 1;
        const double sharp = BestDifference(shown, Drawn(svg, pixels, ground).copy(part), corner, slack);
        QVERIFY2(sharp < 0.5, qPrintable(QString("differs from the SVG drawn at device pixels by %1").arg(sharp)));
        if (!AtRatioOne()) {
            const QImage blurred = ScaledUp(svg, logical, pixels, ground).copy(part);
            const double scaled = BestDifference(shown, blurred, corner, slack);
            QVERIFY2(sharp < scaled / 2,
                     qPrintable(QString("sharp %1 is not clearly closer than scaled up %2").arg(sharp).arg(scaled)));
        }
    }

private slots:
    void initTestCase()
    {
        InitTestEnvironment();
        // The run has the ratio it was started for; at ratio 1 the tests below are no proof.
        QCOMPARE(PictureRatio(), qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble());
        QCOMPARE(ScreenDpi(), 96.0);
    }
    void init() { program = std::make_unique<RunningProgram>(); }
    void cleanup() { program.reset(); }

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
        if (!AtRatioOne())
            QSKIP("drawn ahead for ratio 1");
        const QString ahead = QString(":/prerendered/%1-%2x%3.argb")
                                  .arg(svg.mid(2).chopped(4))
                                  .arg(size.width())
                                  .arg(size.height());
        QVERIFY2(QFile::exists(ahead), qPrintable(ahead + " is missing: the shown size changed"));
        const QPixmap shown = SvgPixmap(svg, size);
        QCOMPARE(shown.size(), size);
        QCOMPARE(shown.devicePixelRatio(), 1.0);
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
        const QPixmap odd = SvgPixmap(":/tvl98.svg", QSize(20, 20));
        QCOMPARE(odd.deviceIndependentSize(), QSizeF(20, 20));
        QCOMPARE(odd.size(), QSize(20, 20) * PictureRatio());
        QVERIFY(qAlpha(odd.toImage().pixel(odd.width() / 2, odd.height() / 2)) > 0);
    }

    // Every picture is sized for its box times the ratio and marked with the ratio, so Qt
    // draws it 1:1 onto the device pixels.
    void picturesCarryTheRatio_data()
    {
        QTest::addColumn<QString>("svg");
        QTest::addColumn<QSize>("size");
        QTest::newRow("welcome picture") << ":/welcome-jets.svg" << FrmAbout::PictureSize();
        QTest::newRow("portrait") << ":/portrait.svg" << QSize(176, 233);
        QTest::newRow("ribbon") << ":/ribbons/ribbon07.svg" << TwipsSize(1260, 345);
        QTest::newRow("toolbar picture") << ":/toolbar/next.svg" << TwipsSize(240, 240);
    }
    void picturesCarryTheRatio()
    {
        QFETCH(QString, svg);
        QFETCH(QSize, size);
        const QPixmap picture = SvgPixmap(svg, size);
        QCOMPARE(picture.devicePixelRatio(), PictureRatio());
        QCOMPARE(picture.size(), size * PictureRatio());
        QVERIFY(Difference(picture.toImage(), Drawn(svg, picture.size())) < 0.5);
    }

    // What the controls show, grabbed at device pixels: the SVG drawn at those pixels.
    void welcomePictureIsSharp()
    {
        auto* image = program->main()->about()->findChild<QLabel*>("Image1");
        QVERIFY(image);
        QCOMPARE(image->pixmap().devicePixelRatio(), PictureRatio());
        CheckShownWhole(image, ":/welcome-jets.svg", Qt::transparent);
    }
    void portraitIsSharp()
    {
        auto* picture = Frames::TVLInfo()->findChild<QLabel*>("Picture1");
        QVERIFY(picture);
        CheckShown(picture, ":/portrait.svg", QRect(QPoint(0, 0), QSize(176, 233)), picture->palette().color(QPalette::Window));
    }
    void ribbonsAreSharp_data()
    {
        QTest::addColumn<int>("medal");
        for (int medal : {0, 9, 18})
            QTest::newRow(qPrintable(QString("ribbon %1").arg(medal))) << medal;
    }
    void ribbonsAreSharp()
    {
        QFETCH(int, medal);
        auto* ribbon = Frames::Decorations()->findChild<QLabel*>(QString("imgMedalColor(%1)").arg(medal));
        QVERIFY(ribbon);
        CheckShownWhole(ribbon, QString(":/ribbons/ribbon%1.svg").arg(medal, 2, 10, QLatin1Char('0')),
                        ribbon->palette().color(QPalette::Window));
    }
    void toolbarPicturesAreSharp_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("svg");
        QTest::newRow("Next") << "Next" << ":/toolbar/next.svg";
        QTest::newRow("Info") << "Info" << ":/toolbar/info.svg";
    }
    void toolbarPicturesAreSharp()
    {
        QFETCH(QString, key);
        QFETCH(QString, svg);
        program->PressOk();   // the first frame shown, its toolbar laid out
        QTRY_VERIFY(Frames::Exists(FrameId::TIGTIS) && Frames::TIGTIS()->isVisible());
        QToolBar* toolbar = Frames::TIGTIS()->toolbar();
        QAction* action = nullptr;
        for (QAction* candidate : toolbar->actions())
            if (candidate->data().toString() == key)
                action = candidate;
        QVERIFY(action);
        const QSize size = toolbar->iconSize();
        const QPixmap picture = action->icon().pixmap(size, PictureRatio());
        QCOMPARE(picture.devicePixelRatio(), PictureRatio());
        QCOMPARE(picture.size(), size * PictureRatio());
        QWidget* button = toolbar->widgetForAction(action);
        const QRect box(QRect(QPoint(0, 0), size).translated(button->rect().center() - QRect(QPoint(0, 0), size).center()));
        CheckShown(button, svg, box, button->palette().color(QPalette::Button));
    }

    // The program's icon (window manager, title bars) at each of its sizes.
    void programIconIsSharp()
    {
        const QIcon icon = QApplication::windowIcon();
        QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
        const qreal ratio = PictureRatio();
        for (int side : {16, 32, 48}) {
            const QPixmap picture = icon.pixmap(QSize(side, side));
            QCOMPARE(picture.devicePixelRatio(), ratio);
            QCOMPARE(picture.size(), QSize(side, side) * ratio);
            QVERIFY(Difference(picture.toImage(), Drawn(":/tvl98.svg", picture.size())) < 0.5);
        }
        // Painted into a title bar's box of 16 logical pixels on a screen of this ratio.
        QImage bar(QSize(16, 16) * ratio, QImage::Format_ARGB32_Premultiplied);
        bar.setDevicePixelRatio(ratio);
        bar.fill(Qt::transparent);
        {
            QPainter painter(&bar);
            icon.paint(&painter, QRect(0, 0, 16, 16));
        }
        const double sharp = Difference(bar, Drawn(":/tvl98.svg", bar.size()));
        QVERIFY2(sharp < 1.0, qPrintable(QString::number(sharp)));
        if (!AtRatioOne())
            QVERIFY(sharp < Difference(bar, ScaledUp(":/tvl98.svg", QSize(16, 16), bar.size())) / 2);
    }
};

QTEST_MAIN(TestImages)
#include "tst_images.moc"
