/*
 * Writes a date in the locale's short form with a full year: the locale's pattern passes through
 * FullYearPattern, then the locale formats the date with it.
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
        // In "M/d/yy" the run of two is written as four, giving "M/d/yyyy"; runs of one, three or
        // more are copied whole.
        full += run == 2 ? QStringLiteral("yyyy") : pattern.mid(i, run);
        i += run;
    }
    return full;
}

QString DateBoxText(const QDate& date, const QLocale& locale)
{
    return locale.toString(date, FullYearPattern(locale.dateFormat(QLocale::ShortFormat)));
}
