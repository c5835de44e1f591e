#pragma once
// The month calendar of the TIG and TIS dates: Qt's calendar, with its day cells drawn from
// day numbers laid out once (the stock drawing lays out every cell's text at every paint),
// and all six weeks of its grid in view however small its box. A screen reader hears the
// chosen day, as a whole date, whenever the day grid gets the focus or the day changes.
#include <QCalendarWidget>
#include <QHash>
#include <QStaticText>

class MonthCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    explicit MonthCalendar(QWidget* parent = nullptr);

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const QStaticText& DayNumber(int day) const;
    // Tells a screen reader the chosen day once: a move to another month changes both the
    // selection and the page shown.
    void TellDay(bool again);
    mutable QHash<int, QStaticText> m_dayNumbers;
    QDate m_toldDay;
};
