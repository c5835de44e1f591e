// TigPoints and TisPoints over any rank text, year text and 16-bit dates.
//
// Input: a flags byte, a year byte, the TIG date and the TIS date as three
// little-endian int16 each (year, month, day), then the rank text and the year
// text (each a length byte and UTF-8 bytes).
//   flags bits 0-2: rank "SSgt", "TSgt", "MSgt", "" or (4-7) the rank text read
//   flags bit 3: the year byte picks 1990 + byte % 111, else the year text is used
//   flags bit 4/5: the TIG/TIS date is folded into 1900..2200, month 1..12, day 1..31
#include "factors/tigtis.h"
#include "factors/pointstext.h"
#include "fuzzsupport.h"

#include <algorithm>
#include <cmath>

namespace {

CalendarDate ReadDate(ByteReader& in, bool fold)
{
    CalendarDate date{in.Int16(), in.Int16(), in.Int16()};
    if (fold) {
        const auto wrap = [](std::int16_t v, int first, int count) {
            return static_cast<std::int16_t>(first + (static_cast<int>(v) + 32768) % count);
        };
        date = {wrap(date.year, 1900, 301), wrap(date.month, 1, 12), wrap(date.day, 1, 31)};
    }
    return date;
}

bool InCalendar(CalendarDate d)
{
    return d.year >= 1900 && d.year <= 2200 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
           d.day <= 31;
}

// Whole years and remaining months from the date's month to the last month of the
// cycle, which ends in August (SSgt) or July of the year after the year testing in.
struct Span {
    int years;
    int months;
};

Span CycleSpan(bool ssgt, int testingYear, CalendarDate date)
{
    const int cycleMonth = ssgt ? 8 : 7;
    const int totalMonths = 12 * (testingYear + 1 - date.year) + (cycleMonth - date.month);
    // floor division: months beyond the whole years are always 0 to 11
    const int years = totalMonths >= 0 ? totalMonths / 12 : -((11 - totalMonths) / 12);
    return {years, totalMonths - 12 * years};
}

QString Describe(const QString& rank, const QString& year, CalendarDate date, float points)
{
    return QStringLiteral("rank '%1' year '%2' date %3-%4-%5 -> %6")
        .arg(rank, year)
        .arg(date.year)
        .arg(date.month)
        .arg(date.day)
        .arg(Show(points));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ByteReader in(data, size);
    const std::uint8_t flags = in.Byte();
    const std::uint8_t yearByte = in.Byte();
    const CalendarDate tigDate = ReadDate(in, flags & 0x10);
    const CalendarDate tisDate = ReadDate(in, flags & 0x20);
    const QString rankInput = in.Text();
    const QString yearInput = in.Text();

    static const char* const kRanks[] = {"SSgt", "TSgt", "MSgt", ""};
    const int rankChoice = flags & 7;
    const QString rank = rankChoice < 4 ? QString::fromLatin1(kRanks[rankChoice]) : rankInput;
    const QString year = (flags & 8) ? QString::number(1990 + yearByte % 111) : yearInput;

    const float tig = TigPoints(rank, year, tigDate);
    const float tis = TisPoints(rank, year, tisDate);
    Require(std::isfinite(tig) && tig <= 60.0f, "TIG points are finite and at most 60",
            Describe(rank, year, tigDate, tig));
    Require(std::isfinite(tis) && tis <= 40.0f, "TIS points are finite and at most 40",
            Describe(rank, year, tisDate, tis));
    Require(IsPointsShaped(FormatPoints(tig)) && IsPointsShaped(FormatPoints(tis)),
            "TIG and TIS points write as ###.00");

    // Every rank text other than "SSgt" counts alike.
    const bool ssgt = rank == QLatin1String("SSgt");
    if (!ssgt) {
        Require(TigPoints(QStringLiteral("TSgt"), year, tigDate) == tig,
                "TIG points treat every rank other than SSgt alike",
                Describe(rank, year, tigDate, tig));
        Require(TisPoints(QStringLiteral("MSgt"), year, tisDate) == tis,
                "TIS points treat every rank other than SSgt alike",
                Describe(rank, year, tisDate, tis));
    }

    const double testingYear = TextToNumber(year);
    if (testingYear < 1990 || testingYear > 2100 || testingYear != std::floor(testingYear))
        return 0;
    const int y = static_cast<int>(testingYear);
    if (InCalendar(tigDate)) {
        const Span span = CycleSpan(ssgt, y, tigDate);
        const double credit = tigDate.day > 14 ? 0.5 : 0.0;
        const double expected =
            std::min(60.0, 6.0 * std::min(span.years, 10) + span.months / 2.0 + credit);
        Require(std::fabs(tig - expected) <= 1e-4,
                "TIG = min(60, 6 min(years, 10) + months/2 + day credit)",
                Describe(rank, year, tigDate, tig) + QStringLiteral(", expected ") +
                    Show(expected));
    }
    if (InCalendar(tisDate)) {
        const Span span = CycleSpan(ssgt, y, tisDate);
        const double credit = 31 - tisDate.day > 14 ? 1.0 / 6.0 : 0.0;
        const double expected =
            std::min(40.0, 2.0 * std::min(span.years, 20) + span.months / 6.0 + credit);
        Require(std::fabs(tis - expected) <= 1e-4,
                "TIS = min(40, 2 min(years, 20) + months/6 + day credit)",
                Describe(rank, year, tisDate, tis) + QStringLiteral(", expected ") +
                    Show(expected));
    }
    return 0;
}
