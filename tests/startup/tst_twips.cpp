// The twips helpers never overflow: pixel values saturate, whatever the screen reports.
#include "shell/twips.h"

#include <QTest>

#include <cmath>
#include <limits>

// The rows of saturatedPixels settle rounding and bounds on plain pixel values;
// conversionsSaturate then expects the same rules once twips have been turned into pixels.
class TestTwips : public QObject {
    Q_OBJECT
private slots:
    void saturatedPixels_data()
    {
        QTest::addColumn<double>("pixels");
        QTest::addColumn<int>("expected");
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("zero") << 0.0 << 0;
        QTest::newRow("half up") << 2.5 << 3;
        QTest::newRow("half down") << -2.5 << -3;
        // This lies 0.4 above kMaxPixels - 1, so it rounds to that pixel and not to the bound.
        QTest::newRow("just inside") << double(kMaxPixels) - 0.6 << kMaxPixels - 1;
        QTest::newRow("at the bound") << double(kMaxPixels) << kMaxPixels;
        QTest::newRow("int max") << double(std::numeric_limits<int>::max()) << kMaxPixels;
        QTest::newRow("int min") << double(std::numeric_limits<int>::min()) << -kMaxPixels;
        QTest::newRow("1e300") << 1e300 << kMaxPixels;
        QTest::newRow("-1e300") << -1e300 << -kMaxPixels;
        QTest::newRow("inf") << inf << kMaxPixels;
        QTest::newRow("-inf") << -inf << -kMaxPixels;
        // NaN compares false with both bounds, so clamping by comparison cannot settle it; the
        // expected result is 0.
        QTest::newRow("nan") << std::nan("") << 0;
    }
    void saturatedPixels()
    {
        QFETCH(double, pixels);
        QFETCH(int, expected);
        QCOMPARE(SaturatedPixels(pixels), expected);
    }

    // At 96 DPI (the pinned offscreen screen) 15 twips make a pixel; huge twips saturate, and
    // offsets from the screen's ends stay in range.
    void conversionsSaturate()
    {
        // Checked first because the finite results below depend on it: 1440 twips to the inch over
        // 96 is 15, so 8295 twips give 553 pixels.
        QCOMPARE(ScreenDpi(), 96.0);
        QCOMPARE(Px(8295), 553);
        QCOMPARE(Px(1e300), kMaxPixels);
        QCOMPARE(Px(-std::numeric_limits<double>::infinity()), -kMaxPixels);
        QCOMPARE(Px(std::nan("")), 0);
        QCOMPARE(TwipsSize(1e300, -1e300), QSize(kMaxPixels, -kMaxPixels));
        // The width runs from one bound to the other, so it may reach twice the limit that holds
        // for a single coordinate.
        const QRect huge = TwipsRect(-1e300, 0, 1e308, 1e308);
        QCOMPARE(huge.left(), -kMaxPixels);
        QCOMPARE(huge.width(), 2 * kMaxPixels);
        const int intMax = std::numeric_limits<int>::max();
        const int intMin = std::numeric_limits<int>::min();
        // The starting point is itself outside the bounds, so a plain int addition could overflow
        // before any clamp.
        QCOMPARE(OffsetBy(QPoint(intMax, intMin), 1e300, -1e300), QPoint(kMaxPixels, -kMaxPixels));
        QCOMPARE(OffsetBy(QPoint(100, 200), 150, -300), QPoint(110, 180));
        QCOMPARE(OffsetBy(QPoint(0, 0), 7.5, -7.5), QPoint(1, -1));   // Px first, halves away from zero
    }
};

QTEST_MAIN(TestTwips)
#include "tst_twips.moc"
