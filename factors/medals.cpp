/*
 * Keeps the decorations board as a fixed table and works out the texts and positions that go with
 * it. One index picks both a table row and a place on the board, so the order of the rows ties the
 * two together. The running total is not stored here: AddMedalPoints reads it from the caller's
 * text and returns the new text.
 */
#include "factors/medals.h"

#include "factors/pointstext.h"

#include <cmath>

const std::array<Medal, kMedalCount>& Medals()
{
    // Adding or moving a row also shifts which place MedalOrigin gives to each medal.
    static const std::array<Medal, kMedalCount> table{{
        {"Medal of Honor", 15},
        {"Air Force Cross", 11},
        {"Defense Distinguished Service Medal", 9},
        {"Distinguished Service Medal", 9},
        {"Silver Star", 9},
        {"Defense Superior Service Medal", 7},
        {"Legion of Merit", 7},
        {"Distinguished Flying Cross", 7},
        {"Airman's Medal", 5},
        {"Bronze Star", 5},
        {"Purple Heart", 5},
        {"Defense Meritorious Service Medal", 5},
        {"Meritorious Service Medal", 5},
        {"Air Medal", 3},
        {"Aerial Achievement Medal", 3},
        {"Joint Service Commendation Medal", 3},
        {"Air Force Commendation Medal", 3},
        {"Joint Service Achievement Medal", 1},
        {"Air Force Achievement Medal", 1},
    }};
    return table;
}

QString MedalMessage(int points)
{
    const QString unit = points == 1 ? QStringLiteral("point") : QStringLiteral("points");
    return QStringLiteral("This Medal is worth %1 %2!").arg(points).arg(unit);
}

namespace {

// The total in plain digits: whole values without a point or decimals.  The
// total is always whole; anything else keeps 15 significant digits.
QString PlainNumber(double value)
{
    if (value == 0.0)
        return QStringLiteral("0");
    if (value == std::trunc(value))
        return QString::number(value, 'f', 0);
    // Never an exponent, so the text always reads back as the number it shows.
    QString text = QString::number(value, 'f', 15);
    // The point stops this loop, so 2.500000000000000 becomes 2.5 and no whole digit is lost.
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace

QString AddMedalPoints(const QString& totalText, int index)
{
    const int points = index >= 0 && index < kMedalCount ? Medals()[index].points : 0;
    // With "20" and index 1 the sum is 31, which is cut to "25"; a text without a number counts as
    // 0.
    const QString sum = PlainNumber(TextToNumber(totalText) + points);
    if (TextToNumber(sum) > kMaxMedalPoints)
        return QString::number(kMaxMedalPoints);
    return sum;
}

QPoint MedalOrigin(int index)
{
    static constexpr int kUpperColumns[5] = {120, 1680, 3360, 5040, 6600};
    static constexpr int kUpperRows[3] = {120, 1080, 2040};
    static constexpr int kLastRowColumns[4] = {840, 2520, 4200, 5880};
    if (index < 0 || index >= kMedalCount)
        return QPoint();
    // Three rows of five: index 7 gives column 2, row 1, so (3360, 1080).
    if (index < 15)
        return QPoint(kUpperColumns[index % 5], kUpperRows[index / 5]);
    return QPoint(kLastRowColumns[index - 15], 3000);
}
