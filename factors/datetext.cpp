/*
 * Adapts a locale's date patterns before QLocale formats a date with them. Both pattern functions
 * copy from left to right, flip a flag at each apostrophe so that quoted letters are not taken for
 * fields, and treat a run of the letter they look for as one field. DateBoxText and
 * CalendarDayText apply them to the short and the long form.
 */
#include "factors/datetext.h"

#include <QDate>

QString FullYearPattern(const QString& pattern)
{
    QString full;
    full.reserve(pattern.size() + 2);
    bool quoted = false;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('\'')) {   // '' inside or outside quotes toggles twice
            quoted = !quoted;
            full += c;
            ++i;
            continue;
        }
        if (quoted || c != QLatin1Char('y')) {
            full += c;
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern.at(i + run) == QLatin1Char('y'))
            ++run;
        // "M/d/yy" becomes "M/d/yyyy"; the whole run is measured first, so a "yyyy" is not taken
        // for two short years.
        full += run == 2 ? QStringLiteral("yyyy") : pattern.mid(i, run);
        i += run;
    }
    return full;
}

QString DateBoxText(const QDate& date, const QLocale& locale)
{
    return locale.toString(date, FullYearPattern(locale.dateFormat(QLocale::ShortFormat)));
}

namespace {
// U+060C is the Arabic comma.
bool IsSeparator(QChar c) { return c.isSpace() || c == QLatin1Char(',') || c == QChar(0x060C); }
} // namespace

QString WithoutWeekdayPattern(const QString& pattern)
{
    QString rest;
    rest.reserve(pattern.size());
    bool quoted = false;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            rest += c;
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (!quoted && c == QLatin1Char('d') && i + run < pattern.size() && pattern.at(i + run) == c)
            ++run;
        // One or two "d" are the day of the month and stay. Inside quotes the run is never
        // extended, so that text is copied one character at a time.
        if (quoted || c != QLatin1Char('d') || run < 3) {
            rest += pattern.mid(i, run);
            i += run;
            continue;
        }
        i += run;
        // "dddd, d MMMM" loses the comma and the space too, which leaves "d MMMM".
        while (i < pattern.size() && IsSeparator(pattern.at(i)))
            ++i;
        if (i == pattern.size()) {   // the weekday came last: the separators before it go
            while (!rest.isEmpty() && IsSeparator(rest.back()))
                rest.chop(1);
        }
    }
    return rest;
}

QString CalendarDayText(const QDate& date, const QLocale& locale)
{
    return locale.toString(date, WithoutWeekdayPattern(locale.dateFormat(QLocale::LongFormat)));
}
