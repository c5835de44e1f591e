#include "factors/tigtis.h"

#include "factors/pointstext.h"

#include <cmath>
#include <limits>

// The counts of these computations are 16-bit integers and the points are floats.
// Every 16-bit store and product below saturates at the ends of the int16 range
// instead of overflowing: it is computed in a wider type and then clamped.  The
// calendars' dates (kFirstCalendarDate to kLastCalendarDate) and the years of the year
// list (kFirstYearTesting to kLastYearTesting) never come near those ends, so the
// clamping only keeps hostile inputs well defined.

std::int16_t SaturateToInt16(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double lowest = std::numeric_limits<std::int16_t>::min();
    constexpr double highest = std::numeric_limits<std::int16_t>::max();
    if (value <= lowest)
        return std::numeric_limits<std::int16_t>::min();
    if (value >= highest)
        return std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(std::nearbyint(value));
}

namespace {

std::int16_t Sum16(int a, int b)
{
    return SaturateToInt16(static_cast<double>(a) + b);
}

std::int16_t Product16(int a, int b)
{
    return SaturateToInt16(static_cast<double>(a) * b);
}

// The cycle ends in August for "SSgt", in July for every other rank text.
std::int16_t CycleMonth(const QString& rankText)
{
    return rankText == QLatin1String("SSgt") ? 8 : 7;
}

// The time from the first day of the date's month to the first day of the cycle's last
// month, in the year after the year testing in: whole years and the months left over (0 to
// 11; a date's month after the cycle's month borrows a year), both 16-bit counts. The TIG
// and the TIS points are both counted from it.
struct TimeToCycleEnd {
    std::int16_t years;
    std::int16_t months;
};

TimeToCycleEnd CountToCycleEnd(const QString& rankText, const QString& yearText, CalendarDate date)
{
    std::int16_t cycleMonth = CycleMonth(rankText);
    std::int16_t year = date.year;
    const std::int16_t month = date.month;
    if (month > cycleMonth) {
        year = Sum16(year, 1);
        cycleMonth = Sum16(cycleMonth, 12);
    }
    return {SaturateToInt16(TextToNumber(yearText) + 1.0 - year), Sum16(cycleMonth, -month)};
}

} // namespace

float TigPoints(const QString& rankText, const QString& yearText, CalendarDate dateOfRank)
{
    float dayCredit = 0.0f;
    auto [years, months] = CountToCycleEnd(rankText, yearText, dateOfRank);
    if (years > 10)
        years = 10;
    if (dateOfRank.day > 14)
        dayCredit = 1.0f / 2.0f;

    const float yearPoints = static_cast<float>(Product16(years, 6));
    const float monthPoints = static_cast<float>(months) * (1.0f / 2.0f);
    float points = yearPoints + monthPoints;
    points = points + dayCredit;
    if (points > 60.0f)
        points = 60.0f;
    return points;
}

float TisPoints(const QString& rankText, const QString& yearText, CalendarDate tafmsDate)
{
    const float sixth = 1.0f / 6.0f;
    float dayCredit = 0.0f;
    auto [years, months] = CountToCycleEnd(rankText, yearText, tafmsDate);
    // 31 is a constant: the length of the date's month plays no part.
    const std::int16_t daysLeft = Sum16(31, -tafmsDate.day);
    if (years > 20)
        years = 20;
    if (daysLeft > 14)
        dayCredit = sixth;

    const float yearPoints = static_cast<float>(Product16(years, 2));
    const float monthPoints = static_cast<float>(months) * sixth;
    float points = yearPoints + monthPoints;
    points = points + dayCredit;
    if (points > 40.0f)
        points = 40.0f;
    return points;
}
