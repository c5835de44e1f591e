// Twips conversion and the centring arithmetic.
#include "shell/centering.h"
#include "shell/twips.h"

#include <QTest>

// Checks the shell's layout arithmetic with plain numbers, without opening a window. The slots
// ending in _data fill a table, and Qt Test runs the slot of the same base name once for each row.
// The cases cover conversion between twips and pixels, rounding of halves to the even neighbour,
// and two ways of centring: one gives whole twips, the other keeps halves.
class TestLayoutMath : public QObject {
    Q_OBJECT
private slots:
    void twipsToPixels_data()
    {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<double>("twips");
        QTest::addColumn<double>("pixels");
        QTest::newRow("96 dpi: 15 twips a pixel") << 96.0 << 15.0 << 1.0;
        QTest::newRow("96 dpi: main window width") << 96.0 << 8295.0 << 553.0;
        // 8295 * 120 / 1440 = 691.25: the conversion has to keep the fraction, or the way back to
        // 8295 would fail.
        QTest::newRow("120 dpi: 12 twips a pixel") << 120.0 << 8295.0 << 691.25;
        QTest::newRow("192 dpi: 7.5 twips a pixel") << 192.0 << 6150.0 << 820.0;
        QTest::newRow("one inch at 120 dpi") << 120.0 << 1440.0 << 120.0;
    }
    void twipsToPixels()
    {
        QFETCH(double, dpi);
        QFETCH(double, twips);
        QFETCH(double, pixels);
        QCOMPARE(TwipsToPixels(twips, dpi), pixels);
        QCOMPARE(PixelsToTwips(pixels, dpi), twips);
    }

    // The proportions of a window stay the same at every DPI.
    void proportionsKept()
    {
        // Holds only while neither side is rounded: at 120 dpi the sides are 691.25 and 461.25,
        // and cutting both to whole pixels would change the ratio.
        for (double dpi : {96.0, 120.0, 192.0}) {
            const double w = TwipsToPixels(8295, dpi);
            const double h = TwipsToPixels(5535, dpi);
            QCOMPARE(w / h, 8295.0 / 5535.0);
        }
    }

    void roundHalfEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("rounded");
        QTest::newRow("924.5") << 924.5 << 924.0;
        QTest::newRow("925.5") << 925.5 << 926.0;
        // The even neighbour is chosen below zero too, so this half moves towards zero, while
        // 925.5 moves away from it.
        QTest::newRow("-1462.5") << -1462.5 << -1462.0;
        QTest::newRow("4000.5") << 4000.5 << 4000.0;
        QTest::newRow("4001.5") << 4001.5 << 4002.0;
        QTest::newRow("just above a half") << 924.5000001 << 925.0;
    }
    void roundHalfEven()
    {
        QFETCH(double, value);
        QFETCH(double, rounded);
        QCOMPARE(RoundHalfEven(value), rounded);
    }

    void centerInClient_data()
    {
        QTest::addColumn<double>("innerWidth");
        QTest::addColumn<double>("innerHeight");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        // The welcome frame is 6150 x 2925.
        QTest::newRow("8001 wide: 925.5 goes to 926") << 8001.0 << 4000.0 << 926.0 << 538.0;
        QTest::newRow("7999 wide: 924.5 goes to 924") << 7999.0 << 4000.0 << 924.0 << 538.0;
        QTest::newRow("4000.5 high counts as 4000") << 8001.0 << 4000.5 << 926.0 << 538.0;
        // The height is rounded before centring: 4001.5 becomes 4002, then (4002 - 2925) / 2 =
        // 538.5 goes to the even 538.
        QTest::newRow("4001.5 high counts as 4002") << 8001.0 << 4001.5 << 926.0 << 538.0;
        // An empty client area gives a negative origin, not one clamped to zero: -2925 / 2 =
        // -1462.5, which goes to -1462.
        QTest::newRow("0 x 0") << 0.0 << 0.0 << -3075.0 << -1462.0;
        QTest::newRow("smaller than the frame") << 3000.0 << 1000.0 << -1575.0 << -962.0;
    }
    void centerInClient()
    {
        QFETCH(double, innerWidth);
        QFETCH(double, innerHeight);
        QFETCH(double, left);
        QFETCH(double, top);
        const QPointF origin = CenterInClientOrigin(innerWidth, innerHeight, 6150, 2925);
        QCOMPARE(origin.x(), left);
        QCOMPARE(origin.y(), top);
    }

    // Content areas keep their halves: nothing is rounded by the program.
    void centredOriginKeepsHalves()
    {
        const QPointF origin = CentredOrigin(8115, 5115, 8055, 4575);
        QCOMPARE(origin.x(), 30.0);
        QCOMPARE(origin.y(), 270.0);
        // Odd differences leave halves: (8116 - 8055) / 2 = 30.5 and (4576 - 4575) / 2 = 0.5.
        const QPointF odd = CentredOrigin(8116, 4576, 8055, 4575);
        QCOMPARE(odd.x(), 30.5);
        QCOMPARE(odd.y(), 0.5);
        QCOMPARE(CentredOrigin(0, 0, 8190, 4575).x(), -4095.0);
    }
};

// No application object is created, which is enough for slots that only calculate.
QTEST_APPLESS_MAIN(TestLayoutMath)
#include "tst_layoutmath.moc"
