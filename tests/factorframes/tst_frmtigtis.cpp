// The first factor frame as the user meets it: year and rank lists, the two calendars, the
// TIG and TIS points, the year message and Next.
#include "factorfixture.h"

#include "factors/datetext.h"
#include "factors/frmepr.h"
#include "factors/frmtigtis.h"
#include "factors/pointstext.h"
#include "factors/selectedrank.h"
#include "factors/tigtis.h"
#include "scoring/frmafsc.h"
#include "shell/messagebox.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace {
// The date both calendars show after the load. Points expected as literals in the tests start from
// it unless a test picks another day.
const QDate kStart(1997, 12, 21);

// The points a date gives for "SSgt" testing in 1998, as the frame must show them.
QString TigText(const QDate& date)
{
    // The casts are needed because braces do not allow a narrowing conversion from int; the
    // calendars' years, 1900 to 2200, fit 16 bits easily. Rank and year are fixed here, so the
    // result matches the frame only while its lists still stand at "SSgt" and 1998. The text comes
    // from the program's own scoring, so it checks that the frame passes on the right date, while
    // the literal tables check the arithmetic.
    return FormatPoints(TigPoints("SSgt", "1998", {std::int16_t(date.year()), std::int16_t(date.month()), std::int16_t(date.day())}));
}
QString TisText(const QDate& date)
{
    return FormatPoints(TisPoints("SSgt", "1998", {std::int16_t(date.year()), std::int16_t(date.month()), std::int16_t(date.day())}));
}

// Qt gives the table inside a QCalendarWidget this object name. Mouse clicks have to go to the
// table's viewport, and keys to the table itself.
QTableView* DayGrid(QCalendarWidget* calendar) { return calendar->findChild<QTableView*>("qt_calendar_calendarview"); }

// The cell that holds a day of the calendar's shown month: the grid runs row by row from
// the last days of the month before, through the shown month from its 1st, into the next.
QModelIndex DayCell(QCalendarWidget* calendar, int day)
{
    // The count of 1s tells which month a number belongs to: 0 before the shown month, 1 within
    // it, 2 after it. With Sunday first, December 1997 is preceded by 30 November, which is passed
    // over because no 1 has come yet; the 1 of January then ends the search range.
    QAbstractItemModel* model = DayGrid(calendar)->model();
    int firsts = 0;
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex cell = model->index(row, column);
            bool isDay = false;
            const int number = cell.data().toInt(&isDay);
            if (!isDay)
                continue;   // the weekday header
            if (number == 1)
                ++firsts;
            if (firsts == 1 && number == day)
                return cell;
        }
    // A day the shown month does not have, such as 31 in June, ends here with an invalid index, so
    // callers check isValid() where the day is in question.
    return {};
}

// Where a cell of the grid lies, in the calendar's own coordinates.
QRect CellInCalendar(QCalendarWidget* calendar, const QModelIndex& cell)
{
    QTableView* grid = DayGrid(calendar);
    // visualRect() counts from the viewport's corner, not the calendar's, so the corner is mapped
    // up while the size is kept.
    const QRect rect = grid->visualRect(cell);
    return QRect(grid->viewport()->mapTo(calendar, rect.topLeft()), rect.size());
}
} // namespace

// Tests the first factor frame in the running program: a test chooses a year, rank or date, then
// compares the date and points texts with literals or with the scoring functions. init starts the
// program and waits for the frame; cleanup stops it after the test. A change of year or rank moves
// the points of both calendars, while a change of date moves the boxes of its own calendar alone.
// The chosen rank also lives in the global SelectedRank, which the tests read beside the list, and
// Next carries it on to the cut-off frame.
class TestFrmTIGTIS : public QObject {
    Q_OBJECT
    FactorProgram run;

    FrmTIGTIS* frame() const { return Frames::TIGTIS(); }
    // Finds a control of the frame by type and object name. It gives null if either does not
    // match, and Text() uses the result without a check, so the names passed in must exist.
    template <class T> T* Find(const char* name) const { return frame()->findChild<T*>(name); }
    QString Text(const char* box) const { return Find<QLineEdit>(box)->text(); }
    QCalendarWidget* Calendar(const QString& name) const { return frame()->findChild<QCalendarWidget*>(name); }

private slots:
    void initTestCase() { InitTestEnvironment(); }
    void init()
    {
        QVERIFY(run.Start());
        // Retried because the frame may appear only after some turns of the event loop.
        QTRY_VERIFY(run.Showing("frmTIGTIS"));
    }
    void cleanup() { QVERIFY(run.Stop()); }

    void firstLoad()
    {
        QComboBox* year = frame()->cboYear();
        QCOMPARE(year->count(), 111);
        QCOMPARE(year->itemText(0), QString("1990"));
        QCOMPARE(year->itemText(110), QString("2100"));
        for (int i = 0; i < year->count(); ++i)
            QCOMPARE(year->itemText(i), QString::number(1990 + i));
        // Index 8 is 1990 + 8 = 1998.
        QCOMPARE(year->currentIndex(), 8);
        QCOMPARE(year->currentText(), QString("1998"));

        QComboBox* rank = frame()->cboRank();
        QCOMPARE(rank->count(), 3);
        QCOMPARE((QStringList{rank->itemText(0), rank->itemText(1), rank->itemText(2)}),
                 (QStringList{"MSgt", "TSgt", "SSgt"}));
        QCOMPARE(rank->currentIndex(), 2);
        QCOMPARE(SelectedRank, QString("SSgt"));
        QVERIFY(!year->isEditable() && !rank->isEditable());

        for (const char* name : {"calTIG", "calTIS"})
            QCOMPARE(Calendar(name)->selectedDate(), kStart);
        QCOMPARE(Text("txtTIGDate"), QString("12/21/1997"));
        QCOMPARE(Text("txtTISDate"), QString("12/21/1997"));
        // The expected cycle for SSgt and 1998 ends in August 1999. From December 1997 that is 2
        // years less 4 months: 2 * 6 - 4 / 2 = 10, and day 21 adds a half for TIG, giving 10.50.
        QCOMPARE(frame()->txtTIGPoints()->text(), QString("10.50"));
        // The same span for TIS: 2 * 2 - 4 / 6 = 3.33, with no credit for day 21.
        QCOMPARE(frame()->txtTISPoints()->text(), QString("3.33"));
        for (const char* name : {"txtTIGDate", "txtTISDate", "txtTIGPoints", "txtTISPoints"}) {
            QVERIFY2(Find<QLineEdit>(name)->isReadOnly(), name);
            QCOMPARE(Find<QLineEdit>(name)->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        }
    }

    // The load fills both lists first and then selects the year while no rank is chosen, so
    // the first scores are those of an empty rank text; the rank's selection follows.
    void loadOrder()
    {
        // The load in init has already left "SSgt" in this global. Without the clearing, the first
        // record below would show that old rank in place of an empty one.
        SelectedRank.clear();
        FrmTIGTIS fresh;
        QStringList seen;
        // Takes down the state at the moment the TIG points change: rank in the list,
        // SelectedRank, year, date text, points. It thereby shows that the other values are
        // already in place when the new points are written.
        auto record = [&] {
            seen << QStringLiteral("%1|%2|%3|%4|%5")
                        .arg(fresh.cboRank()->currentText(), SelectedRank, fresh.cboYear()->currentText(),
                             fresh.findChild<QLineEdit*>("txtTIGDate")->text(), fresh.txtTIGPoints()->text());
        };
        // Connected after construction and before RunLoad, so the texts written by the load are
        // caught. textChanged fires only when the text differs from before, so a second scoring
        // with an equal result would leave no record.
        connect(fresh.txtTIGPoints(), &QLineEdit::textChanged, this, record);
        QStringList tis;
        connect(fresh.txtTISPoints(), &QLineEdit::textChanged, this, [&](const QString& text) { tis << text; });
        fresh.RunLoad();
        // With an empty rank the points are those of the July cycle: 2 years less 5 months, so 12
        // - 2.5 + 0.5 = 10.00. Selecting SSgt moves the end to August and gives 10.50.
        QCOMPARE(seen, (QStringList{"||1998|12/21/1997|10.00", "SSgt|SSgt|1998|12/21/1997|10.50"}));
        // TIS in the same two steps: 4 - 5 / 6 = 3.17, then 4 - 4 / 6 = 3.33.
        QCOMPARE(tis, (QStringList{"3.17", "3.33"}));
        QCOMPARE(fresh.cboYear()->count(), 111);
    }

    void chooseRankAndYear_data()
    {
        QTest::addColumn<QString>("rank");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("tig");
        QTest::addColumn<QString>("tis");
        // Both calendars on their starting date, 21 December 1997.
        QTest::newRow("TSgt 1998: July cycle") << "TSgt" << "1998" << "10.00" << "3.17";
        QTest::newRow("MSgt 1998: July cycle") << "MSgt" << "1998" << "10.00" << "3.17";
        // One more year adds 6 TIG points and 2 TIS points to the starting values 10.50 and 3.33.
        QTest::newRow("SSgt 1999: a year more") << "SSgt" << "1999" << "16.50" << "5.33";
        // The cycle ends in August 1991, 6 years before the date's year: -36 - 2 + 0.5 = -37.50
        // and -12 - 4 / 6 = -12.67. Points below zero are shown as they come out, not held at 0.
        QTest::newRow("SSgt 1990: negative") << "SSgt" << "1990" << "-37.50" << "-12.67";
        QTest::newRow("MSgt 1990: negative") << "MSgt" << "1990" << "-38.00" << "-12.83";
        // 104 years lie between 1997 and 2101, far more than the caps of 60 and 40 allow.
        QTest::newRow("TSgt 2100: both caps") << "TSgt" << "2100" << "60.00" << "40.00";
    }
    void chooseRankAndYear()
    {
        QFETCH(QString, rank);
        QFETCH(QString, year);
        QFETCH(QString, tig);
        QFETCH(QString, tis);
        QVERIFY(Choose(frame()->cboRank(), rank));
        // SelectedRank has to follow the list at once, without waiting for the year to be chosen
        // too.
        QCOMPARE(SelectedRank, rank);
        QVERIFY(Choose(frame()->cboYear(), year));
        QCOMPARE(frame()->txtTIGPoints()->text(), tig);
        QCOMPARE(frame()->txtTISPoints()->text(), tis);
        // Only the points move; the date boxes keep the calendars' dates.
        QCOMPARE(Text("txtTIGDate"), QString("12/21/1997"));
        QCOMPARE(Text("txtTISDate"), QString("12/21/1997"));
        // Back to "SSgt": the cycle ends a month later again.
        QVERIFY(Choose(frame()->cboRank(), "SSgt"));
        QCOMPARE(SelectedRank, QString("SSgt"));
        QVERIFY(Choose(frame()->cboYear(), "1998"));
        QCOMPARE(frame()->txtTIGPoints()->text(), QString("10.50"));
        QCOMPARE(frame()->txtTISPoints()->text(), QString("3.33"));
    }

    // A click on a day picks it on that calendar alone; the day credits turn at the 15th
    // (TIG) and after the 16th (TIS).
    void pickDayWithMouse_data()
    {
        QTest::addColumn<QString>("calendar");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("dateText");
        QTest::addColumn<QString>("points");
        // The day alone makes the difference: 12 - 2 = 10.00 on the 14th, and the half point comes
        // on top from the 15th.
        QTest::newRow("TIG 14th: no credit") << "calTIG" << 14 << "12/14/1997" << "10.00";
        QTest::newRow("TIG 15th: half point") << "calTIG" << 15 << "12/15/1997" << "10.50";
        // 4 - 4 / 6 + 1 / 6 = 3.50; one day later the sixth is gone and 3.33 is left.
        QTest::newRow("TIS 16th: sixth point") << "calTIS" << 16 << "12/16/1997" << "3.50";
        QTest::newRow("TIS 17th: no credit") << "calTIS" << 17 << "12/17/1997" << "3.33";
    }
    void pickDayWithMouse()
    {
        QFETCH(QString, calendar);
        QFETCH(int, day);
        QFETCH(QString, dateText);
        QFETCH(QString, points);
        const bool tig = calendar == "calTIG";
        QCalendarWidget* picked = Calendar(calendar);
        // Move the other calendar first, so its boxes hold something of their own.
        QCalendarWidget* other = Calendar(tig ? "calTIS" : "calTIG");
        // visualRect() and the viewport share one coordinate system, so the middle of the cell's
        // rectangle can be used for the click as it is.
        QTest::mouseClick(DayGrid(other)->viewport(), Qt::LeftButton, {},
                          DayGrid(other)->visualRect(DayCell(other, 20)).center());
        QCOMPARE(other->selectedDate(), QDate(1997, 12, 20));
        // Read after the other calendar has moved to the 20th. If the click under test wrote to
        // the wrong boxes or put them back to the starting date, the comparison at the end would
        // fail.
        const QString otherDate = Text(tig ? "txtTISDate" : "txtTIGDate");
        const QString otherPoints = Text(tig ? "txtTISPoints" : "txtTIGPoints");
        QCOMPARE(otherDate, QString("12/20/1997"));

        const QModelIndex cell = DayCell(picked, day);
        QVERIFY(cell.isValid());
        QTest::mouseClick(DayGrid(picked)->viewport(), Qt::LeftButton, {}, DayGrid(picked)->visualRect(cell).center());
        QCOMPARE(picked->selectedDate(), QDate(1997, 12, day));
        QCOMPARE(Text(tig ? "txtTIGDate" : "txtTISDate"), dateText);
        QCOMPARE(Text(tig ? "txtTIGPoints" : "txtTISPoints"), points);
        QCOMPARE(Text(tig ? "txtTISDate" : "txtTIGDate"), otherDate);
        QCOMPARE(Text(tig ? "txtTISPoints" : "txtTIGPoints"), otherPoints);
    }

    // In its box each calendar shows its month and year, the weekday header and all six
    // weeks, whatever day the week starts on; every day of the month is whole and a click
    // picks it.
    void everyDayInView_data()
    {
        QTest::addColumn<QString>("calendar");
        QTest::addColumn<QDate>("month");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<int>("firstDay");   // 0: the locale's own
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        const QLocale german(QLocale::German, QLocale::Germany);
        // The months are chosen for their starts: March 1997 and August 1998 begin on a Saturday
        // and December 2000 on a Friday, each with 31 days. With Sunday first all three spread
        // over six weeks; March 1997, for instance, has the 1st alone in its first row and the
        // 30th and 31st in its last.
        for (const char* name : {"calTIG", "calTIS"})
            for (const QDate& month : {QDate(1997, 3, 1), QDate(1998, 8, 1), QDate(2000, 12, 1)}) {
                const QString tag = QString("%1 %2 ").arg(name, month.toString("yyyy-MM"));
                QTest::newRow(qPrintable(tag + "en_US, Sunday first")) << name << month << us << 0;
                QTest::newRow(qPrintable(tag + "de_DE, Monday first")) << name << month << german << 0;
                QTest::newRow(qPrintable(tag + "Saturday first")) << name << month << us << int(Qt::Saturday);
            }
    }
    void everyDayInView()
    {
        QFETCH(QString, calendar);
        QFETCH(QDate, month);
        QFETCH(QLocale, locale);
        QFETCH(int, firstDay);
        QCalendarWidget* shown = Calendar(calendar);
        // The locale has to be set before the first day of the week, because it brings a first day
        // of its own, as the comparison below expects when firstDay is 0.
        shown->setLocale(locale);
        if (firstDay)
            shown->setFirstDayOfWeek(Qt::DayOfWeek(firstDay));
        QCOMPARE(shown->firstDayOfWeek(), firstDay ? Qt::DayOfWeek(firstDay) : locale.firstDayOfWeek());
        shown->setSelectedDate(month);
        // The size is checked first, since the room for the grid and the buttons is meaningful
        // only at the size the frame really gives the calendar.
        QCOMPARE(shown->geometry().size(), TwipsSize(2415, 1695));

        // The month and year, whole.
        for (const char* name : {"qt_calendar_monthbutton", "qt_calendar_yearbutton"}) {
            auto* button = shown->findChild<QToolButton*>(name);
            QVERIFY2(button && button->isVisible(), name);
            const QRect place(button->mapTo(shown, QPoint(0, 0)), button->size());
            QVERIFY2(shown->rect().contains(place), name);
            // A button narrower than its size hint would lie inside the calendar and still cut off
            // its text.
            QVERIFY2(button->width() >= button->sizeHint().width(), name);
        }
        // Three letters are compared, so a button may show the month's name in full or shortened
        // to that length.
        QVERIFY(shown->findChild<QToolButton*>("qt_calendar_monthbutton")->text().startsWith(
            locale.standaloneMonthName(month.month()).left(3)));
        QCOMPARE(shown->findChild<QToolButton*>("qt_calendar_yearbutton")->text(), QString::number(month.year()));

        // The weekday header and every day of the month lie whole in the calendar, one line
        // of its font high at least; a click on the day picks it.
        QTableView* grid = DayGrid(shown);
        // Row 0 of the grid holds the weekday names, and its first cell stands for the whole row
        // here.
        const QRect header = CellInCalendar(shown, grid->model()->index(0, 0));
        QVERIFY(shown->rect().contains(header));
        // One text line of the calendar's font is the least height at which a day number is not
        // cut.
        const int line = QFontMetrics(shown->font()).height();
        for (int day = 1; day <= month.daysInMonth(); ++day) {
            const QModelIndex cell = DayCell(shown, day);
            QVERIFY(cell.isValid());
            const QRect place = CellInCalendar(shown, cell);
            // Both checks are needed: a row partly scrolled out of the grid could still lie within
            // the calendar's outline, behind the bar with month and year, and only the viewport
            // check would notice.
            QVERIFY2(shown->rect().contains(place) && grid->viewport()->rect().contains(grid->visualRect(cell)),
                     qPrintable(QString("day %1 at %2,%3 %4x%5").arg(day).arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height())));
            QVERIFY(place.height() >= line);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
            // Only days of the shown month are clicked, so the calendar stays on that month and
            // the cells found for later days remain right.
            QCOMPARE(shown->selectedDate(), QDate(month.year(), month.month(), day));
        }
        // After the loop the last day of the month is the selected one, so the box must show that
        // day.
        QCOMPARE(Text(calendar == "calTIG" ? "txtTIGDate" : "txtTISDate"),
                 DateBoxText(QDate(month.year(), month.month(), month.daysInMonth())));
    }

    // The keyboard picks a date as well: each change of the selected date counts.
    void pickDateWithKeyboard_data()
    {
        QTest::addColumn<QString>("calendar");
        QTest::addColumn<QList<QKeyCombination>>("keys");
        QTest::addColumn<QDate>("date");
        // A step up or down is one week: the 21st becomes the 14th.
        QTest::newRow("TIG up a week") << "calTIG" << QList<QKeyCombination>{Qt::Key_Up} << QDate(1997, 12, 14);
        QTest::newRow("TIG page up") << "calTIG" << QList<QKeyCombination>{Qt::Key_PageUp} << QDate(1997, 11, 21);
        QTest::newRow("TIG page down") << "calTIG" << QList<QKeyCombination>{Qt::Key_PageDown} << QDate(1998, 1, 21);
        // The 21st goes to the 20th, the 13th, back to the 20th and ends on the 19th.
        QTest::newRow("TIG left, up, down") << "calTIG" << QList<QKeyCombination>{Qt::Key_Left, Qt::Key_Up, Qt::Key_Down, Qt::Key_Left}
                                            << QDate(1997, 12, 19);
        QTest::newRow("TIS down a week") << "calTIS" << QList<QKeyCombination>{Qt::Key_Down} << QDate(1997, 12, 28);
        QTest::newRow("TIS up, right") << "calTIS" << QList<QKeyCombination>{Qt::Key_Up, Qt::Key_Right, Qt::Key_Right}
                                       << QDate(1997, 12, 16);
        QTest::newRow("TIS two pages up") << "calTIS" << QList<QKeyCombination>{Qt::Key_PageUp, Qt::Key_PageUp} << QDate(1997, 10, 21);
        // Enter on a day already selected must leave the date as it is.
        QTest::newRow("TIG up, Enter") << "calTIG" << QList<QKeyCombination>{Qt::Key_Up, Qt::Key_Return} << QDate(1997, 12, 14);
        QTest::newRow("TIG End: the month's last day") << "calTIG" << QList<QKeyCombination>{Qt::Key_End} << QDate(1997, 12, 31);
        QTest::newRow("TIS Home: the month's first day") << "calTIS" << QList<QKeyCombination>{Qt::Key_Home} << QDate(1997, 12, 1);
        // Runs over a month's end: 21 January, then 31 January, then a week on to 7 February.
        QTest::newRow("TIS next page, End, down") << "calTIS" << QList<QKeyCombination>{Qt::Key_PageDown, Qt::Key_End, Qt::Key_Down}
                                                  << QDate(1998, 2, 7);
        QTest::newRow("TIS a year back") << "calTIS" << QList<QKeyCombination>{Qt::CTRL | Qt::Key_PageUp} << QDate(1996, 12, 21);
        QTest::newRow("TIG a year on, Enter")
            << "calTIG" << QList<QKeyCombination>{Qt::CTRL | Qt::Key_PageDown, Qt::Key_Enter} << QDate(1998, 12, 21);
    }
    void pickDateWithKeyboard()
    {
        QFETCH(QString, calendar);
        QFETCH(QList<QKeyCombination>, keys);
        QFETCH(QDate, date);
        const bool tig = calendar == "calTIG";
        QCalendarWidget* picked = Calendar(calendar);
        picked->setFocus(Qt::TabFocusReason);
        // Keys are sent once the grid has the focus, not the calendar around it; the focus may
        // arrive late, hence the retry.
        QTRY_COMPARE(QApplication::focusWidget(), DayGrid(picked));
        const char* dateBox = tig ? "txtTIGDate" : "txtTISDate";
        const char* pointsBox = tig ? "txtTIGPoints" : "txtTISPoints";
        // The boxes are compared after every key and not just at the end, so a step that fails to
        // update them cannot be covered up by the next one.
        for (QKeyCombination key : keys) {
            QTest::keyClick(DayGrid(picked), key.key(), key.keyboardModifiers());
            const QDate now = picked->selectedDate();
            QCOMPARE(Text(dateBox), DateBoxText(now));
            QCOMPARE(Text(pointsBox), tig ? TigText(now) : TisText(now));
        }
        QCOMPARE(picked->selectedDate(), date);
        QCOMPARE(Text(tig ? "txtTIGDate" : "txtTISDate"), DateBoxText(date));
        QCOMPARE(Text(tig ? "txtTIGPoints" : "txtTISPoints"), tig ? TigText(date) : TisText(date));
        // The other calendar was never touched, so its points must still be the starting ones.
        QCOMPARE(Text(tig ? "txtTISPoints" : "txtTIGPoints"), tig ? QString("3.33") : QString("10.50"));
    }

    // The date boxes write the year in full, so dates a hundred years apart read apart, in
    // the short form of the user's locale.
    void dateBoxesShowTheYearInFull_data()
    {
        QTest::addColumn<QString>("calendar");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        const QLocale german(QLocale::German, QLocale::Germany);
        QTest::newRow("en_US TIG 1905") << "calTIG" << us << QDate(1905, 3, 21) << "3/21/1905";
        QTest::newRow("en_US TIG 2005") << "calTIG" << us << QDate(2005, 3, 21) << "3/21/2005";
        QTest::newRow("en_US TIS 1905") << "calTIS" << us << QDate(1905, 3, 21) << "3/21/1905";
        QTest::newRow("en_US TIS 2005") << "calTIS" << us << QDate(2005, 3, 21) << "3/21/2005";
        QTest::newRow("en_US TIS 2200") << "calTIS" << us << QDate(2200, 12, 31) << "12/31/2200";
        QTest::newRow("de_DE TIG 1905") << "calTIG" << german << QDate(1905, 3, 21) << "21.03.1905";
        QTest::newRow("de_DE TIS 2005") << "calTIS" << german << QDate(2005, 3, 21) << "21.03.2005";
    }
    void dateBoxesShowTheYearInFull()
    {
        QFETCH(QString, calendar);
        QFETCH(QLocale, locale);
        QFETCH(QDate, date);
        QFETCH(QString, text);
        const bool tig = calendar == "calTIG";
        // The box follows the default locale at the time of the change, so it is switched before
        // the date is set.
        QLocale::setDefault(locale);
        Calendar(calendar)->setSelectedDate(date);
        // Put back before the first comparison, because a failing QCOMPARE leaves the function at
        // once and the German default would stay on for the tests that follow.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(Text(tig ? "txtTIGDate" : "txtTISDate"), text);
        QCOMPARE(Text(tig ? "txtTISDate" : "txtTIGDate"), QString("12/21/1997"));
        // A press of Enter on the day picks it again, with the same text.
        Calendar(calendar)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(DayGrid(Calendar(calendar)), Qt::Key_Return);
        QCOMPARE(Text(tig ? "txtTIGDate" : "txtTISDate"), DateBoxText(date));
    }

    // The calendars offer 1 January 1900 to 31 December 2200; at both ends, with the year list
    // at its far ends too, the points are the plain arithmetic, never a wrapped value.
    void calendarRangeEnds()
    {
        for (const char* name : {"calTIG", "calTIS"}) {
            QCOMPARE(Calendar(name)->minimumDate(), QDate(1900, 1, 1));
            QCOMPARE(Calendar(name)->maximumDate(), QDate(2200, 12, 31));
        }
        QCalendarWidget* tig = Calendar("calTIG");
        QCalendarWidget* tis = Calendar("calTIS");

        QVERIFY(Choose(frame()->cboYear(), "2100"));
        // One day inside the limit, so that the first key press moves to the end of the range and
        // the second one runs against it.
        tig->setSelectedDate(QDate(1900, 1, 2));
        tis->setSelectedDate(QDate(1900, 1, 2));
        for (QCalendarWidget* calendar : {tig, tis}) {
            QTest::keyClick(DayGrid(calendar), Qt::Key_Left);
            QTest::keyClick(DayGrid(calendar), Qt::Key_Left);   // no date before the first
            QCOMPARE(calendar->selectedDate(), QDate(1900, 1, 1));
        }
        QCOMPARE(Text("txtTIGDate"), QString("1/1/1900"));
        // 2101 - 1900 is 201 years, worth 1206 and 402 points before the caps bring them to 60 and
        // 40.
        QCOMPARE(frame()->txtTIGPoints()->text(), QString("60.00"));
        QCOMPARE(frame()->txtTISPoints()->text(), QString("40.00"));

        QVERIFY(Choose(frame()->cboYear(), "1990"));
        tig->setSelectedDate(QDate(2200, 12, 30));
        tis->setSelectedDate(QDate(2200, 12, 30));
        for (QCalendarWidget* calendar : {tig, tis}) {
            QTest::keyClick(DayGrid(calendar), Qt::Key_Right);
            QTest::keyClick(DayGrid(calendar), Qt::Key_Right);   // no date after the last
            QCOMPARE(calendar->selectedDate(), QDate(2200, 12, 31));
        }
        QCOMPARE(Text("txtTISDate"), QString("12/31/2200"));
        // 1991 - 2201 = -210 whole years: -1260 + 8 months / 2 + 1/2, and -420 + 8 months / 6.
        QCOMPARE(frame()->txtTIGPoints()->text(), QString("-1255.50"));
        QCOMPARE(frame()->txtTISPoints()->text(), QString("-418.67"));
    }

    void yearMessage_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("OK") << int(QMessageBox::Ok);
        QTest::newRow("Cancel") << int(QMessageBox::Cancel);
    }
    void yearMessage()
    {
        QFETCH(int, button);
        // Moves the rank off its starting value, so that a message box that reset the lists would
        // be noticed as well.
        QVERIFY(Choose(frame()->cboRank(), "TSgt"));
        const QStringList before{frame()->cboYear()->currentText(), frame()->cboRank()->currentText(),
                                 frame()->txtTIGPoints()->text(), frame()->txtTISPoints()->text(), SelectedRank};
        // The title is announced to the guard before the click that opens the box.
        run.guard->Expect("Information on Year Testing");
        QTest::mouseClick(Find<QPushButton>("cmdInfo"), Qt::LeftButton);
        // The click has returned while the box is still open, so the frame must show it without
        // blocking. The QPointer turns null by itself when the box is deleted.
        QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        QVERIFY(box->isVisible());
        QCOMPARE(box->windowTitle(), QString("Information on Year Testing"));
        QCOMPARE(box->text(),
                 QString("This is the actual year you will be testing in!  If you test for SSgt in May of 1997 then you "
                         "will put '1997'.  The Time In Grade and Time In Service algorithims add '1' to the year you "
                         "input to satisfy the complete testing cycle.  If you were to test for TSgt in February of "
                         "1997, the cycle would end '31 July 1998!' "));
        QCOMPARE(box->standardButtons(), QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(box->icon(), QMessageBox::NoIcon);
        QVERIFY(box->iconPixmap().isNull());
        // A box sized to its text alone could cut off its own title, so the width is held against
        // the title's.
        QVERIFY(box->width() >= WholeTitleWidth(box->windowTitle()));
        QTest::mouseClick(box->button(QMessageBox::StandardButton(button)), Qt::LeftButton);
        // The box may be deleted only on a later turn of the event loop, so this waits for the
        // deletion instead of testing once.
        QTRY_VERIFY(box.isNull());
        QVERIFY(!QApplication::activeModalWidget());
        // Same five values as taken before the click; OK and Cancel are both expected to change
        // none of them.
        QCOMPARE((QStringList{frame()->cboYear()->currentText(), frame()->cboRank()->currentText(),
                              frame()->txtTIGPoints()->text(), frame()->txtTISPoints()->text(), SelectedRank}),
                 before);
        QVERIFY(run.Showing("frmTIGTIS"));
    }

    // Next creates the cut-off frame hidden, then hides this frame and shows the EPR frame; the
    // points are not recomputed on leaving and everything chosen stays for the way back.
    void nextAndBack()
    {
        QVERIFY(Choose(frame()->cboYear(), "1997"));
        QVERIFY(Choose(frame()->cboRank(), "TSgt"));
        const QString tig = frame()->txtTIGPoints()->text();
        // Neither frame may exist yet, otherwise the checks after Next could not show that Next
        // created them.
        QVERIFY(!Frames::Exists(FrameId::AFSC));
        QVERIFY(!Frames::Exists(FrameId::EPR));
        ClickButton(frame(), "Next");
        QVERIFY(run.Showing("frmEPR"));
        QVERIFY(Frames::Exists(FrameId::AFSC));
        QVERIFY(!Frames::AFSC()->isVisible());
        QVERIFY(!frame()->isVisible());

        ClickButton(Frames::EPR(), "Previous");
        QVERIFY(run.Showing("frmTIGTIS"));
        QCOMPARE(frame()->cboYear()->currentText(), QString("1997"));
        QCOMPARE(frame()->cboRank()->currentText(), QString("TSgt"));
        QCOMPARE(frame()->txtTIGPoints()->text(), tig);
        // Checks that the frame still reacts after being hidden and shown again, and has not
        // merely kept its texts.
        QVERIFY(Choose(frame()->cboRank(), "MSgt"));
        QCOMPARE(SelectedRank, QString("MSgt"));
    }

    // Next writes the rank into lblR of the cut-off frame; a later change of rank reaches it
    // only with the next Next.
    void nextCarriesTheRank()
    {
        QVERIFY(Choose(frame()->cboRank(), "TSgt"));
        MenuItem(frame(), "mnuNext")->trigger();
        QVERIFY(run.Showing("frmEPR"));
        // The pointer is kept through the way back and the second Next. That works because the
        // cut-off frame stays alive meanwhile and has its label rewritten instead of being built
        // anew.
        QLabel* lblR = Frames::AFSC()->lblR();
        QVERIFY(lblR);
        QCOMPARE(lblR->text(), QString("TSgt"));
        ClickButton(Frames::EPR(), "Previous");
        QVERIFY(Choose(frame()->cboRank(), "MSgt"));
        // Up to here the new rank is known to this frame only; the label still holds what the
        // first Next wrote.
        QCOMPARE(lblR->text(), QString("TSgt"));
        ClickButton(frame(), "Next");
        QCOMPARE(lblR->text(), QString("MSgt"));
    }

    void popupControls_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("opens");
        for (const char* name : {"fraContainer", "cmdInfo", "frmTIGCalculations", "frmTISCalculations", "txtTIGDate",
                                 "txtTIGPoints", "txtTISDate", "txtTISPoints", "Label1", "Label2", "Label3", "Label4",
                                 "Label5", "Label6", "lblYearTesting", "lblRank", "lblInfo"})
            QTest::newRow(name) << name << true;
        for (const char* name : {"cboYear", "cboRank", "calTIG", "calTIS"})
            QTest::newRow(name) << name << false;
    }
    void popupControls()
    {
        QFETCH(QString, control);
        QFETCH(bool, opens);
        QWidget* widget = frame()->findChild<QWidget*>(control);
        QVERIFY(widget);
        // A free point of a container (between its controls), the middle of any other control.
        QPoint at = widget->rect().center();
        if (control.endsWith("Calculations"))
            at = TwipsRect(800, 1080, 0, 0).topLeft();
        else if (control == "fraContainer")
            at = TwipsRect(2700, 1000, 0, 0).topLeft();
        if (control != "cmdInfo") {   // a left click there is the year message
            LeftPress(widget, at);
            QVERIFY(!OpenPopup());
        }
        // With opens false a menu of another kind may still appear; it just must not be the
        // frame's own. CloseMenus then clears away whatever opened.
        QCOMPARE(RightClick(widget, at) == frame()->controlMenu(), opens);
        CloseMenus();
    }

    void namesForScreenReaders()
    {
        QCOMPARE(frame()->cboYear()->accessibleDescription(), QString("Year Testing In"));
        QCOMPARE(frame()->cboRank()->accessibleDescription(), QString("Rank Testing For"));
        QCOMPARE(Calendar("calTIG")->accessibleName(), QString("Date of Rank"));
        QCOMPARE(Calendar("calTIS")->accessibleName(), QString("TAFMS Date"));
        QCOMPARE(Find<QLineEdit>("txtTIGDate")->accessibleName(), QString("TIG Date"));
        QCOMPARE(Find<QLineEdit>("txtTISDate")->accessibleName(), QString("TIS Date"));
        QCOMPARE(frame()->txtTIGPoints()->accessibleName(), QString("TIG Points"));
        QCOMPARE(frame()->txtTISPoints()->accessibleName(), QString("TIS Points"));
    }

    // The two rule labels: exact texts, the yellow look, and Label6 lying 135 over Label5's foot.
    void ruleLabels()
    {
        auto* tis = Find<QLabel>("Label5");
        auto* tig = Find<QLabel>("Label6");
        QCOMPARE(tis->text(),
                 QString("Time in Service Points:    Max is 40 pts.  Award 2 pts for each year of TAFMS up to 20 years, "
                         "as of the last day of the last month of the promotion cycle.  Credit 1/6 point for each "
                         "month of TAFMS (15 days or more = 1/6 pt; drop periods less than 15 days)."));
        // The leading 67 blanks fill the first line, so the words begin on the second one, below
        // the part where the two labels overlap.
        QCOMPARE(tig->text(), QString(67, ' ') +
                                  "Time in Grade Points:    Max is 60 pts.  Award 1/2 pt for each month in grade up to "
                                  "10 years, as of the first day of the last month of the promotion cycle (count 15 "
                                  "days or more as 1/2 pt; drop periods less than 15 days).");
        for (QLabel* label : {tis, tig}) {
            QVERIFY(label->wordWrap());
            QVERIFY(label->autoFillBackground());
            QCOMPARE(label->palette().color(label->backgroundRole()), QColor(255, 255, 192));
            QCOMPARE(label->palette().color(label->foregroundRole()),
                     QApplication::palette().color(QPalette::WindowText));
            QCOMPARE(label->frameShape(), QFrame::Box);
            QCOMPARE(label->frameShadow(), QFrame::Plain);
            QCOMPARE(label->lineWidth(), 1);
        }
        // Label6's first line stays blank, so no word hides under the foot of Label5, and
        // neither rule runs out of its box: the row inside each bottom border is bare.
        const QColor yellow(255, 255, 192);
        // True if the rows from and to, and those between, are plain yellow. Two columns at either
        // side are left out for the border. Rows are counted in pixels of the grabbed image, which
        // agree with the label's own at a device pixel ratio of 1.
        auto bareRows = [&](QLabel* label, int from, int to) {
            const QImage image = label->grab().toImage();
            for (int y = from; y <= to; ++y)
                for (int x = 2; x < image.width() - 2; ++x)
                    if (QColor(image.pixel(x, y)) != yellow)
                        return false;
            return true;
        };
        QVERIFY(bareRows(tig, 2, QFontMetrics(tig->font()).lineSpacing() - 1));
        // The counter-check: the whole inside must not be bare, or the other calls would also pass
        // on a label that paints no text at all.
        QVERIFY(!bareRows(tig, 2, tig->height() - 3));
        // Row height - 1 is the border line itself, so height - 2 is the last row inside it; text
        // running out of the box would leave marks there.
        QVERIFY(bareRows(tig, tig->height() - 2, tig->height() - 2));
        QVERIFY(bareRows(tis, tis->height() - 2, tis->height() - 2));
        QCOMPARE(tis->geometry(), TwipsRect(120, 2040, 3375, 1335));
        QCOMPARE(tig->geometry(), TwipsRect(120, 3240, 3375, 1215));
        // Label5 ends at 2040 + 1335 = 3375 and Label6 starts at 3240. Both edges are converted to
        // pixels before subtracting, so their rounding is taken in.
        QCOMPARE(tis->geometry().intersected(tig->geometry()).height(), Px(3375) - Px(3240));
    }

    // Where the controls stand, in their containers.
    void layout_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("container");
        QTest::addColumn<QRect>("place");
        // Places are relative to the container in the second column, which is why the two
        // calculation frames can repeat the same inner positions.
        QTest::newRow("lblYearTesting") << "lblYearTesting" << "fraContainer" << TwipsRect(120, 240, 1335, 255);
        QTest::newRow("cboYear") << "cboYear" << "fraContainer" << TwipsRect(120, 480, 1335, 315);
        QTest::newRow("cmdInfo") << "cmdInfo" << "fraContainer" << TwipsRect(1800, 480, 735, 255);
        QTest::newRow("lblRank") << "lblRank" << "fraContainer" << TwipsRect(120, 960, 1335, 255);
        QTest::newRow("cboRank") << "cboRank" << "fraContainer" << TwipsRect(120, 1200, 1335, 315);
        QTest::newRow("lblInfo") << "lblInfo" << "fraContainer" << TwipsRect(120, 1800, 3615, 255);
        QTest::newRow("frmTIGCalculations") << "frmTIGCalculations" << "fraContainer" << TwipsRect(3840, 240, 4095, 2055);
        QTest::newRow("frmTISCalculations") << "frmTISCalculations" << "fraContainer" << TwipsRect(3840, 2400, 4095, 2055);
        QTest::newRow("Label3") << "Label3" << "frmTIGCalculations" << TwipsRect(240, 360, 1215, 255);
        QTest::newRow("txtTIGDate") << "txtTIGDate" << "frmTIGCalculations" << TwipsRect(240, 600, 1215, 375);
        QTest::newRow("Label2") << "Label2" << "frmTIGCalculations" << TwipsRect(240, 1200, 1215, 255);
        QTest::newRow("txtTIGPoints") << "txtTIGPoints" << "frmTIGCalculations" << TwipsRect(240, 1440, 1215, 375);
        QTest::newRow("calTIG") << "calTIG" << "frmTIGCalculations" << TwipsRect(1560, 240, 2415, 1695);
        QTest::newRow("Label4") << "Label4" << "frmTISCalculations" << TwipsRect(240, 360, 1215, 255);
        QTest::newRow("txtTISDate") << "txtTISDate" << "frmTISCalculations" << TwipsRect(240, 600, 1215, 375);
        QTest::newRow("Label1") << "Label1" << "frmTISCalculations" << TwipsRect(240, 1200, 1215, 255);
        QTest::newRow("txtTISPoints") << "txtTISPoints" << "frmTISCalculations" << TwipsRect(240, 1440, 1215, 375);
        QTest::newRow("calTIS") << "calTIS" << "frmTISCalculations" << TwipsRect(1560, 240, 2415, 1695);
    }
    void layout()
    {
        QFETCH(QString, control);
        QFETCH(QString, container);
        QFETCH(QRect, place);
        QWidget* widget = frame()->findChild<QWidget*>(control);
        QVERIFY(widget);
        // Checked along with the place, since the same geometry in another parent would put the
        // control elsewhere on the screen.
        QCOMPARE(widget->parentWidget()->objectName(), container);
        QCOMPARE(widget->geometry(), place);
    }

    void captionsAndFonts()
    {
        QCOMPARE(Find<QGroupBox>("frmTIGCalculations")->title(), QString("Time in Grade Calculations"));
        QCOMPARE(Find<QGroupBox>("frmTISCalculations")->title(), QString("Time in Service Calculations (TAFMS Date)"));
        QVERIFY(Find<QGroupBox>("fraContainer")->title().isEmpty());
        QCOMPARE(Find<QPushButton>("cmdInfo")->text(), QString("<-- Info"));
        const QList<std::pair<const char*, const char*>> labels{{"lblYearTesting", "Year Testing In:"},
                                                               {"lblRank", "Rank Testing For:"},
                                                               {"lblInfo", "Information: (AFPAM 36-2241 Vol 1)"}};
        for (const auto& [name, text] : labels) {
            QCOMPARE(Find<QLabel>(name)->text(), QString(text));
            QVERIFY2(Find<QLabel>(name)->font().bold(), name);
            QCOMPARE(Find<QLabel>(name)->font().pointSizeF(), 8.25);
        }
        // Every one-line caption shows whole in its place.
        for (QLabel* label : frame()->findChildren<QLabel*>()) {
            // The wrapping rule labels are left out, as their full text is naturally wider than
            // one line.
            if (!label->wordWrap())
                QVERIFY2(QFontMetricsF(label->font()).horizontalAdvance(label->text()) <= label->contentsRect().width(),
                         qPrintable(label->objectName()));
        }
        for (const char* name : {"frmTIGCalculations", "frmTISCalculations"}) {
            QVERIFY(Find<QGroupBox>(name)->font().bold());
            QCOMPARE(Find<QGroupBox>(name)->font().pointSizeF(), 8.25);
        }
        // Label numbers do not follow the frames: Label3 and Label2 belong to the TIG frame,
        // Label4 and Label1 to the TIS frame.
        for (const auto& [name, text] : QList<std::pair<const char*, const char*>>{
                 {"Label3", "Date"}, {"Label4", "Date"}, {"Label2", "TIG Points"}, {"Label1", "TIS Points"}}) {
            QCOMPARE(Find<QLabel>(name)->text(), QString(text));
            QCOMPARE(Find<QLabel>(name)->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        }
    }
};

QTEST_MAIN(TestFrmTIGTIS)
#include "tst_frmtigtis.moc"
