/*
 * Compares what the program's frames show with what their own inputs call for, and words the first
 * mismatch as a message; an empty text means agreement. PromiseChecker::Broken checks which frames
 * are up, then the factor and cut-off frames that exist, then the results. Expected values are
 * worked out again from the texts, dates and choices on screen, together with the shared
 * SelectedRank and CutOffTable. EnteredState flattens the same widgets into one text for comparing
 * before and after a step.
 */
#include "invariants.h"

#include "qualitysupport.h"

#include "factors/datetext.h"
#include "factors/eprpoints.h"
#include "factors/frmdecorations.h"
#include "factors/frmepr.h"
#include "factors/frmtigtis.h"
#include "factors/pointstext.h"
#include "factors/selectedrank.h"
#include "factors/tigtis.h"
#include "data/cutofftable.h"
#include "scoring/cutofftext.h"
#include "scoring/frmafsc.h"
#include "scoring/frmresults.h"
#include "shell/frames.h"
#include "shell/frmabout.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {
// Cut to 60 characters so that a text of thousands doesn't swamp the message.
QString Quoted(const QString& text) { return QLatin1Char('"') + text.left(60) + (text.size() > 60 ? "...\"" : "\""); }

// A points text as FormatPoints writes it, read back.
bool IsPointsText(const QString& text, double* value)
{
    *value = TextToNumber(text);
    // A text that reads as a number but is spelled otherwise than FormatPoints would spell it
    // fails here; value is set either way.
    return text == FormatPoints(*value);
}

CalendarDate DateOf(const QCalendarWidget* calendar)
{
    const QDate date = calendar->selectedDate();
    return {static_cast<std::int16_t>(date.year()), static_cast<std::int16_t>(date.month()),
            static_cast<std::int16_t>(date.day())};
}

// Searches the whole widget tree under frame and gives nullptr unless both type and object name
// match, so the names passed in must stay those the frames set.
template <class T> T* Named(const QWidget* frame, const char* name) { return frame->findChild<T*>(QLatin1String(name)); }

// The index of the one chosen cut-off option, -1 when none or several are chosen.
int ChosenOption(const FrmAFSC* afsc)
{
    int chosen = -1;
    for (int i = 0; i < 3; ++i) {
        auto* option = afsc->findChild<QRadioButton*>(QStringLiteral("optChoice(%1)").arg(i));
        if (option && option->isChecked()) {
            // A second checked button makes the choice ambiguous, which callers see as no choice
            // at all.
            if (chosen >= 0)
                return -1;
            chosen = i;
        }
    }
    return chosen;
}

// Takes year, rank and calendar dates as the inputs and tests the date boxes and points against
// them. The year and rank are checked first because the points are computed from them.
QString BrokenTigTis(FrmTIGTIS* frame)
{
    const QString year = frame->cboYear()->currentText();
    const QString rank = frame->cboRank()->currentText();
    const int yearValue = year.toInt();
    // toInt gives 0 for a text it can't read, which the range refuses; comparing the spelling also
    // refuses "+1999" or "01999".
    if (yearValue < 1990 || yearValue > 2100 || year != QString::number(yearValue))
        return "cboYear shows " + Quoted(year);
    if (rank != "SSgt" && rank != "TSgt" && rank != "MSgt")
        return "cboRank shows " + Quoted(rank);
    if (SelectedRank != rank)
        return "SelectedRank " + Quoted(SelectedRank) + " while cboRank shows " + Quoted(rank);

    // One half of the frame: its widgets, its highest points, and which of the two point functions
    // applies.
    struct Side {
        QLineEdit* points;
        const char* dateBox;
        const char* calendar;
        double cap;
        bool tig;
    };
    for (const Side& side : {Side{frame->txtTIGPoints(), "txtTIGDate", "calTIG", 60, true},
                             Side{frame->txtTISPoints(), "txtTISDate", "calTIS", 40, false}}) {
        const QString text = side.points->text();
        double value = 0;
        if (!IsPointsText(text, &value))
            return QString("%1 is no points text: %2").arg(side.points->objectName(), Quoted(text));
        if (value > side.cap)
            return QString("%1 above %2: %3").arg(side.points->objectName()).arg(side.cap).arg(text);
        // The boxes follow the inputs shown: the calendar's date, the year and the rank.
        const auto* calendar = Named<QCalendarWidget>(frame, side.calendar);
        const QString dateText = DateBoxText(calendar->selectedDate());
        if (Named<QLineEdit>(frame, side.dateBox)->text() != dateText)
            return QString("%1 shows %2, %3 is on %4")
                .arg(side.dateBox, Quoted(Named<QLineEdit>(frame, side.dateBox)->text()), side.calendar, dateText);
        // Worked out from the inputs on screen, then compared as formatted text, so the float
        // needs no tolerance.
        const float expected = side.tig ? TigPoints(rank, year, DateOf(calendar)) : TisPoints(rank, year, DateOf(calendar));
        if (text != FormatPoints(expected))
            return QString("%1 shows %2 for %3 %4 %5, not %6")
                .arg(side.points->objectName(), text, rank, year, dateText, FormatPoints(expected));
    }
    return {};
}

// The points must match the ten ratings shown, and lie from 27 to 135 unless they are "0".
QString BrokenEpr(FrmEPR* frame)
{
    const QString text = frame->txtEPRPoints()->text();
    std::array<QString, 10> ratings;
    for (int i = 0; i < 10; ++i)
        ratings[static_cast<std::size_t>(i)] = frame->findChild<QComboBox*>(QStringLiteral("cboEPR(%1)").arg(i))->currentText();
    // "0" is let past the range only; the comparison with EprPointsText below still has to agree
    // that these ratings give it.
    if (text != "0") {
        double value = 0;
        if (!IsPointsText(text, &value) || value < 27.0 || value > 135.0)
            return "txtEPRPoints shows " + Quoted(text);
    }
    if (text != EprPointsText(ratings))
        return "txtEPRPoints shows " + Quoted(text) + " for the ratings " + QStringList(ratings.begin(), ratings.end()).join(',');
    return {};
}

QString BrokenMedals(FrmDecorations* frame)
{
    const QString text = frame->txtMedalPoints()->text();
    bool digits = !text.isEmpty();
    // Compared with '0' to '9' directly because QChar::isDigit would also accept digits of other
    // scripts.
    for (QChar c : text)
        digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    const int value = digits ? text.toInt() : -1;
    // Comparing the spelling refuses "007", which reads as 7, and a number too large for int,
    // which toInt turns into 0.
    if (!digits || value > 25 || text != QString::number(value))
        return "txtMedalPoints shows " + Quoted(text);
    return {};
}

QString BrokenAfsc(FrmAFSC* frame)
{
    if (ChosenOption(frame) < 0)
        return "not exactly one cut-off option chosen";
    // lblR need only be one of the three ranks. It isn't compared with SelectedRank, which may
    // have changed since the frame was filled.
    const QString rank = frame->lblR()->text();
    if (rank != "SSgt" && rank != "TSgt" && rank != "MSgt")
        return "lblR shows " + Quoted(rank);
    const QString code = Named<QLabel>(frame, "lbla")->text();
    if (code.isEmpty())
        return "lbla is empty";
    // Shown, the frame's table boxes hold the cut-offs of the AFSC in use for the rank
    // testing for, whatever rank was chosen when they were filled.
    if (frame->isVisible()) {
        // Rows are counted from 1. If no code matches, row ends at RowCount + 1 and the lookup
        // below is left to refuse it.
        int row = 1;
        while (row <= CutOffTable.RowCount && CutOffTable.Code[static_cast<std::size_t>(row)] != code)
            ++row;
        float cut97 = 0;
        float cut96 = 0;
        if (!CutOffsForRank(CutOffTable, row, SelectedRank, cut97, cut96))
            return "lbla shows " + Quoted(code) + ", no row of the table for " + SelectedRank;
        const QString boxes[] = {Named<QLineEdit>(frame, "txtCutOff(0)")->text(), Named<QLineEdit>(frame, "txtCutOff(1)")->text()};
        if (boxes[0] != CutOffText(cut97) || boxes[1] != CutOffText(cut96))
            return QString("the cut-offs show %1 and %2, %3 gives %4 and %5 for %6")
                .arg(boxes[0], boxes[1], code, CutOffText(cut97), CutOffText(cut96), SelectedRank);
    }
    return {};
}
} // namespace

// Works in two phases: until the welcome frame is first seen hidden, no other frame may be up;
// from then on exactly one must be. Calls therefore change m_welcomeGone, and it never goes back
// to false.
QString PromiseChecker::BrokenFrames()
{
    const QList<Frame*> shown = ShownFrames(m_main);
    QWidget* welcome = m_main->about() ? m_main->about()->subWindow() : nullptr;
    const bool welcomeShown = welcome && welcome->isVisible();
    if (!m_main->isVisible())
        return "the main window is gone";
    if (!m_welcomeGone) {
        if (welcomeShown) {
            // TIGTIS must not even exist yet, hidden or not.
            if (!shown.isEmpty() || Frames::Exists(FrameId::TIGTIS))
                return "a frame came up before \"&Ok\"";
            return {};
        }
        // Falls through on purpose: the call that first finds the welcome frame gone already
        // requires one shown frame.
        m_welcomeGone = true;
    }
    if (welcomeShown)
        return "the welcome frame came back";
    if (shown.size() != 1) {
        QStringList names;
        for (Frame* frame : shown)
            names << frame->objectName();
        return QString("%1 frames shown (%2)").arg(shown.size()).arg(names.join(", "));
    }
    return {};
}

QString PromiseChecker::BrokenResults()
{
    if (!Frames::Exists(FrameId::Results) || !Frames::Results()->isVisible())
        return {};
    // Counts the comparisons really made, so a caller can tell a run that passed from one that
    // never showed results.
    ++m_resultsChecked;
    const QStringList shown = ResultsShown(Frames::Results());
    const QStringList expected = ExpectedResults();
    // In the order of ResultsShown and ExpectedResults; the three lists are matched by index, so a
    // change to one needs the same change in the others.
    static const char* const kNames[] = {"lblCycleYear", "lblRank", "lblAFSC", "lblEPR", "lblMedal",
                                         "lblTotal",     "lblTIG",  "lblTIS",  "lblPFE", "lblSKT"};
    for (int i = 0; i < shown.size(); ++i) {
        if (shown[i] != expected[i])
            return QString("%1 shows %2, the frames give %3").arg(kNames[i], Quoted(shown[i]), Quoted(expected[i]));
    }
    return {};
}

QString PromiseChecker::Broken()
{
    QString broken = BrokenFrames();
    // Before the welcome frame goes there is nothing further to check, so the empty text is
    // returned as it is.
    if (!broken.isEmpty() || !m_welcomeGone)
        return broken;
    // Existing frames are checked even while hidden. This one comes first since it ties
    // SelectedRank to the rank shown, and BrokenAfsc relies on SelectedRank.
    if (Frames::Exists(FrameId::TIGTIS) && !(broken = BrokenTigTis(Frames::TIGTIS())).isEmpty())
        return broken;
    if (Frames::Exists(FrameId::EPR) && !(broken = BrokenEpr(Frames::EPR())).isEmpty())
        return broken;
    if (Frames::Exists(FrameId::Decorations) && !(broken = BrokenMedals(Frames::Decorations())).isEmpty())
        return broken;
    if (Frames::Exists(FrameId::AFSC) && !(broken = BrokenAfsc(Frames::AFSC())).isEmpty())
        return broken;
    return BrokenResults();
}

// Reads the texts on screen instead of the program's own totals, which keeps it an independent
// check. It uses the TIGTIS, EPR, Decorations and AFSC frames without asking whether they exist.
QStringList ExpectedResults()
{
    FrmTIGTIS* tigtis = Frames::TIGTIS();
    FrmAFSC* afsc = Frames::AFSC();
    const QString tig = tigtis->txtTIGPoints()->text();
    const QString tis = tigtis->txtTISPoints()->text();
    const QString epr = Frames::EPR()->txtEPRPoints()->text();
    const QString medal = Frames::Decorations()->txtMedalPoints()->text();
    const double total = TextToNumber(medal) + TextToNumber(epr) + TextToNumber(tig) + TextToNumber(tis);
    const int chosen = ChosenOption(afsc);
    // With no single choice, chosen is -1, no box has that name, and cutOff stays 0.
    const QLineEdit* box = afsc->findChild<QLineEdit*>(QStringLiteral("txtCutOff(%1)").arg(chosen));
    double cutOff = 0.0;
    // Option 2 is the user's own cut-off, read with the locale's decimal point and zero digit; the
    // other two boxes are read as points texts.
    if (box)
        cutOff = chosen == 2 ? OwnCutOffToNumber(box->text(), QLocale().decimalPoint(), QLocale().zeroDigit())
                             : TextToNumber(box->text());
    // The shortfall is split evenly over PFE and SKT: a cut-off of 300 and a total of 200 need 50
    // in each. It goes negative once the total is above the cut-off.
    const QString needed = cutOff == 0.0 ? QStringLiteral("No cut-off") : FormatPoints((cutOff - total) / 2.0);
    return {tigtis->cboYear()->currentText(),
            tigtis->cboRank()->currentText(),
            Named<QLabel>(afsc, "lbla")->text(),
            FormatPoints(TextToNumber(epr)),
            medal,
            FormatPoints(total),
            FormatPoints(TextToNumber(tig)),
            FormatPoints(TextToNumber(tis)),
            needed,
            needed};
}

// A frame adds its values only once it exists, so creating one changes the text even if it stays
// hidden.
QString EnteredState(MDIFrmWAPS* main)
{
    QStringList state;
    for (Frame* frame : ShownFrames(main))
        state << frame->objectName();
    state << SelectedRank;
    if (Frames::Exists(FrameId::TIGTIS)) {
        FrmTIGTIS* f = Frames::TIGTIS();
        state << f->cboYear()->currentText() << f->cboRank()->currentText() << f->txtTIGPoints()->text()
              << f->txtTISPoints()->text() << Named<QCalendarWidget>(f, "calTIG")->selectedDate().toString(Qt::ISODate)
              << Named<QCalendarWidget>(f, "calTIS")->selectedDate().toString(Qt::ISODate);
    }
    if (Frames::Exists(FrameId::EPR)) {
        for (int i = 0; i < 10; ++i)
            state << Frames::EPR()->findChild<QComboBox*>(QStringLiteral("cboEPR(%1)").arg(i))->currentText();
    }
    if (Frames::Exists(FrameId::Decorations))
        state << Frames::Decorations()->txtMedalPoints()->text();
    if (Frames::Exists(FrameId::AFSC)) {
        FrmAFSC* f = Frames::AFSC();
        state << f->lblR()->text() << Named<QLabel>(f, "lbla")->text() << QString::number(ChosenOption(f));
        // Includes box 2, the user's own cut-off, which BrokenAfsc doesn't look at.
        for (int i = 0; i < 3; ++i)
            state << f->findChild<QLineEdit*>(QStringLiteral("txtCutOff(%1)").arg(i))->text();
    }
    if (Frames::Exists(FrameId::Results))
        state << ResultsShown(Frames::Results());
    return state.join(QLatin1Char('|'));
}
