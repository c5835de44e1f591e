#pragma once

#include <QString>

#include <cstdint>

// A calendar date as the calendars report it: year, month 1-12, day of month 1-31.
struct CalendarDate {
    std::int16_t year;
    std::int16_t month;
    std::int16_t day;
};

// The dates the two calendars offer.
constexpr CalendarDate kFirstCalendarDate{1900, 1, 1};
constexpr CalendarDate kLastCalendarDate{2200, 12, 31};

// Time-in-grade points (at most 60) for the rank testing for, the year testing in
// and the date of rank, counted to the end of the promotion cycle in the next year.
float TigPoints(const QString& rankText, const QString& yearText, CalendarDate dateOfRank);

// Time-in-service points (at most 40) for the rank, the year and the TAFMS date.
float TisPoints(const QString& rankText, const QString& yearText, CalendarDate tafmsDate);

// Stores a value in a 16-bit signed integer: rounded to the nearest whole number
// (ties to even), clamped to -32768..32767; NaN gives 0.
std::int16_t SaturateToInt16(double value);
