/*
 * Builds the accessible objects of a QCalendarWidget: a group for the calendar itself and a grid
 * object for its day view, which makes weekday headers and day cells when they are asked for.
 * Children are numbered with the seven headers first, then the 42 days week by week. A day's
 * number is worked out from FirstShownDate, so it changes with the page while the day's object
 * stays tied to its date. The grid object keeps the ids of the parts it registers and deletes
 * them; TellChosenDay relies on the same numbering.
 */
#include "factors/accessiblecalendarwidget.h"

#include "factors/datetext.h"
#include "screenreader/accessibility.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QCalendarWidget>
#include <QHash>
#include <QPointer>
#include <QTableView>

namespace {
constexpr int kWeeks = 6;
constexpr int kDays = 7;
constexpr int kHeaders = kDays;   // the grid's first children: one header a weekday

// Null when the view's direct parent is not a calendar. The parts and the grid object take that as
// a sign that there is nothing to describe.
QCalendarWidget* CalendarOf(const QWidget* grid) { return qobject_cast<QCalendarWidget*>(grid->parentWidget()); }

// Days from the first shown date, or -1 when the date is not in the six weeks shown.
int PlaceOf(const QCalendarWidget* calendar, QDate date)
{
    const qint64 days = FirstShownDate(calendar).daysTo(date);
    // The last day shown is 41 days after the first, so 42 already gives -1. Dividing a place by 7
    // gives its week, and the remainder its column.
    return days >= 0 && days < kWeeks * kDays ? int(days) : -1;
}

Qt::DayOfWeek DayOfColumn(const QCalendarWidget* calendar, int column)
{
    // Qt numbers the days from Monday = 1 to Sunday = 7, hence the step down before the remainder
    // and up after it. With weeks that start on Sunday, column 1 gives (7 - 1 + 1) % 7 + 1 = 1,
    // Monday.
    return Qt::DayOfWeek((calendar->firstDayOfWeek() - 1 + column) % kDays + 1);
}

// The grid's cell of a model row and column; the weekday names take the model's first row.
QRect GlobalCellRect(QTableView* grid, int modelRow, int column)
{
    const QCalendarWidget* calendar = CalendarOf(grid);
    // With week numbers shown, the model's column 0 holds them and the days start at column 1.
    // Callers count day columns from 0 and need not know.
    const int firstColumn = calendar->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
    const QRect local = grid->visualRect(grid->model()->index(modelRow, firstColumn + column));
    return QRect(grid->viewport()->mapToGlobal(local.topLeft()), local.size());
}

// How many model rows come before the first week. It has to be added to a week's number before
// GlobalCellRect is called for a day.
int HeaderRows(const QCalendarWidget* calendar)
{
    return calendar->horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader ? 0 : 1;
}

// The parts of a grid: one header a weekday, one day a date.
class CalendarPart : public QAccessibleInterface {
public:
    explicit CalendarPart(QTableView* grid) : m_grid(grid) {}

    // Every access to the calendar in the parts depends on this check, since an assistive tool may
    // hold on to a part after the view has gone.
    bool isValid() const override { return m_grid && CalendarOf(m_grid); }
    // No QObject stands behind a part, so Qt cannot find it from one; the grid object registers
    // each part and keeps its id instead.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_grid ? m_grid->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_grid); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    // Becomes null by itself when the view is destroyed, which is what lets isValid() notice it.
    QPointer<QTableView> m_grid;
};

class WeekdayHeader : public CalendarPart {
public:
    WeekdayHeader(QTableView* grid, int column) : CalendarPart(grid), m_column(column) {}

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !isValid())
            return {};
        const QCalendarWidget* calendar = CalendarOf(m_grid);
        // Worked out at each call, so a change of the locale or of the first day of the week shows
        // without a new object.
        return calendar->locale().dayName(DayOfColumn(calendar, m_column), QLocale::LongFormat);
    }
    QRect rect() const override { return isValid() ? GlobalCellRect(m_grid, 0, m_column) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !isValid() || !m_grid->isVisible();
        return state;
    }

private:
    int m_column;
};

// A day bound to a date rather than to a position. Its place is computed afresh at each call, so
// when the calendar turns to a page without the date, the same object reports an empty rectangle,
// indexes of -1 and an invisible state until the date is shown again.
class DayCell : public CalendarPart, public QAccessibleTableCellInterface {
public:
    DayCell(QTableView* grid, QDate date) : CalendarPart(grid), m_date(date) {}

    QDate date() const { return m_date; }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !isValid())
            return {};
        // The weekday is the column header's, which a screen reader tells as the column changes.
        return CalendarDayText(m_date, CalendarOf(m_grid)->locale());
    }
    QRect rect() const override
    {
        const int place = Place();
        if (place < 0)
            return {};
        // Place 16 is week 2, column 2; with the weekday row shown it lies in model row 1 + 2 = 3.
        return GlobalCellRect(m_grid, HeaderRows(CalendarOf(m_grid)) + place / kDays, place % kDays);
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        const QCalendarWidget* calendar = CalendarOf(m_grid);
        state.selectable = true;
        state.focusable = true;
        state.selected = m_date == calendar->selectedDate();
        // The keyboard focus is the view's, never a cell's, so the focused day is the selected one
        // while the view has the focus.
        state.focused = state.selected && m_grid->hasFocus();
        state.invisible = Place() < 0 || !m_grid->isVisible();
        // Dates outside the calendar's range are still drawn in the grid, but cannot be chosen.
        state.disabled = m_date < calendar->minimumDate() || m_date > calendar->maximumDate();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // The caller gets a void pointer and treats it as the table cell interface. With two base
        // classes that part of the object has its own address, so the cast has to come before the
        // conversion to void.
        return t == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    bool isSelected() const override { return isValid() && m_date == CalendarOf(m_grid)->selectedDate(); }
    QList<QAccessibleInterface*> columnHeaderCells() const override
    {
        QAccessibleInterface* grid = parent();
        const int column = columnIndex();
        if (!grid || column < 0)
            return {};
        // The headers are the grid's first children, so a column's number is also its header's
        // child number.
        return {grid->child(column)};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return Place() < 0 ? -1 : Place() % kDays; }
    int rowIndex() const override { return Place() < 0 ? -1 : Place() / kDays; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    int Place() const { return isValid() ? PlaceOf(CalendarOf(m_grid), m_date) : -1; }
    QDate m_date;
};

// A group of days with the table's interface, not a table: a screen reader reads every day of
// a table's row when the focus comes into a new row, so a move by a week would give seven dates.
class CalendarGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit CalendarGridAccessible(QTableView* grid) : QAccessibleWidget(grid, QAccessible::Grouping) {}

    ~CalendarGridAccessible() override
    {
        // Registered interfaces belong to Qt's accessibility cache, not to these tables. Without
        // this the parts would stay registered after their grid has gone.
        for (QAccessible::Id id : std::as_const(m_headers))
            QAccessible::deleteAccessibleInterface(id);
        for (QAccessible::Id id : std::as_const(m_days))
            QAccessible::deleteAccessibleInterface(id);
    }

    QTableView* Grid() const { return static_cast<QTableView*>(widget()); }
    QCalendarWidget* Calendar() const { return CalendarOf(Grid()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && Calendar())
            return Calendar()->accessibleName();
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return kHeaders + kWeeks * kDays; }
    QAccessibleInterface* child(int index) const override
    {
        // The calendar is checked here because FirstShownDate reads from it without a check of its
        // own.
        if (index < 0 || index >= childCount() || !Calendar())
            return nullptr;
        if (index < kHeaders)
            return Header(index);
        // Index 7 is the first shown date and index 48 the last, 41 days later.
        return Day(FirstShownDate(Calendar()).addDays(index - kHeaders));
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || !Calendar())
            return -1;
        // The inverse of child(). A header is found by comparing it with those already registered,
        // its column being the key in the table; a day is placed by its date, so a day of another
        // page gives -1.
        if (child->role() == QAccessible::ColumnHeader) {
            for (auto it = m_headers.cbegin(); it != m_headers.cend(); ++it)
                if (QAccessible::accessibleInterface(it.value()) == child)
                    return it.key();
            return -1;
        }
        const auto* day = dynamic_cast<const DayCell*>(child);
        if (!day)
            return -1;
        const int place = PlaceOf(Calendar(), day->date());
        return place < 0 ? -1 : kHeaders + place;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The coordinates are global, as are the parts' rectangles. The search goes through
        // child(), so it may create and register parts on its way.
        for (int index = 0; index < childCount(); ++index) {
            QAccessibleInterface* part = child(index);
            if (part && part->rect().contains(x, y))
                return part;
        }
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        // Agrees with the focused state of DayCell: the selected day, and only while the view has
        // the focus.
        return Grid()->hasFocus() && Calendar() ? Day(Calendar()->selectedDate()) : nullptr;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // The table of the six weeks shown.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        if (row < 0 || row >= kWeeks || column < 0 || column >= kDays)
            return nullptr;
        // Row 2, column 3 is child 7 + 2 * 7 + 3 = 24. The bounds are checked first, since a
        // column of 7 would otherwise run on into the next week.
        return child(kHeaders + row * kDays + column);
    }
    int selectedCellCount() const override { return static_cast<int>(selectedCells().size()); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        // The selected date can lie outside the page shown; then no cell of this table is
        // selected.
        if (!Calendar() || PlaceOf(Calendar(), Calendar()->selectedDate()) < 0)
            return {};
        return {Day(Calendar()->selectedDate())};
    }
    QString columnDescription(int column) const override
    {
        QAccessibleInterface* header = column >= 0 && column < kDays ? child(column) : nullptr;
        return header ? header->text(QAccessible::Name) : QString();
    }
    QString rowDescription(int) const override { return {}; }
    // The selection is a single day, so whole rows and columns are never reported as selected, and
    // requests to select them are refused.
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return kDays; }
    int rowCount() const override { return kWeeks; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    // Returns the one header object of a column, registered at its first use. Later calls find it
    // by its id, so a caller sees the same object each time.
    QAccessibleInterface* Header(int column) const
    {
        auto found = m_headers.constFind(column);
        if (found != m_headers.cend())
            return QAccessible::accessibleInterface(found.value());
        const QAccessible::Id id = QAccessible::registerAccessibleInterface(new WeekdayHeader(Grid(), column));
        m_headers.insert(column, id);
        return QAccessible::accessibleInterface(id);
    }

    QAccessibleInterface* Day(QDate date) const
    {
        auto found = m_days.constFind(date);
        if (found != m_days.cend())
            return QAccessible::accessibleInterface(found.value());
        // Has to come before the insertion: the new date may itself be out of sight, as when the
        // selected day is on another page, and would then be dropped before it is returned.
        ForgetDaysOutOfSight();
        const QAccessible::Id id = QAccessible::registerAccessibleInterface(new DayCell(Grid(), date));
        m_days.insert(date, id);
        return QAccessible::accessibleInterface(id);
    }

    // The days of months long left are dropped once they fill two pages of the calendar.
    void ForgetDaysOutOfSight() const
    {
        // The limit is 2 * 6 * 7 = 84 days. Below it, days of other pages keep their objects, so
        // going back a month finds them again.
        if (m_days.size() < 2 * kWeeks * kDays)
            return;
        for (auto it = m_days.begin(); it != m_days.end();) {
            if (PlaceOf(Calendar(), it.key()) < 0) {
                // The interface is deleted while the iterator still holds its id; erase then gives
                // the next entry, so the loop must not step on by itself.
                QAccessible::deleteAccessibleInterface(it.value());
                it = m_days.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Ids rather than pointers, because the objects belong to Qt's cache. Both tables are mutable
    // since the const methods of the interface fill them on demand.
    mutable QHash<int, QAccessible::Id> m_headers;
    mutable QHash<QDate, QAccessible::Id> m_days;
};

// The calendar around the grid: no name of its own (the grid has it) and no focus of its
// own (its focus proxy, the grid, has it).
class CalendarAccessibleGroup : public QAccessibleWidget {
public:
    explicit CalendarAccessibleGroup(QWidget* calendar) : QAccessibleWidget(calendar, QAccessible::Grouping) {}
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? QString() : QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // Compares with the widget that really holds the focus. QWidget::hasFocus() follows the
        // focus proxy, so it would be true here while the grid has the focus, and two objects
        // would claim it.
        state.focused = QApplication::focusWidget() == widget();
        return state;
    }
};
} // namespace

// Has to agree with the way QCalendarWidget fills its grid, as places computed from this date are
// used to find model cells. A month that begins on a Wednesday (3), in weeks that start on Sunday
// (7), has (3 - 7 + 7) % 7 = 3 days of the month before in front of it. A remainder of 0 becomes
// 7, a full week.
QDate FirstShownDate(const QCalendarWidget* calendar)
{
    const QDate first(calendar->yearShown(), calendar->monthShown(), 1);
    int before = (first.dayOfWeek() - calendar->firstDayOfWeek() + kDays) % kDays;
    if (before == 0)
        before = kDays;
    return first.addDays(-before);
}

// Qt calls an accessibility factory with the object's class name and then with those of its base
// classes, so a subclass of QCalendarWidget is matched as well. Returning null leaves the object
// to other factories. The new interface passes to Qt.
QAccessibleInterface* CalendarAccessible(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    // The view's class is private to Qt, so it is known by its name alone; the cast to QTableView
    // rests on that name.
    if (className == QLatin1String("QCalendarView") && CalendarOf(widget))
        return new CalendarGridAccessible(static_cast<QTableView*>(widget));
    if (className == QLatin1String("QCalendarWidget"))
        return new CalendarAccessibleGroup(widget);
    return nullptr;
}

// Does nothing unless the grid has the focus and the selected date is on the page shown. The
// number passed on is the one child() understands: a day at place 10 is child 17.
void TellChosenDay(QCalendarWidget* calendar)
{
    QWidget* grid = calendar->focusProxy();
    const int place = PlaceOf(calendar, calendar->selectedDate());
    if (grid && grid->hasFocus() && place >= 0)
        TellFocusedChild(grid, kHeaders + place);
}
