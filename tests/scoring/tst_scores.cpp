#include "factors/pointstext.h"
#include "scoring/cutofftext.h"
#include "scoring/scores.h"

#include <QRegularExpression>
#include <QtTest>

#include <cfloat>
#include <cmath>
#include <limits>

using CutOffTexts = std::array<QString, 3>;
Q_DECLARE_METATYPE(CutOffTexts)

class TestScores : public QObject {
    Q_OBJECT

private slots:
    void cutOffText_data();
    void cutOffText();
    void cutOffTextShowsTableValuesAsListed();
    void chosenCutOff_data();
    void chosenCutOff();
    void computeResults_data();
    void computeResults();
    void hugeOwnCutOffGivesSaneTexts_data();
    void hugeOwnCutOffGivesSaneTexts();
};

void TestScores::cutOffText_data()
{
    QTest::addColumn<float>("cutOff");
    QTest::addColumn<QString>("expected");

    QTest::newRow("whole") << 377.0f << "377";
    QTest::newRow("one decimal") << 356.6f << "356.6";
    QTest::newRow("two decimals") << 317.27f << "317.27";
    QTest::newRow("held below") << 214.15f << "214.15";
    QTest::newRow("held above") << 400.22f << "400.22";
    QTest::newRow("368.45") << 368.45f << "368.45";
    QTest::newRow("358.3") << 358.3f << "358.3";
    QTest::newRow("no cut-off") << 0.0f << "0";
    QTest::newRow("negative zero") << -0.0f << "0";
    QTest::newRow("negative") << -356.6f << "-356.6";
    QTest::newRow("seven digits") << 99999.99f << "99999.99";
    QTest::newRow("seven whole digits") << 1234567.0f << "1234567";
    QTest::newRow("eight whole digits rounded") << 12345678.0f << "12345680";
    QTest::newRow("below one") << 0.1f << "0.1";
    QTest::newRow("tiny, no exponent") << 1e-10f << "0.0000000001";
    QTest::newRow("smallest float") << std::numeric_limits<float>::denorm_min()
                                    << "0." + QString(44, '0') + "1401298";
    QTest::newRow("largest float, no exponent") << FLT_MAX << "3402823" + QString(32, '0');
    QTest::newRow("infinity as largest") << std::numeric_limits<float>::infinity()
                                         << "3402823" + QString(32, '0');
    QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << "0";
}

void TestScores::cutOffText()
{
    QFETCH(float, cutOff);
    QFETCH(QString, expected);
    QCOMPARE(CutOffText(cutOff), expected);
}

void TestScores::cutOffTextShowsTableValuesAsListed()
{
    // Every cut-off with up to two decimals below 1000, stored as a float, shows
    // as its decimal value and reads back as that value.
    for (int hundredths = 0; hundredths < 100000; ++hundredths) {
        const float cutOff = float(hundredths) / 100.0f;
        QString listed = QString::number(hundredths / 100);
        const int cents = hundredths % 100;
        if (cents != 0) {
            listed += QLatin1Char('.') + QString::number(cents).rightJustified(2, QLatin1Char('0'));
            if (listed.endsWith(QLatin1Char('0')))
                listed.chop(1);
        }
        const QString shown = CutOffText(cutOff);
        if (shown != listed)
            QFAIL(qPrintable(QStringLiteral("%1 shows as %2").arg(listed, shown)));
        QCOMPARE(TextToNumber(shown), hundredths / 100.0);
    }
}

void TestScores::chosenCutOff_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<CutOffTexts>("texts");
    QTest::addColumn<double>("expected");

    const CutOffTexts table{"377", "356.6", "0"};
    QTest::newRow("1997 box") << 0 << table << 377.0;
    QTest::newRow("1996 box") << 1 << table << 356.6;
    QTest::newRow("own box at 0") << 2 << table << 0.0;
    QTest::newRow("own box emptied") << 2 << CutOffTexts{"377", "356.6", ""} << 0.0;
    QTest::newRow("own box with letters") << 2 << CutOffTexts{"377", "356.6", "350abc"} << 350.0;
    QTest::newRow("own box not a number") << 2 << CutOffTexts{"377", "356.6", "abc350"} << 0.0;
    QTest::newRow("own box with decimals") << 2 << CutOffTexts{"377", "356.6", " 317.27"} << 317.27;
    QTest::newRow("no cut-off in the table") << 0 << CutOffTexts{"0", "356.6", "300"} << 0.0;
    QTest::newRow("index below") << -1 << table << 0.0;
    QTest::newRow("index above") << 3 << table << 0.0;
}

void TestScores::chosenCutOff()
{
    QFETCH(int, index);
    QFETCH(CutOffTexts, texts);
    QFETCH(double, expected);
    QCOMPARE(ChosenCutOff(index, texts), expected);
}

void TestScores::computeResults_data()
{
    QTest::addColumn<QString>("tig");
    QTest::addColumn<QString>("tis");
    QTest::addColumn<QString>("epr");
    QTest::addColumn<QString>("medal");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<CutOffTexts>("cutOffs");
    QTest::addColumn<QString>("shownTig");
    QTest::addColumn<QString>("shownTis");
    QTest::addColumn<QString>("shownEpr");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("needed");

    QTest::newRow("worked example")
        << "45.50" << "30.17" << "135.00" << "7" << 0 << CutOffTexts{CutOffText(317.27f), "300", "0"}
        << "45.50" << "30.17" << "135.00" << "217.67" << "49.80";
    QTest::newRow("total equals cut-off")
        << "40.00" << "20.00" << "135.00" << "5" << 2 << CutOffTexts{"377", "356.6", "200"}
        << "40.00" << "20.00" << "135.00" << "200.00" << ".00";
    QTest::newRow("total above cut-off")
        << "45.00" << "25.00" << "135.00" << "5" << 2 << CutOffTexts{"377", "356.6", "200"}
        << "45.00" << "25.00" << "135.00" << "210.00" << "-5.00";
    QTest::newRow("1996 box chosen")
        << "45.00" << "25.00" << "135.00" << "5" << 1 << CutOffTexts{"377", "356.6", "200"}
        << "45.00" << "25.00" << "135.00" << "210.00" << "73.30";
    // Start-up points, no EPR rated, no medal: EPR "0" becomes .00, medal "0" stays.
    QTest::newRow("own cut-off 0")
        << "10.50" << "4.00" << "0" << "0" << 2 << CutOffTexts{"377", "356.6", "0"}
        << "10.50" << "4.00" << ".00" << "14.50" << "-7.25";
    QTest::newRow("own cut-off emptied")
        << "10.50" << "4.00" << "0" << "0" << 2 << CutOffTexts{"377", "356.6", ""}
        << "10.50" << "4.00" << ".00" << "14.50" << "-7.25";
    QTest::newRow("own cut-off 350abc")
        << "10.50" << "4.00" << "0" << "0" << 2 << CutOffTexts{"377", "356.6", "350abc"}
        << "10.50" << "4.00" << ".00" << "14.50" << "167.75";
    QTest::newRow("score needed above 100")
        << "-37.50" << "-12.50" << "27.00" << "0" << 0 << CutOffTexts{"377", "356.6", "0"}
        << "-37.50" << "-12.50" << "27.00" << "-23.00" << "200.00";
    // The sum is built medal + EPR + TIG + TIS: at 1e16 the two single points
    // are each lost, where adding them first would keep them.
    QTest::newRow("order of the additions")
        << "1" << "0" << "1" << "10000000000000000" << 2 << CutOffTexts{"0", "0", "0"}
        << "1.00" << ".00" << "1.00" << "10000000000000000.00" << "-5000000000000000.00";
}

void TestScores::computeResults()
{
    QFETCH(QString, tig);
    QFETCH(QString, tis);
    QFETCH(QString, epr);
    QFETCH(QString, medal);
    QFETCH(int, chosen);
    QFETCH(CutOffTexts, cutOffs);
    QFETCH(QString, shownTig);
    QFETCH(QString, shownTis);
    QFETCH(QString, shownEpr);
    QFETCH(QString, total);
    QFETCH(QString, needed);

    const ResultTexts results = ComputeResults(FactorTexts{tig, tis, epr, medal},
                                               ChosenCutOff(chosen, cutOffs));
    QCOMPARE(results.tig, shownTig);
    QCOMPARE(results.tis, shownTis);
    QCOMPARE(results.epr, shownEpr);
    QCOMPARE(results.medal, medal);
    QCOMPARE(results.total, total);
    QCOMPARE(results.pfe, needed);
    QCOMPARE(results.skt, needed);
}

void TestScores::hugeOwnCutOffGivesSaneTexts_data()
{
    QTest::addColumn<QString>("ownCutOff");
    QTest::addColumn<double>("needed");

    QTest::newRow("400 nines") << QString(400, '9') << DBL_MAX / 2;
    QTest::newRow("minus 400 nines") << "-" + QString(400, '9') << -DBL_MAX / 2;
}

void TestScores::hugeOwnCutOffGivesSaneTexts()
{
    QFETCH(QString, ownCutOff);
    QFETCH(double, needed);
    const double cutOff = ChosenCutOff(2, CutOffTexts{"377", "356.6", ownCutOff});
    QVERIFY(std::isfinite(cutOff));
    const ResultTexts results = ComputeResults(FactorTexts{"45.50", "30.17", "135.00", "7"}, cutOff);
    QCOMPARE(results.total, QStringLiteral("217.67"));
    const QRegularExpression pattern(QStringLiteral("^-?[0-9]*\\.[0-9][0-9]$"));
    QVERIFY2(pattern.match(results.pfe).hasMatch(), qPrintable(results.pfe));
    QCOMPARE(results.skt, results.pfe);
    // The 217.67 vanish next to the cut-off: half of the largest double remains,
    // written with every digit.
    QCOMPARE(TextToNumber(results.pfe), needed);
}

QTEST_APPLESS_MAIN(TestScores)
#include "tst_scores.moc"
