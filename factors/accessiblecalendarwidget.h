#pragma once
// What a screen reader reads of the month calendar. The day grid, the part that takes the
// focus, is a grid of days named after its calendar ("Date of Rank"), with the columns and
// rows of a table; its column headers carry the
// weekdays' names, and each day the whole date in the locale's long form (weekday, month,
// day and year). A day is one object per date, so a move to another month or year is a move
// to another object, which a screen reader tells. The calendar itself is an unnamed group
// around the grid that does not report the grid's focus as its own.
#include <QDate>
#include <QString>

class QAccessibleInterface;
class QCalendarWidget;
class QObject;

QAccessibleInterface* CalendarAccessible(const QString& className, QObject* object);

// The first date of the six weeks the calendar shows: the week of the shown month's first
// day, or the week before when the month begins on the first day of a week.
QDate FirstShownDate(const QCalendarWidget* calendar);

// Tells a screen reader that the chosen day has the focus, if the calendar's grid holds it.
void TellChosenDay(QCalendarWidget* calendar);
