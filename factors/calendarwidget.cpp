#include "factors/calendarwidget.h"

#include "factors/accessiblecalendarwidget.h"
#include "screenreader/accessibility.h"

#include <QAccessible>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QTableView>
#include <QTextCharFormat>
#include <QToolButton>

namespace {
// The calendar's accessible objects are the calendar's own: their factory is installed before
// the first calendar makes its day grid, whose stock object Qt would otherwise make and keep.
QWidget* WithCalendarAccessible(QWidget* parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(&CalendarAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    return parent;
}
} // namespace

MonthCalendar::MonthCalendar(QWidget* parent) : QCalendarWidget(WithCalendarAccessible(parent))
{
    // The day grid shares its height evenly among the weekday header and the six weeks. Left
    // to itself, it keeps every row one line of the application's font high, which in the
    // calendar's box pushes the sixth week out of sight.
    if (auto* grid = findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"))) {
        grid->verticalHeader()->setMinimumSectionSize(1);
        grid->horizontalHeader()->setMinimumSectionSize(1);
        // The grid's days are told by the calendar: Qt counts the grid's cells otherwise.
        TellItemFocusOurselves(grid, [this] { TellChosenDay(this); });
        grid->installEventFilter(this);
    }
    connect(this, &QCalendarWidget::selectionChanged, this, [this] { TellDay(false); });
    connect(this, &QCalendarWidget::currentPageChanged, this, [this] { TellDay(false); });
    for (const auto& [name, caption] : {std::pair{"qt_calendar_prevmonth", "Previous Month"},
                                        std::pair{"qt_calendar_nextmonth", "Next Month"}}) {
        if (auto* button = findChild<QToolButton*>(QLatin1String(name)))
            button->setAccessibleName(QLatin1String(caption));
    }
}

void MonthCalendar::TellDay(bool again)
{
    if (!again && selectedDate() == m_toldDay)
        return;
    m_toldDay = selectedDate();
    TellChosenDay(this);
}

bool MonthCalendar::eventFilter(QObject* watched, QEvent* event)
{
    // Returning to the grid must speak the day even if it is unchanged, hence the forced call.
    if (watched == focusProxy() && event->type() == QEvent::FocusIn)
        TellDay(true);
    return QCalendarWidget::eventFilter(watched, event);
}

const QStaticText& MonthCalendar::DayNumber(int day) const
{
    auto found = m_dayNumbers.find(day);
    if (found == m_dayNumbers.end()) {
        QStaticText text(QString::number(day));
        text.setTextFormat(Qt::PlainText);
        // Laying the text out here, for the calendar's font, spares each repaint that work.
        text.prepare(QTransform(), font());
        found = m_dayNumbers.insert(day, text);
    }
    return *found;
}

void MonthCalendar::paintCell(QPainter* painter, const QRect& rect, QDate date) const
{
    const bool selected = date == selectedDate();
    const bool shownMonth = date.month() == monthShown() && date.year() == yearShown();
    const bool offered = date >= minimumDate() && date <= maximumDate();
    const QPalette::ColorGroup group =
        !isEnabled() || !offered ? QPalette::Disabled : (isActiveWindow() ? QPalette::Active : QPalette::Inactive);

    // Later choices override earlier ones: weekday colour, then grey for days outside the shown
    // month, then the highlight's text colour for the selected day.
    QColor ink = palette().color(group, QPalette::Text);
    const QTextCharFormat weekday = weekdayTextFormat(Qt::DayOfWeek(date.dayOfWeek()));
    if (weekday.hasProperty(QTextFormat::ForegroundBrush))
        ink = weekday.foreground().color();
    if (!shownMonth)
        ink = palette().color(QPalette::Disabled, QPalette::Text);
    if (selected) {
        painter->fillRect(rect, palette().brush(group, QPalette::Highlight));
        ink = palette().color(group, QPalette::HighlightedText);
    }

    const QStaticText& number = DayNumber(date.day());
    const QSizeF size = number.size();
    painter->save();
    painter->setFont(font());
    painter->setPen(ink);
    // Centres the number: in a cell 30 wide, a number 12 wide starts (30 - 12) / 2 = 9 from the
    // left.
    painter->drawStaticText(QPointF(rect.x() + (rect.width() - size.width()) / 2.0,
                                    rect.y() + (rect.height() - size.height()) / 2.0),
                            number);
    painter->restore();
}

void MonthCalendar::changeEvent(QEvent* event)
{
    // The cached texts were laid out for the old font and their sizes would centre wrongly.
    if (event->type() == QEvent::FontChange)
        m_dayNumbers.clear();
    QCalendarWidget::changeEvent(event);
}
