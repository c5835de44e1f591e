/*
 * Lets the user choose a test year, a rank and two calendar dates, and shows the time in grade and
 * time in service points that follow. The constructor builds the controls and connects their
 * signals; Load fills the lists afterwards, and its selections run the first calculation. Year and
 * rank changes recompute both results, a date change just its own. The inputs live in the controls
 * and are read afresh for each calculation, while the rank is also copied to the shared
 * SelectedRank and, on Next, to the AFSC frame.
 */
#include "factors/frmtigtis.h"

#include "factors/calendarwidget.h"
#include "factors/datetext.h"
#include "factors/frmcontrols.h"
#include "factors/frmepr.h"
#include "factors/pointstext.h"
#include "factors/selectedrank.h"
#include "factors/tigtis.h"
#include "factors/yearsandranks.h"
#include "scoring/frmafsc.h"
#include "shell/fonts.h"
#include "screenreader/announcer.h"
#include "shell/frames.h"
#include "shell/groupframe.h"
#include "shell/messagebox.h"
#include "shell/twips.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

// The names and captions that tell the two calculation frames apart.
struct CalculationNames {
    const char* frame;
    const char* caption;
    // Top of the group frame within the content area, in twips.
    double y;
    const char* dateLabel;
    // The object names of the two boxes and the calendar double as lookup keys: the constructor
    // finds the controls by them, so a rename in the tables needs the same rename there.
    const char* dateBox;
    const char* dateBoxName;
    const char* pointsLabel;
    // Serves both as the label's text and as the accessible name of the points box.
    const char* pointsCaption;
    const char* pointsBox;
    const char* calendar;
    const char* calendarName;
};

namespace {
const FrameChrome kChrome{"frmTIGTIS", "Time in Grade & Time in Service", 8115, 5115, "Exit Program", "Infromation on TVL98", "&Information", FrameId::None, FrameId::EPR, false, false, true};

// Both calendars start on this date, whatever the day the program runs.
const QDate kStartingDate(1997, 12, 21);
// The dates the calendars offer. With any year of the year list, the whole years counted
// from these dates stay between -210 and 201, far inside 16 bits.
const QDate kFirstDate(kFirstCalendarDate.year, kFirstCalendarDate.month, kFirstCalendarDate.day);
const QDate kLastDate(kLastCalendarDate.year, kLastCalendarDate.month, kLastCalendarDate.day);

// Shown to the user only; TisPoints supplies the figure. The cap agrees with the rates: 20 years
// at 2 points, or 240 months at 1/6, make 40.
const char* const kTisRule =
    "Time in Service Points:    Max is 40 pts.  Award 2 pts for each year of TAFMS up to 20 years, as of the "
    "last day of the last month of the promotion cycle.  Credit 1/6 point for each month of TAFMS (15 days or "
    "more = 1/6 pt; drop periods less than 15 days).";
// Likewise only shown: 10 years are 120 months, which at 1/2 point each make 60.
const char* const kTigRule =
    "Time in Grade Points:    Max is 60 pts.  Award 1/2 pt for each month in grade up to 10 years, as of the "
    "first day of the last month of the promotion cycle (count 15 days or more as 1/2 pt; drop periods less "
    "than 15 days).";
const char* const kYearMessage =
    "This is the actual year you will be testing in!  If you test for SSgt in May of 1997 then you will put "
    "'1997'.  The Time In Grade and Time In Service algorithims add '1' to the year you input to satisfy the "
    "complete testing cycle.  If you were to test for TSgt in February of 1997, the cycle would end "
    "'31 July 1998!' ";

// Narrows the date to 16-bit parts, relying on the range that NewCalendar sets for the selection.
CalendarDate DateOf(const QCalendarWidget* calendar)
{
    const QDate date = calendar->selectedDate();
    return {static_cast<std::int16_t>(date.year()), static_cast<std::int16_t>(date.month()),
            static_cast<std::int16_t>(date.day())};
}

// Ctrl+Page Up and Ctrl+Page Down pick the same day a year earlier or later, so dates far
// back are in reach from the keyboard.
class YearKeys : public QObject {
public:
    // The calendar is the parent as well as the target, so the filter is deleted with it and needs
    // no other owner.
    explicit YearKeys(QCalendarWidget* calendar) : QObject(calendar), m_calendar(calendar) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // The modifiers must be exactly Ctrl; with Shift held too, the key goes on to the
            // calendar's own handling.
            if (key->modifiers() == Qt::ControlModifier && (key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown)) {
                // addYears turns 29 February into 28 February in a year without a leap day, and
                // the calendar holds the result within its range. The changed selection then runs
                // the usual date slot. Returning true keeps the day view from acting on the same
                // key.
                m_calendar->setSelectedDate(m_calendar->selectedDate().addYears(key->key() == Qt::Key_PageUp ? -1 : 1));
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QCalendarWidget* m_calendar;
};

// With typing disabled, the current text is an entry of the list or, with nothing selected, empty.
QComboBox* NewList(const char* name, QWidget* parent, const QString& description)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(false);
    list->setAccessibleDescription(description);
    return list;
}

QCalendarWidget* NewCalendar(const char* name, QWidget* parent, const QString& accessibleName)
{
    auto* calendar = new MonthCalendar(parent);
    calendar->setObjectName(name);
    calendar->setAccessibleName(accessibleName);
    calendar->setFont(SansSerif(7));
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    calendar->setGridVisible(false);
    calendar->setDateRange(kFirstDate, kLastDate);
    // No slot is connected yet, so this sets the date without a calculation; Load writes it to the
    // date box.
    calendar->setSelectedDate(kStartingDate);
    // Typing a date into the calendar starts from today's date and misreads leading zeros;
    // the arrow and page keys pick dates instead.
    calendar->setDateEditEnabled(false);
    // The calendar passes its keyboard focus to the inner day view, so key presses arrive there
    // and a filter on the calendar itself would miss them.
    if (QWidget* days = calendar->focusProxy())
        days->installEventFilter(new YearKeys(calendar));
    return calendar;
}

// The two groups are stacked: this one starts at 240 and is 2055 high, so it ends at 2295, 105
// above the next one at 2400.
const CalculationNames kTigNames{"frmTIGCalculations", "Time in Grade Calculations", 240, "Label3", "txtTIGDate",
                                 "TIG Date", "Label2", "TIG Points", "txtTIGPoints", "calTIG", "Date of Rank"};
const CalculationNames kTisNames{"frmTISCalculations", "Time in Service Calculations (TAFMS Date)", 2400, "Label4",
                                 "txtTISDate", "TIS Date", "Label1", "TIS Points", "txtTISPoints", "calTIS",
                                 "TAFMS Date"};
} // namespace

FrmTIGTIS::FrmTIGTIS() : Frame(kChrome)
{
    QWidget* area = NewGroupFrame("fraContainer", this);
    SetContentArea(area, 0, 480, 8055, 4575);
    BuildSelection(area);
    BuildRuleLabels(area);
    QWidget* tig = BuildCalculations(area, kTigNames);
    QWidget* tis = BuildCalculations(area, kTisNames);
    // BuildCalculations returns just the group frame, so its controls are fetched by name. This
    // has to come before the connections below, which use the pointers.
    m_txtTIGDate = tig->findChild<QLineEdit*>("txtTIGDate");
    m_txtTIGPoints = tig->findChild<QLineEdit*>("txtTIGPoints");
    m_calTIG = tig->findChild<QCalendarWidget*>("calTIG");
    m_txtTISDate = tis->findChild<QLineEdit*>("txtTISDate");
    m_txtTISPoints = tis->findChild<QLineEdit*>("txtTISPoints");
    m_calTIS = tis->findChild<QCalendarWidget*>("calTIS");
    // The points change with the year, the rank and the dates, none of them the points box.
    AnnounceTextChanges(m_txtTIGPoints);
    AnnounceTextChanges(m_txtTISPoints);

    // The lists are still empty here, so their handlers do not run before Load makes its
    // selections.
    connect(m_cboYear, &QComboBox::currentIndexChanged, this, &FrmTIGTIS::YearChanged);
    connect(m_cboRank, &QComboBox::currentIndexChanged, this, &FrmTIGTIS::RankChanged);
    connect(m_calTIG, &QCalendarWidget::selectionChanged, this, &FrmTIGTIS::TigDatePicked);
    connect(m_calTIS, &QCalendarWidget::selectionChanged, this, &FrmTIGTIS::TisDatePicked);
    // Enter or a double click on a day picks it too (the date shown is already the one picked).
    connect(m_calTIG, &QCalendarWidget::activated, this, &FrmTIGTIS::TigDatePicked);
    connect(m_calTIS, &QCalendarWidget::activated, this, &FrmTIGTIS::TisDatePicked);

    QList<QWidget*> popup{tig, tis, m_txtTIGDate, m_txtTIGPoints, m_txtTISDate, m_txtTISPoints};
    // findChild gives null for an unknown name, so these have to match the names set by the Build
    // methods.
    for (const char* name : {"cmdInfo", "Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "lblYearTesting",
                             "lblRank", "lblInfo"})
        popup << findChild<QWidget*>(name);
    for (QWidget* control : popup)
        AddPopupControl(control);
    // Comes last because it needs the final widths; the search also reaches the labels inside both
    // groups.
    FitLabelsToTheirWidth(this);
}

void FrmTIGTIS::BuildSelection(QWidget* area)
{
    Place(NewLabel("lblYearTesting", area, "Year Testing In:", SansSerif(8.25, true)), 120, 240, 1335, 255);
    m_cboYear = NewList("cboYear", area, "Year Testing In");
    Place(m_cboYear, 120, 480, 1335, 315);

    auto* info = new QPushButton("<-- Info", area);
    info->setObjectName("cmdInfo");
    info->setAccessibleName("Information on Year Testing");
    Place(info, 1800, 480, 735, 255);
    connect(info, &QPushButton::clicked, this, &FrmTIGTIS::ShowYearMessage);

    Place(NewLabel("lblRank", area, "Rank Testing For:", SansSerif(8.25, true)), 120, 960, 1335, 255);
    m_cboRank = NewList("cboRank", area, "Rank Testing For");
    Place(m_cboRank, 120, 1200, 1335, 315);

    Place(NewLabel("lblInfo", area, "Information: (AFPAM 36-2241 Vol 1)", SansSerif(8.25, true)), 120, 1800, 3615,
          255);
}

void FrmTIGTIS::BuildRuleLabels(QWidget* area)
{
    // Label6 overlaps the foot of Label5 by 135; its caption opens with 67 spaces, so its
    // first line stays blank there and Label5 is drawn over it.
    QLabel* tis = NewRuleLabel("Label5", area, kTisRule);
    Place(tis, 120, 2040, 3375, 1335);
    QLabel* tig = NewRuleLabel("Label6", area, QString(67, QLatin1Char(' ')) + QLatin1String(kTigRule));
    Place(tig, 120, 3240, 3375, 1215);
    // Label6 was created later and would otherwise be stacked on top, hiding the foot of Label5.
    tis->raise();
}

// Both groups share this layout and differ in their names, captions and y. The boxes and the
// calendar become children of the returned frame, which is what lets the constructor find them
// through it.
QWidget* FrmTIGTIS::BuildCalculations(QWidget* area, const CalculationNames& names)
{
    QWidget* frame = NewGroupFrame(names.frame, area, names.caption);
    Place(frame, 3840, names.y, 4095, 2055);

    QLabel* date = NewLabel(names.dateLabel, frame, "Date");
    date->setAlignment(Qt::AlignCenter);
    Place(date, 240, 360, 1215, 255);
    Place(NewReadOnlyBox(names.dateBox, frame, names.dateBoxName), 240, 600, 1215, 375);

    QLabel* points = NewLabel(names.pointsLabel, frame, names.pointsCaption);
    points->setAlignment(Qt::AlignCenter);
    Place(points, 240, 1200, 1215, 255);
    Place(NewReadOnlyBox(names.pointsBox, frame, names.pointsCaption), 240, 1440, 1215, 375);

    Place(NewCalendar(names.calendar, frame, names.calendarName), 1560, 240, 2415, 1695);
    return frame;
}

// Appends entries without clearing, so it expects the lists to be empty.
void FrmTIGTIS::Load()
{
    // The lists get their entries without a selection; the selections below are what
    // runs the year and rank handling, the year first while no rank is chosen yet.
    {
        const QSignalBlocker blockYear(m_cboYear);
        for (std::int16_t year = kFirstYearTesting; year <= kLastYearTesting; ++year)
            m_cboYear->addItem(QString::number(year));
        // The first addItem selected entry 0 by itself; -1 takes that back.
        m_cboYear->setCurrentIndex(-1);
    }
    {
        const QSignalBlocker blockRank(m_cboRank);
        for (auto rank = kRanks.rbegin(); rank != kRanks.rend(); ++rank)   // "MSgt", "TSgt", "SSgt"
            m_cboRank->addItem(QLatin1String(*rank));
        // Keeps the rank text empty while the year selection below runs its handler.
        m_cboRank->setCurrentIndex(-1);
    }
    // The calendars' selections have not changed since the slots were connected, so the date boxes
    // are filled here directly.
    m_txtTIGDate->setText(DateBoxText(m_calTIG->selectedDate()));
    m_txtTISDate->setText(DateBoxText(m_calTIS->selectedDate()));
    // The ninth entry, kFirstYearTesting + 8. YearChanged runs at once, still with an empty rank.
    m_cboYear->setCurrentIndex(8);
    // The third entry of the reversed list, "SSgt". RankChanged stores it and recomputes with both
    // choices made.
    m_cboRank->setCurrentIndex(2);
}

void FrmTIGTIS::YearChanged()
{
    RecalcTigPoints();
    RecalcTisPoints();
}

void FrmTIGTIS::RankChanged()
{
    const QString rank = m_cboRank->currentText();
    // Text that matches no known rank, such as that of an empty selection, leaves SelectedRank as
    // it was. The calculations below are passed the list's text either way.
    for (const char* known : kRanks) {
        if (rank == QLatin1String(known)) {
            SelectedRank = rank;
            break;
        }
    }
    RecalcTigPoints();
    RecalcTisPoints();
}

// Takes rank, year and date straight from the controls, so a handler can call it without preparing
// anything; the date box plays no part.
void FrmTIGTIS::RecalcTigPoints()
{
    m_txtTIGPoints->setText(FormatPoints(TigPoints(m_cboRank->currentText(), m_cboYear->currentText(), DateOf(m_calTIG))));
}

void FrmTIGTIS::RecalcTisPoints()
{
    m_txtTISPoints->setText(FormatPoints(TisPoints(m_cboRank->currentText(), m_cboYear->currentText(), DateOf(m_calTIS))));
}

// Runs for a changed selection and for an activated day. The date that activated sends is dropped
// in favour of the selected one.
void FrmTIGTIS::TigDatePicked()
{
    m_txtTIGDate->setText(DateBoxText(m_calTIG->selectedDate()));
    RecalcTigPoints();
}

void FrmTIGTIS::TisDatePicked()
{
    m_txtTISDate->setText(DateBoxText(m_calTIS->selectedDate()));
    RecalcTisPoints();
}

// The answer is not read, so Ok and Cancel have the same effect here.
void FrmTIGTIS::ShowYearMessage()
{
    ShowMessageBox("msgYearTesting", "Information on Year Testing", kYearMessage, QMessageBox::Ok | QMessageBox::Cancel,
                   this);
}

void FrmTIGTIS::Next()
{
    // The rank goes on to the cut-off frame first; referring to it creates it, hidden.
    if (QLabel* rank = Frames::AFSC()->lblR())
        rank->setText(m_cboRank->currentText());
    // This override does its own hiding and showing and does not call Frame::Next.
    Frames::HideFrame(this);
    Frames::ShowFrame(Frames::EPR());
}

// These accessors search by object name at each call and return null when no child has it, so the
// names given in BuildSelection and the two name tables must stay in step with them.
QComboBox* FrmTIGTIS::cboYear() const { return findChild<QComboBox*>("cboYear"); }
QComboBox* FrmTIGTIS::cboRank() const { return findChild<QComboBox*>("cboRank"); }
QLineEdit* FrmTIGTIS::txtTIGPoints() const { return findChild<QLineEdit*>("txtTIGPoints"); }
QLineEdit* FrmTIGTIS::txtTISPoints() const { return findChild<QLineEdit*>("txtTISPoints"); }
