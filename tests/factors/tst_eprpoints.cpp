#include "factors/eprpoints.h"
#include "factors/pointstext.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>

namespace {

std::array<QString, 10> Boxes(const QStringList& ratings)
{
    std::array<QString, 10> boxes;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i] = int(i) < ratings.size() ? ratings[int(i)] : QStringLiteral("0");
    return boxes;
}

std::array<QString, 10> Boxes(const std::array<int, 10>& ratings)
{
    std::array<QString, 10> boxes;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i] = QString::number(ratings[i]);
    return boxes;
}

} // namespace

class TestEprPoints : public QObject {
    Q_OBJECT

private slots:
    void eprPoints_data();
    void eprPoints();
    void settingABoxBackToZeroMovesLaterWeightsUp();
    void randomRatingsMatchTheWeightedAverage();
};

void TestEprPoints::eprPoints_data()
{
    QTest::addColumn<QStringList>("ratings");
    QTest::addColumn<QString>("expected");

    QTest::newRow("none rated") << QStringList{} << "0";
    QTest::newRow("report 1 at 5") << QStringList{"5"} << "135.00";
    QTest::newRow("report 1 at 4") << QStringList{"4"} << "108.00";
    QTest::newRow("ten at 1") << QStringList(10, "1") << "27.00";
    QTest::newRow("ten at 5") << QStringList(10, "5") << "135.00";
    QTest::newRow("5, 4") << QStringList{"5", "4"} << "122.21";
    QTest::newRow("0, 4, 5") << QStringList{"0", "4", "5"} << "120.79";
    QTest::newRow("4, 5") << QStringList{"4", "5"} << "120.79";
    QTest::newRow("3, 4, 5, six 0s, 2") << QStringList{"3", "4", "5", "0", "0", "0", "0", "0", "0", "2"}
                                         << "95.29";
    QTest::newRow("report 10 alone takes 50") << QStringList{"0", "0", "0", "0", "0", "0", "0", "0", "0", "2"}
                                              << "54.00";
    QTest::newRow("5, then 2 at report 10") << QStringList{"5", "0", "0", "0", "0", "0", "0", "0", "0", "2"}
                                            << "96.63";
    // Five rated reports weigh 200 in all.  1, 1, 1, 2, 4 give 8775 / 200 =
    // 43.875 exactly, a float that lies exactly halfway: it goes away from zero.
    QTest::newRow("exact tie 43.875") << QStringList{"1", "1", "1", "2", "4"} << "43.88";
    // 1, 1, 1, 2, 5 give 9585 / 200 = 47.925, which a float holds as
    // 47.92499923..., just below the half: it goes down.
    QTest::newRow("float below the half 47.925") << QStringList{"1", "1", "1", "2", "5"} << "47.92";
    // Texts the boxes never offer: what reads as less than 1 uses no weight.
    QTest::newRow("below 1 is skipped") << QStringList{".5", "", "abc", "-3", "5"} << "135.00";
}

void TestEprPoints::eprPoints()
{
    QFETCH(QStringList, ratings);
    QFETCH(QString, expected);
    QCOMPARE(EprPointsText(Boxes(ratings)), expected);
}

void TestEprPoints::settingABoxBackToZeroMovesLaterWeightsUp()
{
    // 3, 5, 4, 2 weigh 50, 45, 40, 35; with report 1 set back to 0 the other
    // three weigh 50, 45, 40.
    QCOMPARE(EprPointsText(Boxes(QStringList{"3", "5", "4", "2"})), QStringLiteral("96.09"));
    QCOMPARE(EprPointsText(Boxes(QStringList{"0", "5", "4", "2"})), QStringLiteral("102.00"));

    // In general the text depends only on the rated reports in order: clearing
    // any box gives the same as closing the gap it leaves.
    QRandomGenerator random(36);
    for (int set = 0; set < 2000; ++set) {
        std::array<int, 10> ratings{};
        for (int& rating : ratings)
            rating = random.bounded(6);
        for (std::size_t cleared = 0; cleared < ratings.size(); ++cleared) {
            std::array<int, 10> withZero = ratings;
            withZero[cleared] = 0;
            std::array<int, 10> closed{};
            std::size_t next = 0;
            for (int rating : withZero) {
                if (rating > 0)
                    closed[next++] = rating;
            }
            QCOMPARE(EprPointsText(Boxes(withZero)), EprPointsText(Boxes(closed)));
        }
    }
}

void TestEprPoints::randomRatingsMatchTheWeightedAverage()
{
    QRandomGenerator random(1997);
    for (int set = 0; set < 5000; ++set) {
        std::array<int, 10> ratings{};
        // Mostly rated sets, with a fair share of unrated boxes.
        for (int& rating : ratings)
            rating = random.bounded(3) == 0 ? 0 : random.bounded(6);
        double weighted = 0.0;
        int weights = 0;
        int weight = 50;
        for (int rating : ratings) {
            if (rating > 0) {
                weighted += rating * weight;
                weights += weight;
                weight -= 5;
            }
        }
        const QString text = EprPointsText(Boxes(ratings));
        if (weights == 0) {
            QCOMPARE(text, QStringLiteral("0"));
            continue;
        }
        const double closedForm = 27.0 * weighted / weights;
        const double shown = TextToNumber(text);
        QVERIFY2(shown >= 27.0 && shown <= 135.0, qPrintable(text));
        QVERIFY2(std::fabs(shown - closedForm) <= 0.005 + 1e-4, qPrintable(text));
        // Away from a half-hundredth, the float arithmetic cannot tip the rounding.
        const double hundredths = closedForm * 100.0;
        if (std::fabs(hundredths - std::floor(hundredths) - 0.5) > 1e-2)
            QCOMPARE(text, FormatPoints(closedForm));
    }
}

QTEST_APPLESS_MAIN(TestEprPoints)
#include "tst_eprpoints.moc"
