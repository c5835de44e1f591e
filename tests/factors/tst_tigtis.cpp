/*
 * Checks TigPoints() and TisPoints() against literal expected texts, against a second computation
 * kept here, and against relations between neighbouring inputs, such as the next year or the month
 * before. The second computation counts whole months in CycleSpan(), which ClosedFormTig() and
 * ClosedFormTis() turn into points. Many comparisons go through FormatPoints(), so they are made
 * on the text with two decimals and not on the raw float. SaturateToInt16() is tested by itself at
 * both ends of its range.
 */
#include "factors/pointstext.h"
#include "factors/tigtis.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>

// Lets a CalendarDate be a column of the data tables and be fetched by the tests; the macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(CalendarDate)

namespace {

CalendarDate Date(int year, int month, int day)
{
    // The casts narrow to 16 bits, so only values from -32768 to 32767 arrive unchanged;
    // hostileDatesStayFinite() uses both ends. Nothing checks that the day exists in the month.
    return CalendarDate{std::int16_t(year), std::int16_t(month), std::int16_t(day)};
}

QString Tig(const QString& rank, int year, CalendarDate date)
{
    return FormatPoints(TigPoints(rank, QString::number(year), date));
}

QString Tis(const QString& rank, int year, CalendarDate date)
{
    return FormatPoints(TisPoints(rank, QString::number(year), date));
}

// The points from the whole months between the first of the date's month and the
// first of the cycle's last month, split into whole years and 0-11 months.
struct Span {
    // Negative for a date after the cycle's last month, while months stays within 0-11.
    int years;
    int months;
};

// The cycle ends in the year after yearTestingIn, in August for "SSgt" and in July otherwise.
// Example: "SSgt", 1998 and December 1997 give 12 * 2 + (8 - 12) = 20 months, so 1 year and 8
// months.
Span CycleSpan(const QString& rank, int yearTestingIn, CalendarDate date)
{
    const int cycleMonth = rank == QLatin1String("SSgt") ? 8 : 7;
    const int total = 12 * (yearTestingIn + 1 - date.year) + (cycleMonth - date.month);
    // C++ remainders take the sign of the dividend, hence the second step. "SSgt", 1990 and
    // December 1997 give a total of -76: the remainder -4 becomes 8 months, and (-76 - 8) / 12 is
    // exactly -7 years.
    const int months = ((total % 12) + 12) % 12;
    return Span{(total - months) / 12, months};
}

// Six points a year for at most 10 years, half a point a month, and half a point from the 15th on.
// One year, 8 months and day 21 give 6 + 4 + 0.5 = 10.50. The outer limit is needed too, since
// months and credit would lift a full 10 years above 60.
double ClosedFormTig(const QString& rank, int year, CalendarDate date)
{
    const Span span = CycleSpan(rank, year, date);
    const double credit = date.day > 14 ? 0.5 : 0.0;
    return std::min(60.0, 6.0 * std::min(span.years, 10) + span.months / 2.0 + credit);
}

// Two points a year for at most 20 years and a sixth a month. The day credit runs the other way
// from TIG: it is given up to the 16th, where 31 - 16 = 15 is still above 14, so day 21 gets none
// and 1 year 8 months gives 2 + 1.33 = 3.33.
double ClosedFormTis(const QString& rank, int year, CalendarDate date)
{
    const Span span = CycleSpan(rank, year, date);
    const double credit = 31 - date.day > 14 ? 1.0 / 6.0 : 0.0;
    return std::min(40.0, 2.0 * std::min(span.years, 20) + span.months / 6.0 + credit);
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data is not a test itself but fills
// the rows with which the slot of the same name is run, once for each row.
class TestTigTis : public QObject {
    Q_OBJECT

private slots:
    void workedValues_data();
    void workedValues();
    void dayCreditEdges_data();
    void dayCreditEdges();
    void agreesWithTheClosedFormOverTheCalendar();
    void onlySsgtMovesTheCycle();
    void yearStepChangesPointsBelowTheCaps_data();
    void yearStepChangesPointsBelowTheCaps();
    void calendarEnds_data();
    void calendarEnds();
    void hostileYearTexts_data();
    void hostileYearTexts();
    void hostileDatesStayFinite();
    void saturateToInt16_data();
    void saturateToInt16();
};

void TestTigTis::workedValues_data()
{
    QTest::addColumn<QString>("rank");
    QTest::addColumn<int>("year");
    QTest::addColumn<CalendarDate>("date");
    QTest::addColumn<QString>("tig");
    QTest::addColumn<QString>("tis");

    QTest::newRow("start-up dates") << "SSgt" << 1998 << Date(1997, 12, 21) << "10.50" << "3.33";
    QTest::newRow("no rank yet") << "" << 1998 << Date(1997, 12, 21) << "10.00" << "3.17";
    QTest::newRow("TSgt March 1995") << "TSgt" << 1997 << Date(1995, 3, 20) << "20.50" << "6.67";
    QTest::newRow("TSgt March 1990") << "TSgt" << 1997 << Date(1990, 3, 15) << "50.50" << "16.83";
    QTest::newRow("month after cycle") << "SSgt" << 1997 << Date(1996, 9, 1) << "11.50" << "4.00";
    QTest::newRow("cycle month, 1st") << "SSgt" << 1997 << Date(1997, 8, 1) << "6.00" << "2.17";
    QTest::newRow("cycle month, 31st") << "SSgt" << 1997 << Date(1997, 8, 31) << "6.50" << "2.00";
    // 235 months are 19 years and 7 months: past the 10 years of TIG, but for TIS 38 + 7/6 + 1/6 =
    // 39.33, just short of 40.
    QTest::newRow("TIG cap, TIS below") << "SSgt" << 1998 << Date(1980, 1, 1) << "60.00" << "39.33";
    QTest::newRow("both caps") << "SSgt" << 1998 << Date(1970, 1, 1) << "60.00" << "40.00";
    QTest::newRow("after the cycle") << "SSgt" << 1990 << Date(1997, 12, 21) << "-37.50" << "-12.67";
    QTest::newRow("last cycle month") << "SSgt" << 1997 << Date(1998, 8, 15) << ".50" << ".17";
    // One month past the end is -1 year and 11 months, and the parts cancel: -6 + 5.5 + 0.5 for
    // TIG, -2 + 11/6 + 1/6 for TIS. The text must be ".00", without a minus sign.
    QTest::newRow("just after the cycle") << "SSgt" << 1997 << Date(1998, 9, 15) << ".00" << ".00";
}

void TestTigTis::workedValues()
{
    QFETCH(QString, rank);
    QFETCH(int, year);
    QFETCH(CalendarDate, date);
    QFETCH(QString, tig);
    QFETCH(QString, tis);
    QCOMPARE(Tig(rank, year, date), tig);
    QCOMPARE(Tis(rank, year, date), tis);
}

void TestTigTis::dayCreditEdges_data()
{
    QTest::addColumn<CalendarDate>("date");
    QTest::addColumn<QString>("tig");
    QTest::addColumn<QString>("tis");

    // "TSgt" testing in 1997: the cycle ends in July 1998.
    QTest::newRow("TIG 14th, no credit") << Date(1995, 3, 14) << "20.00" << "6.83";
    QTest::newRow("TIG 15th, half point") << Date(1995, 3, 15) << "20.50" << "6.83";
    // March 1990 is 8 years and 4 months before the end, so TIS is 16 + 4/6 = 16.67 before the
    // credit; the 16th is the last day that adds a sixth.
    QTest::newRow("TIS 16th, sixth") << Date(1990, 3, 16) << "50.50" << "16.83";
    QTest::newRow("TIS 17th, none") << Date(1990, 3, 17) << "50.50" << "16.67";
    // Day 31 leaves no TIS credit whatever the month's length; day 1 gets it.
    QTest::newRow("31st") << Date(1990, 3, 31) << "50.50" << "16.67";
    QTest::newRow("1st") << Date(1990, 3, 1) << "50.00" << "16.83";
}

void TestTigTis::dayCreditEdges()
{
    QFETCH(CalendarDate, date);
    QFETCH(QString, tig);
    QFETCH(QString, tis);
    QCOMPARE(Tig("TSgt", 1997, date), tig);
    QCOMPARE(Tis("TSgt", 1997, date), tis);
}

void TestTigTis::agreesWithTheClosedFormOverTheCalendar()
{
    const QString ranks[] = {"SSgt", "TSgt", "MSgt", ""};
    const int yearsTestingIn[] = {1990, 1998, 2050, 2100};
    // The years lie on both sides of the cycle ends, so capped, ordinary and negative results all
    // occur. The days surround both credit limits, and 31 is used in every month, even where the
    // calendar has no such day.
    const int dateYears[] = {1900, 1950, 1985, 1990, 1996, 1997, 1998, 2000, 2099, 2100, 2101, 2200};
    const int days[] = {1, 14, 15, 16, 17, 28, 31};
    for (const QString& rank : ranks) {
        for (int year : yearsTestingIn) {
            for (int dateYear : dateYears) {
                for (int month = 1; month <= 12; ++month) {
                    for (int day : days) {
                        const CalendarDate date = Date(dateYear, month, day);
                        // Names the combination in the failure message, as the loops have no data
                        // rows to tell which one failed.
                        const QString where = QStringLiteral("%1 %2 %3-%4-%5")
                                                  .arg(rank).arg(year).arg(dateYear).arg(month).arg(day);
                        QVERIFY2(Tig(rank, year, date) == FormatPoints(ClosedFormTig(rank, year, date)),
                                 qPrintable(where));
                        QVERIFY2(Tis(rank, year, date) == FormatPoints(ClosedFormTis(rank, year, date)),
                                 qPrintable(where));
                    }
                }
            }
        }
    }
}

void TestTigTis::onlySsgtMovesTheCycle()
{
    // Every rank text other than exactly "SSgt" ends the cycle in July; "SSgt" a
    // month later, so an "SSgt" date counts as the "TSgt" date a month earlier.
    const QString julyRanks[] = {"MSgt", "", "ssgt", "SSGT", " SSgt", "SSgt "};
    for (int year : {1990, 1997, 2100}) {
        for (int dateYear : {1985, 1996, 1997, 1998}) {
            for (int month = 1; month <= 12; ++month) {
                for (int day : {1, 15, 16, 31}) {
                    const CalendarDate date = Date(dateYear, month, day);
                    const float tig = TigPoints("TSgt", QString::number(year), date);
                    const float tis = TisPoints("TSgt", QString::number(year), date);
                    for (const QString& rank : julyRanks) {
                        QCOMPARE(TigPoints(rank, QString::number(year), date), tig);
                        QCOMPARE(TisPoints(rank, QString::number(year), date), tis);
                    }
                    // January is left out because its earlier month would be month 0.
                    if (month > 1) {
                        const CalendarDate earlier = Date(dateYear, month - 1, day);
                        // August against an August end and July against a July end are the same
                        // number of months; the day is kept, so the credits agree as well.
                        QCOMPARE(Tig("SSgt", year, date), Tig("TSgt", year, earlier));
                        QCOMPARE(Tis("SSgt", year, date), Tis("TSgt", year, earlier));
                    }
                }
            }
        }
    }
}

void TestTigTis::yearStepChangesPointsBelowTheCaps_data()
{
    QTest::addColumn<QString>("rank");
    QTest::addColumn<CalendarDate>("date");
    QTest::addColumn<int>("tigUncappedUpTo");
    QTest::addColumn<int>("tisUncappedUpTo");

    // The limits are the last testing years below each cap. For this row 2006 gives 9 years 8
    // months, or 54 + 4 + 0.5 = 58.5 TIG points, and 2016 gives 19 years 8 months, or 39.33 TIS
    // points; a year later each is at its cap.
    QTest::newRow("SSgt, 21 Dec 1997") << "SSgt" << Date(1997, 12, 21) << 2006 << 2016;
    QTest::newRow("TSgt, 15 Mar 1990") << "TSgt" << Date(1990, 3, 15) << 1998 << 2008;
    QTest::newRow("MSgt, 31 Jul 2000") << "MSgt" << Date(2000, 7, 31) << 2008 << 2018;
}

void TestTigTis::yearStepChangesPointsBelowTheCaps()
{
    QFETCH(QString, rank);
    QFETCH(CalendarDate, date);
    QFETCH(int, tigUncappedUpTo);
    QFETCH(int, tisUncappedUpTo);
    const auto tig = [&](int year) { return TigPoints(rank, QString::number(year), date); };
    const auto tis = [&](int year) { return TisPoints(rank, QString::number(year), date); };

    // The last step compared ends at tigUncappedUpTo itself; one year further the cap would
    // shorten the step below 6.
    for (int year = 1990; year < tigUncappedUpTo; ++year)
        QCOMPARE(tig(year + 1) - tig(year), 6.0f);
    QVERIFY(tig(tigUncappedUpTo) < 60.0f);
    QCOMPARE(tig(tigUncappedUpTo + 1), 60.0f);
    QCOMPARE(tig(2100), 60.0f);

    // Sixths have no exact binary form, so the steps of 2 are compared with a tolerance, unlike
    // the halves of TIG.
    for (int year = 1990; year < tisUncappedUpTo; ++year)
        QVERIFY(std::fabs(tis(year + 1) - tis(year) - 2.0f) < 1e-4f);
    QVERIFY(tis(tisUncappedUpTo) < 40.0f);
    QCOMPARE(tis(tisUncappedUpTo + 1), 40.0f);
    QCOMPARE(tis(2100), 40.0f);
}

void TestTigTis::calendarEnds_data()
{
    QTest::addColumn<QString>("rank");
    QTest::addColumn<int>("year");
    QTest::addColumn<CalendarDate>("date");
    QTest::addColumn<QString>("tig");
    QTest::addColumn<QString>("tis");

    for (const char* rank : {"SSgt", "TSgt"}) {
        for (int year : {1990, 2100}) {
            QTest::addRow("%s %d, 1 Jan 1900", rank, year)
                << rank << year << Date(1900, 1, 1) << "60.00" << "40.00";
        }
    }
    // The span is -210 years and 8 months: -1260 + 4 + 0.5 = -1255.50 and -420 + 1.33 = -418.67.
    // There is no lower limit at zero.
    QTest::newRow("SSgt 1990, 31 Dec 2200") << "SSgt" << 1990 << Date(2200, 12, 31) << "-1255.50" << "-418.67";
    QTest::newRow("SSgt 2100, 31 Dec 2200") << "SSgt" << 2100 << Date(2200, 12, 31) << "-595.50" << "-198.67";
    QTest::newRow("TSgt 1990, 31 Dec 2200") << "TSgt" << 1990 << Date(2200, 12, 31) << "-1256.00" << "-418.83";
    QTest::newRow("TSgt 2100, 31 Dec 2200") << "TSgt" << 2100 << Date(2200, 12, 31) << "-596.00" << "-198.83";
}

void TestTigTis::calendarEnds()
{
    QFETCH(QString, rank);
    QFETCH(int, year);
    QFETCH(CalendarDate, date);
    QFETCH(QString, tig);
    QFETCH(QString, tis);
    const float tigPoints = TigPoints(rank, QString::number(year), date);
    const float tisPoints = TisPoints(rank, QString::number(year), date);
    QVERIFY(std::isfinite(tigPoints));
    QVERIFY(std::isfinite(tisPoints));
    QCOMPARE(FormatPoints(tigPoints), tig);
    QCOMPARE(FormatPoints(tisPoints), tis);
    // Compares the numbers as well as the texts, with a margin for the float result against the
    // double of the closed form.
    QVERIFY(std::fabs(tigPoints - ClosedFormTig(rank, year, date)) < 1e-3);
    QVERIFY(std::fabs(tisPoints - ClosedFormTis(rank, year, date)) < 1e-3);
}

void TestTigTis::hostileYearTexts_data()
{
    QTest::addColumn<QString>("yearText");
    QTest::addColumn<QString>("tig");
    QTest::addColumn<QString>("tis");

    // "SSgt" with both dates on 21 December 1997.  A text without a number is
    // the year 0.
    QTest::newRow("empty") << "" << "-11977.50" << "-3992.67";
    QTest::newRow("letters") << "abc" << "-11977.50" << "-3992.67";
    QTest::newRow("year then words") << "  1998 (this one)" << "10.50" << "3.33";
    // Too many years to count saturate and then meet the caps ...
    QTest::newRow("400 nines") << QString(400, '9') << "60.00" << "40.00";
    // ... or, downwards, the most negative 16-bit count of points.
    QTest::newRow("minus 400 nines") << "-" + QString(400, '9') << "-32763.50" << "-32766.67";
    // A fractional year count is stored rounded to the nearest whole, ties to even:
    // 1998.5 + 1 - 1998 = 1.5 years becomes 2.
    QTest::newRow("fractional year") << "1998.5" << "16.50" << "5.33";
}

void TestTigTis::hostileYearTexts()
{
    QFETCH(QString, yearText);
    QFETCH(QString, tig);
    QFETCH(QString, tis);
    const float tigPoints = TigPoints("SSgt", yearText, Date(1997, 12, 21));
    const float tisPoints = TisPoints("SSgt", yearText, Date(1997, 12, 21));
    QVERIFY(std::isfinite(tigPoints));
    QVERIFY(std::isfinite(tisPoints));
    QCOMPARE(FormatPoints(tigPoints), tig);
    QCOMPARE(FormatPoints(tisPoints), tis);
}

void TestTigTis::hostileDatesStayFinite()
{
    const CalendarDate dates[] = {Date(32767, 12, 31), Date(-32768, 1, 1), Date(1997, 0, 0),
                                  Date(1997, 13, 40), Date(1997, -32768, -32768),
                                  Date(1997, 32767, 32767)};
    for (const CalendarDate& date : dates) {
        for (const QString& year : {QStringLiteral("1990"), QStringLiteral("2100"), QString(400, '9')}) {
            const float tig = TigPoints("SSgt", year, date);
            const float tis = TisPoints("TSgt", year, date);
            // Only the bounds are checked, as these dates have no meaningful points. The floor of
            // -40000 leaves room below the 16-bit minimum of -32768 for what months and days add
            // or take away.
            QVERIFY(std::isfinite(tig) && tig <= 60.0f && tig > -40000.0f);
            QVERIFY(std::isfinite(tis) && tis <= 40.0f && tis > -40000.0f);
        }
    }
}

void TestTigTis::saturateToInt16_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");

    QTest::newRow("whole") << -7.0 << -7;
    QTest::newRow("tie to even down") << 2.5 << 2;
    QTest::newRow("tie to even up") << 1.5 << 2;
    QTest::newRow("nearest") << -3.6 << -4;
    QTest::newRow("top") << 32767.0 << 32767;
    // Rounding alone would give 32768, one more than 16 bits hold, so the limit must also catch
    // values that leave the range by rounding.
    QTest::newRow("just above top") << 32767.6 << 32767;
    QTest::newRow("above top") << 32768.0 << 32767;
    QTest::newRow("bottom") << -32768.0 << -32768;
    QTest::newRow("below bottom") << -32769.0 << -32768;
    QTest::newRow("DBL_MAX") << std::numeric_limits<double>::max() << 32767;
    QTest::newRow("-inf") << -std::numeric_limits<double>::infinity() << -32768;
    // NaN compares false with any limit, so it needs an outcome of its own: 0.
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 0;
}

void TestTigTis::saturateToInt16()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    QCOMPARE(int(SaturateToInt16(value)), expected);
}

// Runs the tests without an application object. The .moc file has to be included below because the
// class with Q_OBJECT is defined in this source file.
QTEST_APPLESS_MAIN(TestTigTis)
#include "tst_tigtis.moc"
