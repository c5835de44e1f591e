#include "scoring/frmafsc.h"

#include "data/cutofftable.h"
#include "factors/frmdecorations.h"
#include "factors/frmepr.h"
#include "factors/frmtigtis.h"
#include "factors/selectedrank.h"
#include "scoring/afsclistwidget.h"
#include "scoring/cutofftext.h"
#include "scoring/frmresults.h"
#include "scoring/scores.h"
#include "shell/fonts.h"
#include "shell/frames.h"
#include "screenreader/announcer.h"
#include "screenreader/entrybox.h"
#include "shell/groupframe.h"
#include "screenreader/readonlytext.h"
#include "shell/twips.h"
#include "shell/wrappedlabel.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {
constexpr int kOwnCutOffMaxLength = 1000;

const FrameChrome kChrome{"frmAFSC", "AFSC Testing In:", 8115, 4965, "Exit TVL98", "Information on TVL98", "&Information", FrameId::Decorations, FrameId::Results, false, false, false};

const char kRuleText[] =
    "Click on the AFSC you are testing in to see the Cut-Off for 1996 and 1997 in the box above.  You may then "
    "choose which Cut-Off you would like to use to calculate what you will need to score or you may enter your own "
    "Cut-Off.  Remember that utilizing the Cut-Off of 1997 or 1996 will not be in anyway an accurate prediction of "
    "what a future Cut-Off will be for your AFSC.  They are only provided so that you may see what was needed in the "
    "past!";

QLabel* NewLabel(const char* name, const QString& text, QWidget* parent, double x, double y, double w, double h)
{
    // The parent owns the label and deletes it, so callers need not keep the pointer.
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Place(label, x, y, w, h);
    return label;
}

QLabel* NewBoldLabel(const char* name, const QString& text, QWidget* parent, double x, double y, double w, double h)
{
    QLabel* label = NewLabel(name, text, parent, x, y, w, h);
    label->setFont(SansSerif(8.25, true));
    return label;
}

// A label with a single-line border and centred text.
QLabel* NewBoxLabel(const char* name, const char* description, QWidget* parent, double x, double y)
{
    QLabel* label = NewLabel(name, QString(), parent, x, y, 1455, 375);
    // SetToldText announces this description along with the new text, so a box without one would
    // be told without its meaning.
    label->setAccessibleDescription(QString::fromLatin1(description));
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
    // Replaces the top-left alignment that NewLabel has just set.
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Builds the object name of one member of a numbered group: "txtCutOff" and 2 give "txtCutOff(2)".
QString IndexedName(const char* name, int index) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index); }

// A box label takes a new text; a screen reader hears it when it changed in sight.
void SetToldText(QLabel* label, const QString& text)
{
    // The comparison needs the old text, so it has to come before setText. Choosing the same entry
    // twice is therefore told once, and a label on a hidden frame changes silently.
    if (label->text() != text && label->isVisible())
        Announce(label->accessibleDescription(), text);
    label->setText(text);
}

// The two overloads let FillResults read combo boxes and line edits alike; a null box reads as an
// empty text.
QString Text(const QComboBox* box) { return box ? box->currentText() : QString(); }
QString Text(const QLineEdit* box) { return box ? box->text() : QString(); }
} // namespace

FrmAFSC::FrmAFSC() : Frame(kChrome)
{
    QGroupBox* container = NewGroupFrame("fraContainer", this);
    SetContentArea(container, 120, 480, 8055, 4575);

    QLabel* rankCaption = NewBoldLabel("lblRank", "Rank testing for:", container, 360, 240, 1455, 255);
    m_rank = NewBoxLabel("lblR", "Rank testing for", container, 360, 480);
    QLabel* afscCaption = NewBoldLabel("lblAFSC", "AFSC testing in:", container, 2520, 240, 1455, 255);
    m_afsc = NewBoxLabel("lbla", "AFSC testing in", container, 2520, 480);

    // The list comes first in the tab order: the user picks the AFSC, then the cut-off to
    // count with, from left to right.
    QLabel* title = NewBoldLabel("lblTitle", "List of AFSC's", container, 4320, 360, 3615, 255);
    title->setAlignment(Qt::AlignCenter);
    m_list = new AfscListWidget(container);
    m_list->setObjectName("lstAFSC");
    m_list->setAccessibleName("List of AFSC's");
    Place(m_list, 4320, 600, 3615, 3570);
    connect(m_list, &AfscListWidget::EntryChosen, this, &FrmAFSC::lstAFSC_Click);

    QGroupBox* stuff = NewGroupFrame("fraStuff", container);
    Place(stuff, 240, 960, 3855, 1335);
    QLabel* lbl1 = NewLabel("lbl1", kCutOffCaptions[1], stuff, 240, 360, 975, 375);
    QLabel* lbl2 = NewLabel("lbl2", kCutOffCaptions[0], stuff, 1440, 360, 975, 375);
    QLabel* lbl3 = NewLabel("lbl3", kCutOffCaptions[2], stuff, 2640, 360, 975, 375);

    // The pairs stand under their captions: index 1 (1996) left, 0 (1997) middle, 2 (own) right.
    // Each option and box is named by its caption.
    struct Pair {
        int index;
        double x;
    };
    const Pair pairs[] = {{1, 360}, {0, 1440}, {2, 2640}};
    m_choice = new QButtonGroup(this);
    m_choice->setExclusive(true);
    for (const Pair& pair : pairs) {
        auto* option = new QRadioButton(stuff);
        option->setObjectName(IndexedName("optChoice", pair.index));
        const QString caption = QString::fromLatin1(kCutOffCaptions[static_cast<std::size_t>(pair.index)]);
        option->setAccessibleName(QStringLiteral("Use ") + caption);
        Place(option, pair.x, 720, 255, 375);
        m_choice->addButton(option, pair.index);

        // Single-line on purpose: a cut-off is one number (pasted lines stay, the first number counts).
        // The own cut-off holds at most 1,000 characters: a longer paste is cut there, so that
        // laying out a huge text never freezes the window.
        QLineEdit* box = pair.index == 2 ? static_cast<QLineEdit*>(new EntryBox(stuff)) : new ReadOnlyBox(stuff);
        box->setObjectName(IndexedName("txtCutOff", pair.index));
        box->setAccessibleName(caption);
        box->setAlignment(Qt::AlignCenter);
        if (pair.index == 2)
            box->setMaxLength(kOwnCutOffMaxLength);
        else
            AnnounceTextChanges(box);
        Place(box, pair.x + 240, 720, 735, 375);
        m_cutOff[static_cast<std::size_t>(pair.index)] = box;
    }
    m_choice->button(0)->setChecked(true);   // the 1997 cut-off
    // The group is one stop of the Tab key, at the chosen option; the arrow keys move the
    // choice within it.
    auto tabStopAtChoice = [this] {
        for (QAbstractButton* option : m_choice->buttons()) {
            const Qt::FocusPolicy policy = option->isChecked() ? Qt::StrongFocus : Qt::FocusPolicy(Qt::StrongFocus & ~Qt::TabFocus);
            option->setFocusPolicy(policy);
        }
    };
    tabStopAtChoice();
    connect(m_choice, &QButtonGroup::idToggled, this, tabStopAtChoice);
    for (QAbstractButton* option : m_choice->buttons())
        option->installEventFilter(this);
    // An edit of the own cut-off by the user (typing, pasting, deleting) chooses it. A text
    // the program sets gives no textEdited and chooses nothing. A screen reader hears the new
    // choice: the user may believe another cut-off in use.
    connect(m_cutOff[2], &QLineEdit::textEdited, this, [this] {
        QAbstractButton* own = m_choice->button(2);
        if (own->isChecked())
            return;
        own->setChecked(true);
        Announce(own->accessibleName(), QStringLiteral("selected"));
    });

    QLabel* rules = NewLabel("Label1", QString::fromLatin1(kRuleText), container, 240, 2400, 3855, 1815);
    rules->setWordWrap(true);
    rules->setFrameStyle(QFrame::Box | QFrame::Plain);
    rules->setLineWidth(1);
    rules->setAutoFillBackground(true);
    QPalette palette = rules->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 192));
    rules->setPalette(palette);
    GrowToItsLines(rules);

    AddPopupControls({stuff, lbl1, lbl2, lbl3, rules, rankCaption, afscCaption, m_rank, m_afsc, title});
}

// Searches the children by the object name given in the constructor. Renaming the label there
// would make this return null.
QLabel* FrmAFSC::lblR() const { return findChild<QLabel*>("lblR"); }

void FrmAFSC::Load()
{
    // Table rows count from 1 and RowCount is itself a valid row, hence the inclusive bound. List
    // positions count from 0, so the entry at position p is row p + 1; sorting or filtering the
    // list would break that link.
    for (int row = 1; row <= CutOffTable.RowCount; ++row) {
        auto* entry = new QListWidgetItem(CutOffTable.Code[static_cast<std::size_t>(row)], m_list);
        entry->setData(Qt::AccessibleTextRole, entry->text());
    }
    // The first row is in use from the start, without a highlight in the list. If the table has no
    // columns for the current rank, m_row stays 0 and FollowRank does nothing until an entry is
    // chosen.
    if (ShowCutOffs(1)) {
        m_row = 1;
        m_afsc->setText(CutOffTable.Code[1]);
        m_cutOff[2]->setText(QStringLiteral("0"));
    }
}

// The rank is picked on another frame, so it may have changed while this one was hidden; each
// showing checks it again.
void FrmAFSC::showEvent(QShowEvent* event)
{
    Frame::showEvent(event);
    FollowRank();
}

void FrmAFSC::FollowRank()
{
    // With m_row at 0 there is no row to look up. An unchanged rank is skipped, so the boxes are
    // not rewritten at each showing.
    if (m_row > 0 && SelectedRank != m_cutOffRank)
        ShowCutOffs(m_row);
}

// Looks the row up first and touches the boxes and m_cutOffRank after it succeeded, so the three
// change together. On false they all keep their earlier contents.
bool FrmAFSC::ShowCutOffs(int row)
{
    float cut97 = 0;
    float cut96 = 0;
    if (!CutOffsForRank(CutOffTable, row, SelectedRank, cut97, cut96))
        return false;
    // Index 0 is the 1997 cut-off and index 1 the 1996 one, although 1996 stands to the left on
    // the frame.
    m_cutOff[0]->setText(CutOffText(cut97));
    m_cutOff[1]->setText(CutOffText(cut96));
    m_cutOffRank = SelectedRank;
    return true;
}

void FrmAFSC::lstAFSC_Click(int position)
{
    // item() gives null for a position outside the list; nothing changes then.
    QListWidgetItem* entry = m_list->item(position);
    if (!entry)
        return;
    // From list position to table row: position 0 is row 1. FollowRank uses this row later, when
    // the rank has changed.
    m_row = position + 1;
    ShowCutOffs(m_row);
    SetToldText(m_afsc, entry->text());
    SetToldText(m_rank, SelectedRank);
}

// The options stand in a row: Up and Down move the choice as Left and Right do, as in a
// column of options.
bool FrmAFSC::eventFilter(QObject* watched, QEvent* event)
{
    auto* option = qobject_cast<QAbstractButton*>(watched);
    if (option && event->type() == QEvent::KeyPress && m_choice->buttons().contains(option)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && key->modifiers() == Qt::NoModifier) {
            QKeyEvent sideways(QEvent::KeyPress, key->key() == Qt::Key_Up ? Qt::Key_Left : Qt::Key_Right, Qt::NoModifier);
            QCoreApplication::sendEvent(option, &sideways);
            return true;
        }
    }
    return Frame::eventFilter(watched, event);
}

// The call to the results frame is made at the end of FillResults, so there is nothing further to
// do here.
void FrmAFSC::Next() { FillResults(); }

void FrmAFSC::FillResults()
{
    FollowRank();   // the boxes are those of the rank the results name
    FrmTIGTIS* tigtis = Frames::TIGTIS();
    const FactorTexts factors{Text(tigtis->txtTIGPoints()), Text(tigtis->txtTISPoints()),
                              Text(Frames::EPR()->txtEPRPoints()), Text(Frames::Decorations()->txtMedalPoints())};

    FrmResults* results = Frames::Results();
    results->lblCycleYear()->setText(Text(tigtis->cboYear()));
    results->lblRank()->setText(Text(tigtis->cboRank()));
    const std::array<QString, 3> boxes{m_cutOff[0]->text(), m_cutOff[1]->text(), m_cutOff[2]->text()};
    m_chosenCutOff = ChosenCutOff(m_choice->checkedId(), boxes);
    results->SetCountedWith(m_choice->checkedId(), ChosenCutOffFigure(m_choice->checkedId(), boxes));
    const ResultTexts texts = ComputeResults(factors, m_chosenCutOff);
    results->lblTIG()->setText(texts.tig);
    results->lblTIS()->setText(texts.tis);
    results->lblEPR()->setText(texts.epr);
    results->lblMedal()->setText(texts.medal);
    results->lblAFSC()->setText(m_afsc->text());
    results->lblTotal()->setText(texts.total);
    results->lblPFE()->setText(texts.pfe);
    results->lblSKT()->setText(texts.skt);
    Frames::GoTo(this, FrameId::Results);
}
