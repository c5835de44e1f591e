/*
 * Checks the built-in cut-off table against known codes and figures, and checks the lookup that
 * turns a rank into its pair of cut-offs. One fixture table is filled once before the tests and
 * afterwards only read, so the tests do not depend on each other's results. The column helper
 * turns a column name into the matching array, which lets the tests loop over names instead of
 * repeating themselves for six members. Some tests pin exact rows, while others hold the whole
 * table to totals, ordering, range and number format, so a slip in a row that is not listed can
 * still show up.
 */
#include "data/cutofftable.h"
#include "factors/yearsandranks.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTest>

#include <cmath>
#include <vector>

namespace {

// The AFSC codes in the order the AFSC list shows them, row 1 first.
const char* const kExpectedCodes[kBuiltInCutOffRows] = {
    // rows 1-12
    "00XXX", "00XXXX", "1A0X1", "1A1X1B", "1A1X1C", "1A2X1",
    "1A3X1", "1A4X1", "1A5X1", "1C0X1", "1C0X2", "1C1X1",
    // rows 13-24
    "1C2X1", "1C3X1", "1C4X1", "1C5X1", "1C6X1", "1N0X1",
    "1N0X2", "1N1X1", "1N2X1", "1N3X0", "1N4X1", "1N5X1",
    // rows 25-36
    "1N6X1", "1S0X1", "1T0X1", "1T1X1", "1T2X1", "1W0X1",
    "1W0X1A", "2A0X1A", "2A0X1B", "2A1X1", "2A1X2", "2A1X3",
    // rows 37-48
    "2A1X4", "2A1X7", "2A3X1", "2A3X1A", "2A3X1B", "2A3X1C",
    "2A3X2", "2A3X2A", "2A3X2B", "2A3X2C", "2A3X3A", "2A3X3B",
    // rows 49-60
    "2A3X3J", "2A4X1", "2A4X2", "2A4X3", "2A5X1", "2A5X1J",
    "2A5X1K", "2A5X1L", "2A5X2", "2A5X2A", "2A5X2B", "2A5X3A",
    // rows 61-72
    "2A5X3B", "2A5X3C", "2A6X1A", "2A6X1B", "2A6X2", "2A6X3",
    "2A6X4", "2A6X5", "2A6X6", "2A7X1", "2A7X2", "2A7X3",
    // rows 73-84
    "2A7X4", "2E0X1", "2E1X1", "2E1X2", "2E1X3", "2E1X4",
    "2E2X1", "2E2X1A", "2E2X1B", "2E2X1C", "2E3X1", "2E4X1",
    // rows 85-96
    "2E5X1", "2E6X1", "2E6X2", "2E6X3", "2E8X1", "2F0X1",
    "2G0X1", "2M0X1", "2M0X2", "2M0X3", "2P0X1", "2R0X1",
    // rows 97-108
    "2R1X1", "2S0X1", "2S0X2", "2T0X1", "2T1X1", "2T2X1",
    "2T3X0", "2T3X1", "2T3X2A", "2T3X2B", "2T3X3", "2T4X0",
    // rows 109-120
    "2T4X1", "2T4X2", "2W0X1", "2W1X1", "2W2X1", "3A0X1",
    "3C0X1", "3C0X2", "3C1X1", "3C1X2", "3C2X1", "3C3X1",
    // rows 121-132
    "3E0X1", "3E0X2", "3E1X1", "3E2X1", "3E3X1", "3E4X1",
    "3E4X2", "3E4X3", "3E5X1", "3E6X1", "3E7X1", "3E8X1",
    // rows 133-144
    "3E9X1", "3H0X1", "3M0X1", "3N0X1", "3N0X2", "3N1X1",
    "3P0X1", "3P0X2", "3P0X2A", "3P1X1", "3P1X1A", "3R0X1",
    // rows 145-156
    "3S0X1", "3S0X2", "3S1X1", "3S1X1A", "3S1X1B", "3S2X1",
    "3U0X1", "3V0X1", "3V0X2", "3V0X3", "3V1X1", "4A0X1",
    // rows 157-168
    "4A1X1", "4A2X1", "4B0X1", "4C0X1", "4D0X1", "4E0X1",
    "4F0X1", "4H0X1", "4J0X1", "4J0X2", "4M0X1", "4N0X1",
    // rows 169-180
    "4N0X1A", "4N0X1B", "4N1X1", "4N1X1B", "4N1X1C", "4N1X1D",
    "4P0X1", "4R0X1", "4R0X2", "4R0X1A", "4R0X1B", "4R0X1C",
    // rows 181-192
    "4T0X1", "4T0X2", "4T0X3", "4U0X1", "4V0X1", "4V0X1A",
    "4Y0X1", "4Y0X2", "5J0X1", "5R0X1", "6C0X1", "6F0X0",
    // rows 193-204
    "6F0X1", "6F0X2", "6F1X1", "7S0X1", "8A000", "8B000",
    "8B100", "8C000", "8D000", "8E000", "8G000", "8J000",
    // rows 205-216
    "8M000", "8P000", "8P100", "8R000", "8S000", "8S100",
    "8T000", "9D000", "9G000", "9L000", "9S100", "9S200",
};

// The order matters: the cut-off lists in givenRowsHoldTheirCutOffs_data are matched to these
// names by position. Each name must also be one that column() knows, since an unknown one ends the
// program.
const QStringList kColumns = {"SSgt97", "SSgt96", "TSgt97", "TSgt96", "MSgt97", "MSgt96"};

// Returns a reference into the given table, so it is valid only as long as that table is.
const std::array<float, kCutOffRows + 1>& column(const CutOffTableData& table, const QString& name)
{
    if (name == QLatin1String("SSgt97")) return table.SSgt97;
    if (name == QLatin1String("SSgt96")) return table.SSgt96;
    if (name == QLatin1String("TSgt97")) return table.TSgt97;
    if (name == QLatin1String("TSgt96")) return table.TSgt96;
    if (name == QLatin1String("MSgt97")) return table.MSgt97;
    if (name == QLatin1String("MSgt96")) return table.MSgt96;
    // qFatal does not return, so no value is needed after it.
    qFatal("unknown cut-off column");
}

// How the AFSC frame writes a cut-off: at most seven significant digits, no trailing zeros.
QString shown(float value)
{
    // Seven digits hide the rounding of a float: 356.6 is stored as roughly 356.60001 and still
    // shows as "356.6". The 'g' format also drops the point from whole numbers, giving "377" and
    // "0".
    return QString::number(double(value), 'g', 7);
}

QString where(const CutOffTableData& table, int row, const QString& col)
{
    return QStringLiteral("row %1 (%2), %3").arg(row).arg(table.Code[std::size_t(row)], col);
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order declared,
// after initTestCase. A slot whose name ends in _data supplies the rows for the slot of the same
// name without the ending, so both must be renamed together.
class TestCutOffTable : public QObject
{
    Q_OBJECT

    CutOffTableData filled;

    float at(const QString& col, int row) const { return column(filled, col)[std::size_t(row)]; }

private slots:
    void initTestCase();

    void programTableIsEmptyBeforeTheFill();
    void fillSetsRowCountAndLeavesSpareRowsEmpty();
    void fillMovesProgressForRows1To215Only();

    void codesFollowTheListOrder();
    void codesAreUniqueFiveOrSixDigitsAndCapitals();
    void codesAreAlphabeticalExceptRow177();

    void givenRowsHoldTheirCutOffs_data();
    void givenRowsHoldTheirCutOffs();
    void zeroCountsPerColumn_data();
    void zeroCountsPerColumn();
    void sixteenWholeNumberCutOffs();
    void cutOffsAreInRangeWithAtMostTwoDecimals();

    void cutOffsForRankReadsTheRanksColumns_data();
    void cutOffsForRankReadsTheRanksColumns();
    void cutOffsForRankRejectsOtherTexts_data();
    void cutOffsForRankRejectsOtherTexts();
    void everyRankOfferedHasItsColumns();
};

void TestCutOffTable::initTestCase()
{
    // Fills the fixture's own table, not the program-wide one, which the next test expects to find
    // still empty.
    FillCutOffTable(filled);
}

void TestCutOffTable::programTableIsEmptyBeforeTheFill()
{
    // Nothing in this test program fills the program-wide table.
    QCOMPARE(CutOffTable.RowCount, std::int16_t(0));
    // The bound is inclusive because the arrays have kCutOffRows + 1 elements, with row 0 in front
    // of the rows that count from 1.
    for (int r = 0; r <= kCutOffRows; ++r) {
        QVERIFY2(CutOffTable.Code[std::size_t(r)].isEmpty(), qPrintable(QString::number(r)));
        for (const QString& col : kColumns)
            QCOMPARE(column(CutOffTable, col)[std::size_t(r)], 0.0f);
    }
}

void TestCutOffTable::fillSetsRowCountAndLeavesSpareRowsEmpty()
{
    // The cast is needed because QCOMPARE wants the same type on both sides.
    QCOMPARE(filled.RowCount, std::int16_t(216));
    QCOMPARE(filled.Code[1], QStringLiteral("00XXX"));
    QCOMPARE(filled.Code[216], QStringLiteral("9S200"));
    // Rows after the last built-in one must stay blank: no code, and 0 in all six columns.
    for (int r = 217; r <= kCutOffRows; ++r) {
        QVERIFY2(filled.Code[std::size_t(r)].isEmpty(), qPrintable(QString::number(r)));
        for (const QString& col : kColumns)
            QCOMPARE(at(col, r), 0.0f);
    }
    // Row 0 stands for no AFSC, so its cut-offs must stay 0 as well.
    for (const QString& col : kColumns)
        QCOMPARE(at(col, 0), 0.0f);
}

void TestCutOffTable::fillMovesProgressForRows1To215Only()
{
    CutOffTableData table;
    std::vector<int> positions;
    // Recording each call in a vector, rather than counting calls, makes the comparison below
    // catch a skipped, repeated or misplaced row too.
    FillCutOffTable(table, [&positions](std::int16_t row) { positions.push_back(row); });

    std::vector<int> expected;
    // Row 216 is left out on purpose: the fill reports no progress for its last row, though
    // RowCount below shows that the row is counted.
    for (int r = 1; r <= 215; ++r)
        expected.push_back(r);
    QCOMPARE(positions, expected);
    QCOMPARE(table.RowCount, std::int16_t(216));
}

void TestCutOffTable::codesFollowTheListOrder()
{
    // Rows count from 1 and the expected array from 0, so row 216 is compared with element 215.
    for (int r = 1; r <= kBuiltInCutOffRows; ++r)
        QCOMPARE(filled.Code[std::size_t(r)], QString::fromLatin1(kExpectedCodes[r - 1]));
}

void TestCutOffTable::codesAreUniqueFiveOrSixDigitsAndCapitals()
{
    const QRegularExpression form(QStringLiteral("^[0-9A-Z]{5,6}$"));
    QSet<QString> seen;
    // The pattern admits just two lengths, so a code that is not five long must be six long. The
    // two totals below add up to the 216 rows.
    int five = 0;
    int six = 0;
    for (int r = 1; r <= kBuiltInCutOffRows; ++r) {
        const QString& code = filled.Code[std::size_t(r)];
        QVERIFY2(form.match(code).hasMatch(), qPrintable(code));
        QVERIFY2(!seen.contains(code), qPrintable(code));
        seen.insert(code);
        (code.size() == 5 ? five : six) += 1;
    }
    QCOMPARE(five, 173);
    QCOMPARE(six, 43);
}

void TestCutOffTable::codesAreAlphabeticalExceptRow177()
{
    std::vector<int> outOfOrder;
    for (int r = 1; r < kBuiltInCutOffRows; ++r) {
        // Negating "less than" reports equal neighbours as well as reversed ones. A code sorts
        // before its own longer form, so "1W0X1" followed by "1W0X1A" is in order.
        if (!(filled.Code[std::size_t(r)] < filled.Code[std::size_t(r) + 1]))
            outOfOrder.push_back(r);
    }
    // The braces make a vector holding the single value 177; parentheses would make one of 177
    // zeros.
    QCOMPARE(outOfOrder, std::vector<int>{177});
    QCOMPARE(filled.Code[177], QStringLiteral("4R0X2"));

    // Put "4R0X2" after "4R0X1C" and the whole list is in alphabetical order.
    QStringList sorted;
    for (int r = 1; r <= kBuiltInCutOffRows; ++r)
        sorted << filled.Code[std::size_t(r)];
    // List positions are one less than rows: row 177 is at 176, and after the move the three codes
    // from "4R0X1A" to "4R0X1C" each shift down one place, leaving "4R0X2" at 179.
    sorted.move(176, 179);
    QCOMPARE(sorted.at(179), QStringLiteral("4R0X2"));
    for (int i = 0; i + 1 < sorted.size(); ++i)
        QVERIFY2(sorted.at(i) < sorted.at(i + 1), qPrintable(sorted.at(i)));
}

void TestCutOffTable::givenRowsHoldTheirCutOffs_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("cutOffs"); // SSgt97, SSgt96, TSgt97, TSgt96, MSgt97, MSgt96

    // The cut-offs are passed as texts so that the test can check both the number and the way it
    // is shown.
    auto add = [](int row, const char* code, QStringList cuts) {
        QTest::addRow("row %d %s", row, code) << row << QString::fromLatin1(code) << cuts;
    };
    add(1, "00XXX", {"317.27", "230.58", "356.6", "281.68", "346.22", "274.7"});
    add(2, "00XXXX", {"315.31", "232.18", "354.21", "283.65", "353.01", "273.26"});
    add(3, "1A0X1", {"343.39", "321.56", "368.45", "358.3", "366.6", "364.74"});
    add(4, "1A1X1B", {"332.08", "325.18", "377", "380.22", "356.58", "364.06"});
    add(19, "1N0X2", {"0", "301.79", "0", "347.51", "0", "341.17"});
    // Rows 30 and 31 complement each other: one has cut-offs only for SSgt, the other only for
    // TSgt and MSgt. Values put under the wrong rank would therefore fail here.
    add(30, "1W0X1", {"305.08", "293.87", "0", "0", "0", "0"});
    add(31, "1W0X1A", {"0", "0", "343.33", "339.71", "339.83", "332.8"});
    add(200, "8C000", {"0", "0", "0", "0", "400.22", "287.47"});
    add(216, "9S200", {"0", "236.27", "357.67", "284.86", "346.19", "283.27"});
}

void TestCutOffTable::givenRowsHoldTheirCutOffs()
{
    QFETCH(int, row);
    QFETCH(QString, code);
    QFETCH(QStringList, cutOffs);

    QCOMPARE(filled.Code[std::size_t(row)], code);
    for (int i = 0; i < kColumns.size(); ++i) {
        const float value = at(kColumns.at(i), row);
        // QCOMPARE allows floats a small relative difference: 317.272 would pass for 317.27. The
        // comparison of the shown text that follows is stricter and would tell them apart.
        QCOMPARE(value, cutOffs.at(i).toFloat());
        QCOMPARE(shown(value), cutOffs.at(i));
    }
}

void TestCutOffTable::zeroCountsPerColumn_data()
{
    QTest::addColumn<QString>("col");
    QTest::addColumn<int>("zeros");
    QTest::newRow("SSgt97") << QStringLiteral("SSgt97") << 24;
    QTest::newRow("SSgt96") << QStringLiteral("SSgt96") << 23;
    QTest::newRow("TSgt97") << QStringLiteral("TSgt97") << 33;
    QTest::newRow("TSgt96") << QStringLiteral("TSgt96") << 30;
    QTest::newRow("MSgt97") << QStringLiteral("MSgt97") << 31;
    QTest::newRow("MSgt96") << QStringLiteral("MSgt96") << 30;
}

void TestCutOffTable::zeroCountsPerColumn()
{
    QFETCH(QString, col);
    QFETCH(int, zeros);

    int count = 0;
    // Stops at the last built-in row, because the spare rows are all 0 and would inflate the
    // count.
    for (int r = 1; r <= kBuiltInCutOffRows; ++r)
        count += at(col, r) == 0.0f ? 1 : 0;
    QCOMPARE(count, zeros);
}

void TestCutOffTable::sixteenWholeNumberCutOffs()
{
    int whole = 0;
    for (int r = 1; r <= kBuiltInCutOffRows; ++r) {
        for (const QString& col : kColumns) {
            const float v = at(col, r);
            // Zero has to be excluded, as it equals its own floor and would be counted. A value
            // such as 377 is held exactly in a float and counts, while 380.22 has the floor 380
            // and does not.
            if (v != 0.0f && std::floor(v) == v)
                ++whole;
        }
    }
    QCOMPARE(whole, 16);
}

void TestCutOffTable::cutOffsAreInRangeWithAtMostTwoDecimals()
{
    for (int r = 1; r <= kBuiltInCutOffRows; ++r) {
        for (const QString& col : kColumns) {
            const float v = at(col, r);
            // A zero entry is allowed but lies below the range checked next, so it is skipped.
            if (v == 0.0f)
                continue;
            const QString text = shown(v);
            const QString place = where(filled, r, col) + QStringLiteral(": ") + text;
            // Both limits are inclusive; the upper one is reached by MSgt97 in row 200.
            QVERIFY2(v >= 214.15f && v <= 400.22f, qPrintable(place));
            // An exponent would make the count of decimals below meaningless.
            QVERIFY2(!text.contains(QLatin1Char('e')), qPrintable(place));
            const int point = text.indexOf(QLatin1Char('.'));
            // A whole number has no point and passes at once. For "317.27" the length is 6 and the
            // point is at 3, which leaves 2 decimals.
            QVERIFY2(point < 0 || text.size() - point - 1 <= 2, qPrintable(place));
            // The value is the float nearest to the decimal it shows as.
            QVERIFY2(text.toFloat() == v, qPrintable(place));
        }
    }
}

void TestCutOffTable::cutOffsForRankReadsTheRanksColumns_data()
{
    QTest::addColumn<QString>("rank");
    QTest::addColumn<int>("row");
    QTest::addColumn<float>("cut97");
    QTest::addColumn<float>("cut96");
    QTest::newRow("SSgt row 1") << QStringLiteral("SSgt") << 1 << 317.27f << 230.58f;
    // A cut-off of 0 is still a successful lookup; it must not be mistaken for a rejected rank.
    QTest::newRow("SSgt row 216") << QStringLiteral("SSgt") << 216 << 0.0f << 236.27f;
    QTest::newRow("TSgt row 3") << QStringLiteral("TSgt") << 3 << 368.45f << 358.3f;
    QTest::newRow("TSgt row 4") << QStringLiteral("TSgt") << 4 << 377.0f << 380.22f;
    QTest::newRow("MSgt row 31") << QStringLiteral("MSgt") << 31 << 339.83f << 332.8f;
    QTest::newRow("MSgt row 200") << QStringLiteral("MSgt") << 200 << 400.22f << 287.47f;
    // Row 250 lies past RowCount, yet the lookup is expected to succeed and give zeros.
    QTest::newRow("MSgt spare row 250") << QStringLiteral("MSgt") << 250 << 0.0f << 0.0f;
}

void TestCutOffTable::cutOffsForRankReadsTheRanksColumns()
{
    QFETCH(QString, rank);
    QFETCH(int, row);
    QFETCH(float, cut97);
    QFETCH(float, cut96);

    // The table holds no negative cut-offs, so an output that the call failed to set would show up
    // as -1.
    float got97 = -1.0f;
    float got96 = -1.0f;
    QVERIFY(CutOffsForRank(filled, row, rank, got97, got96));
    QCOMPARE(got97, cut97);
    QCOMPARE(got96, cut96);
}

void TestCutOffTable::cutOffsForRankRejectsOtherTexts_data()
{
    // The rank must match exactly: case counts and blanks are not trimmed.
    QTest::addColumn<QString>("rank");
    QTest::newRow("empty") << QString();
    QTest::newRow("lower case") << QStringLiteral("ssgt");
    QTest::newRow("upper case") << QStringLiteral("TSGT");
    QTest::newRow("leading blank") << QStringLiteral(" MSgt");
    QTest::newRow("trailing blank") << QStringLiteral("SSgt ");
    QTest::newRow("other rank") << QStringLiteral("CMSgt");
}

void TestCutOffTable::cutOffsForRankRejectsOtherTexts()
{
    QFETCH(QString, rank);

    // Two different start values show that a rejected rank leaves both outputs as they were,
    // neither cleared nor swapped.
    float got97 = -1.0f;
    float got96 = -2.0f;
    QVERIFY(!CutOffsForRank(filled, 3, rank, got97, got96));
    QCOMPARE(got97, -1.0f);
    QCOMPARE(got96, -2.0f);
}

// The ranks the first frame and the command line offer are the table's: each finds its own
// pair of columns, so a rank spelt otherwise in one place than in the other fails here
// rather than showing no cut-off.
void TestCutOffTable::everyRankOfferedHasItsColumns()
{
    // Two ranks reading the same columns would give the same pair, and the set would end up
    // smaller than the list of ranks. Row 3 suits this because its three pairs differ; in row 200,
    // SSgt and TSgt would both give 0 and 0.
    QSet<QPair<float, float>> pairs;
    for (const char* rank : kRanks) {
        float cut97 = -1.0f;
        float cut96 = -1.0f;
        QVERIFY2(CutOffsForRank(filled, 3, QString::fromLatin1(rank), cut97, cut96), rank);
        pairs.insert({cut97, cut96});
    }
    QCOMPARE(pairs.size(), int(kRanks.size()));
}

// Supplies main() without creating an application object, so tests added here cannot rely on one.
// The moc include after it is needed because the Q_OBJECT class is defined in a source file.
QTEST_APPLESS_MAIN(TestCutOffTable)
#include "tst_cutofftable.moc"
