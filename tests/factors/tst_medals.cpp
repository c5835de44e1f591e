/*
 * Checks the medal table, the position of each medal and the running total that medal clicks build
 * up. An index from 0 to 18 ties these together: it selects the table entry, its origin and the
 * points that AddMedalPoints adds. The total is passed in and handed back as text, so the click
 * test feeds each result into the next call, as a series of clicks would. Further checks cover
 * indexes just outside the table and totals that aren't plain whole numbers.
 */
#include "factors/medals.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// Medal indexes used by the click sequences below.
constexpr int kMedalOfHonor = 0;
// These indexes must keep step with the rows of medalTable_data, since the expected totals rest on
// their points: 9 is worth 5, 13 is worth 3, and 17 and 18 are worth 1 each.
constexpr int kBronzeStar = 9;
constexpr int kAirMedal = 13;
constexpr int kJointServiceAchievement = 17;
constexpr int kAirForceAchievement = 18;

} // namespace

class TestMedals : public QObject {
    Q_OBJECT

private slots:
    void medalTable_data();
    void medalTable();
    void medalOrigin_data();
    void medalOrigin();
    void addMedal_data();
    void addMedal();
    void outsideTheTable();
};

void TestMedals::medalTable_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("message");

    // Medals of equal worth share one message text. The text for 1 point is the singular form, so
    // MedalMessage can't just put a number into a fixed sentence.
    const QString nine = QStringLiteral("This Medal is worth 9 points!");
    const QString seven = QStringLiteral("This Medal is worth 7 points!");
    const QString five = QStringLiteral("This Medal is worth 5 points!");
    const QString three = QStringLiteral("This Medal is worth 3 points!");
    const QString one = QStringLiteral("This Medal is worth 1 point!");
    QTest::newRow("0") << 0 << "Medal of Honor" << 15 << "This Medal is worth 15 points!";
    QTest::newRow("1") << 1 << "Air Force Cross" << 11 << "This Medal is worth 11 points!";
    QTest::newRow("2") << 2 << "Defense Distinguished Service Medal" << 9 << nine;
    QTest::newRow("3") << 3 << "Distinguished Service Medal" << 9 << nine;
    QTest::newRow("4") << 4 << "Silver Star" << 9 << nine;
    QTest::newRow("5") << 5 << "Defense Superior Service Medal" << 7 << seven;
    QTest::newRow("6") << 6 << "Legion of Merit" << 7 << seven;
    QTest::newRow("7") << 7 << "Distinguished Flying Cross" << 7 << seven;
    QTest::newRow("8") << 8 << "Airman's Medal" << 5 << five;
    QTest::newRow("9") << 9 << "Bronze Star" << 5 << five;
    QTest::newRow("10") << 10 << "Purple Heart" << 5 << five;
    QTest::newRow("11") << 11 << "Defense Meritorious Service Medal" << 5 << five;
    QTest::newRow("12") << 12 << "Meritorious Service Medal" << 5 << five;
    QTest::newRow("13") << 13 << "Air Medal" << 3 << three;
    QTest::newRow("14") << 14 << "Aerial Achievement Medal" << 3 << three;
    QTest::newRow("15") << 15 << "Joint Service Commendation Medal" << 3 << three;
    QTest::newRow("16") << 16 << "Air Force Commendation Medal" << 3 << three;
    QTest::newRow("17") << 17 << "Joint Service Achievement Medal" << 1 << one;
    QTest::newRow("18") << 18 << "Air Force Achievement Medal" << 1 << one;
}

void TestMedals::medalTable()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(int, points);
    QFETCH(QString, message);
    // The lookup relies on the rows staying within 0 to 18; a row with a larger or negative index
    // would read past the table before any check could fail.
    const Medal& medal = Medals()[std::size_t(index)];
    QCOMPARE(QString::fromLatin1(medal.name), name);
    QCOMPARE(medal.points, points);
    QCOMPARE(MedalMessage(medal.points), message);
    // One click from zero adds exactly the medal's points.
    QCOMPARE(AddMedalPoints("0", index), QString::number(points));
}

void TestMedals::medalOrigin_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QPoint>("origin");

    // The first fifteen medals fill three rows of five, left to right and then down. Index 7 is
    // row 1, column 2, so its origin is (3360, 1080).
    const int upperColumns[] = {120, 1680, 3360, 5040, 6600};
    const int upperRows[] = {120, 1080, 2040};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 5; ++column) {
            const int index = row * 5 + column;
            QTest::addRow("%d", index) << index << QPoint(upperColumns[column], upperRows[row]);
        }
    }
    // The last four medals, 15 to 18, form a shorter row with its own column positions. Index 17
    // is column 2 here, so its origin is (4200, 3000).
    const int lastColumns[] = {840, 2520, 4200, 5880};
    for (int column = 0; column < 4; ++column)
        QTest::addRow("%d", 15 + column) << 15 + column << QPoint(lastColumns[column], 3000);
}

void TestMedals::medalOrigin()
{
    QFETCH(int, index);
    QFETCH(QPoint, origin);
    QCOMPARE(MedalOrigin(index), origin);
}

void TestMedals::addMedal_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QString>("expected");

    QTest::newRow("one Medal of Honor") << "0" << QList<int>{kMedalOfHonor} << "15";
    // Two times 15 is 30, which is cut to the limit of 25.
    QTest::newRow("two Medals of Honor") << "0" << QList<int>{kMedalOfHonor, kMedalOfHonor} << "25";
    // 5 + 3 + 1 + 1 stays under the limit, so this row shows plain adding over several clicks.
    QTest::newRow("Bronze Star, Air Medal, 2 AFAM")
        << "0" << QList<int>{kBronzeStar, kAirMedal, kAirForceAchievement, kAirForceAchievement} << "10";
    // The 25th click reaches the limit and the 26th must leave it there.
    QTest::newRow("26 JSAM") << "0" << QList<int>(26, kJointServiceAchievement) << "25";
    QTest::newRow("click at 25") << "25" << QList<int>{kJointServiceAchievement} << "25";
    QTest::newRow("24 plus 1 reaches 25") << "24" << QList<int>{kAirForceAchievement} << "25";
    QTest::newRow("24 plus 3 is cut") << "24" << QList<int>{kAirMedal} << "25";
    // The first two medals already come to 26, so the other seventeen clicks all act on a total
    // that is at the limit.
    QTest::newRow("every medal once") << "0" << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,
                                                           13, 14, 15, 16, 17, 18}
                                      << "25";
}

void TestMedals::addMedal()
{
    QFETCH(QString, start);
    QFETCH(QList<int>, clicks);
    QFETCH(QString, expected);
    // Anchored at both ends, so a sign, a decimal point or an exponent in a total makes the match
    // fail.
    const QRegularExpression plainDigits(QStringLiteral("^[0-9]+$"));
    QString total = start;
    for (int index : clicks) {
        const QString next = AddMedalPoints(total, index);
        QVERIFY2(plainDigits.match(next).hasMatch(), qPrintable(next));
        // Checked after every click and not just at the end, so a total that dips or overshoots on
        // the way is caught even if the last one is right.
        QVERIFY(next.toInt() >= total.toInt());
        QVERIFY(next.toInt() <= kMaxMedalPoints);
        total = next;
    }
    QCOMPARE(total, expected);
}

void TestMedals::outsideTheTable()
{
    // -1 and kMedalCount are the nearest indexes outside the table on either side. The total must
    // come back unchanged, and MedalOrigin must give the default point (0, 0), which no medal in
    // medalOrigin_data uses.
    QCOMPARE(AddMedalPoints("7", -1), QStringLiteral("7"));
    QCOMPARE(AddMedalPoints("7", kMedalCount), QStringLiteral("7"));
    QCOMPARE(MedalOrigin(-1), QPoint());
    QCOMPARE(MedalOrigin(kMedalCount), QPoint());
    // A total text that is not a number counts as 0.
    QCOMPARE(AddMedalPoints("", kAirMedal), QStringLiteral("3"));
    // A total that is not whole is still written as plain digits that read back as it is,
    // so a huge one is cut to 25 and a tiny one stays tiny.
    QCOMPARE(AddMedalPoints("1000000000000000.5", kAirMedal), QStringLiteral("25"));
    // Adding the 15 points of index 0 leaves about 0.00001, a size that general number formatting
    // would write with an exponent. Just the start of the text is compared, because binary
    // rounding can alter the later digits.
    const QString tiny = AddMedalPoints("-14.99999", 0);
    QVERIFY2(!tiny.contains('e') && tiny.startsWith("0.0000"), qPrintable(tiny));
}

QTEST_APPLESS_MAIN(TestMedals)
#include "tst_medals.moc"
