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
