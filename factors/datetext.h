#pragma once
// The text of a date in the date boxes: the short date form of the locale, with the year
// written in full, so that 1905 and 2005 never read the same.
#include <QLocale>
#include <QString>

class QDate;

// A date pattern with each two-digit year ("yy") turned into a four-digit one ("yyyy").
// Quoted text, a year already in full and any other run of "y" stay as they are.
QString FullYearPattern(const QString& pattern);

// The date as the date boxes show it (en_US: "3/21/1997").
QString DateBoxText(const QDate& date, const QLocale& locale = QLocale());

// A date pattern without its weekday ("ddd" or "dddd") and the separators that part it from
// the rest: the long form "dddd, MMMM d, yyyy" becomes "MMMM d, yyyy". Quoted text stays.
QString WithoutWeekdayPattern(const QString& pattern);

// A calendar day as its grid names it: the locale's long date without the weekday, which the
// grid's column header tells (en_US: "March 21, 1997").
QString CalendarDayText(const QDate& date, const QLocale& locale = QLocale());
