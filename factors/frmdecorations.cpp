#include "factors/frmdecorations.h"

#include "factors/frmcontrols.h"
#include "factors/medals.h"
#include "factors/medalwidget.h"
#include "screenreader/announcer.h"
#include "shell/fonts.h"
#include "shell/groupframe.h"
#include "shell/messagepanel.h"
#include "shell/picturelabelwidget.h"
#include "shell/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace {
const FrameChrome kChrome{"frmDecorations", "Decorations", 8115, 5115, "Exit TVL98", "Information on TVL98", "&Information", FrameId::EPR, FrameId::AFSC, false, true, false};

// The image area of a medal, normal and pressed, and how far a press moves its parts.
constexpr double kMedalWidth = 1455;
constexpr double kMedalHeight = 855;
constexpr double kPressedWidth = 1415;
constexpr double kPressedHeight = 815;
constexpr double kPressShift = 10;

// Moves a control by dx, dy twips.
void Shift(QWidget* control, double dx, double dy) { MoveTo(control, Tw(control->x()) + dx, Tw(control->y()) + dy); }

QString MessageOf(int index) { return MedalMessage(Medals()[index].points); }
} // namespace

FrmDecorations::FrmDecorations() : Frame(kChrome)
{
    m_board = NewPictureBox("picDecorations", this);
    SetContentArea(m_board, 0, 480, 8190, 4575);
    for (int i = 0; i < kMedalCount; ++i)
        BuildMedal(m_board, i);

    QLabel* total = NewLabel("lbl1", m_board, "Total Medal Points:");
    Place(total, 1920, 4080, 1455, 255);
    // The label overlaps its box; its text ends 60 twips (4 pixels at 96 dots to the inch)
    // before the box, set tighter below where it would come nearer.
    total->setContentsMargins(0, 0, total->width() - (Px(3360 - 60) - Px(1920)), 0);
    m_txtMedalPoints = NewReadOnlyBox("txtMedalPoints", m_board, "Total Medal Points");
    Place(m_txtMedalPoints, 3360, 4080, 1455, 285);
    auto* reset = new QPushButton("Zeroize", m_board);
    reset->setObjectName("cmdReset");
    Place(reset, 4920, 4080, 735, 255);
    connect(reset, &QPushButton::clicked, this, [this] { SetTotal(QStringLiteral("0")); });

    // Pointer moves over the frame's background and the free space of the board clear the
    // highlight, so both report moves without a button held.
    setMouseTracking(true);
    m_board->setMouseTracking(true);
    m_board->installEventFilter(this);
    FitLabelsToTheirWidth(this);
}

void FrmDecorations::BuildMedal(QWidget* board, int index)
{
    const Medal& medal = Medals()[index];
    const QPoint origin = MedalOrigin(index);
    MedalControls& controls = m_medals[index];

    // The image area keeps exactly the normal size, which is how a press is told apart.
    controls.image = new MedalButton(index, QString::fromLatin1(medal.name), board);
    controls.image->setAccessibleDescription(MessageOf(index));
    MoveTo(controls.image, origin.x(), origin.y());
    controls.image->resize(TwipsSize(kMedalWidth, kMedalHeight));
    connect(controls.image, &QAbstractButton::pressed, this, [this, index] { PressMedal(index); });
    connect(controls.image, &QAbstractButton::released, this, [this, index] { ReleaseMedal(index); });
    connect(controls.image, &QAbstractButton::clicked, this, [this, index] { AddMedal(index); });
    connect(controls.image, &MedalButton::focusEntered, this, &FrmDecorations::MedalFocusEntered);
    connect(controls.image, &MedalButton::focusLeft, this, &FrmDecorations::MedalFocusLeft);

    auto* ribbon = new PictureLabel(QStringLiteral(":/ribbons/ribbon%1.svg").arg(index, 2, 10, QLatin1Char('0')), board);
    ribbon->setObjectName(QStringLiteral("imgMedalColor(%1)").arg(index));
    ribbon->setAccessibleName(QStringLiteral("%1 ribbon").arg(QLatin1String(medal.name)));
    Place(ribbon, origin.x() + 120, origin.y() + 120, 1260, 345);
    ribbon->ShowPicture();
    controls.ribbon = ribbon;

    controls.name = NewLabel(qPrintable(QStringLiteral("lblMedal(%1)").arg(index)), board,
                             QString::fromLatin1(medal.name), ClassicFont("Small Fonts", 6));
    controls.name->setAlignment(Qt::AlignCenter);
    controls.name->setWordWrap(true);
    Place(controls.name, origin.x() + 120, origin.y() + 480, 1215, 375);

    for (QWidget* part : std::initializer_list<QWidget*>{controls.image, controls.ribbon, controls.name}) {
        part->setMouseTracking(true);
        part->installEventFilter(this);
        AddPopupControl(part);
    }
}

void FrmDecorations::Load() { m_txtMedalPoints->setText(QStringLiteral("0")); }

void FrmDecorations::Previous()
{
    SetMessagePanelText(QString());
    Frame::Previous();
}

void FrmDecorations::Next()
{
    SetMessagePanelText(QString());
    Frame::Next();
}

void FrmDecorations::AddMedal(int index) { SetTotal(AddMedalPoints(m_txtMedalPoints->text(), index)); }

// A total that stays as it was is no news, as with every other figure.
void FrmDecorations::SetTotal(const QString& total)
{
    if (total == m_txtMedalPoints->text())
        return;
    m_txtMedalPoints->setText(total);
    if (!isVisible())
        return;
    const bool atCap = total == QString::number(kMaxMedalPoints);
    Announce(m_txtMedalPoints->accessibleName(), atCap ? total + QStringLiteral(", the most medals count for") : total);
}

void FrmDecorations::HighlightMedal(int index)
{
    if (m_highlightedMedal != index && m_highlightedMedal >= 0)
        m_medals[m_highlightedMedal].image->setHighlighted(false);
    m_highlightedMedal = index;
    m_medals[index].image->setHighlighted(true);
}

void FrmDecorations::ClearMedalHighlight()
{
    if (m_highlightedMedal >= 0)
        m_medals[m_highlightedMedal].image->setHighlighted(false);
    m_highlightedMedal = -1;
    SetMessagePanelText(QString());
}

void FrmDecorations::PressMedal(int index)
{
    MedalControls& medal = m_medals[index];
    if (medal.image->size() != TwipsSize(kMedalWidth, kMedalHeight))
        return;
    Shift(medal.ribbon, kPressShift, kPressShift);
    Shift(medal.name, kPressShift, kPressShift);
    Shift(medal.image, kPressShift, kPressShift);
    medal.image->resize(TwipsSize(kPressedWidth, kPressedHeight));
}

void FrmDecorations::ReleaseMedal(int index)
{
    MedalControls& medal = m_medals[index];
    if (medal.image->size() != TwipsSize(kPressedWidth, kPressedHeight))
        return;
    Shift(medal.ribbon, -kPressShift, -kPressShift);
    Shift(medal.name, -kPressShift, -kPressShift);
    Shift(medal.image, -kPressShift, -kPressShift);
    medal.image->resize(TwipsSize(kMedalWidth, kMedalHeight));
}

void FrmDecorations::ShowMedalMessage(int index) { SetMessagePanelText(MessageOf(index)); }

// A key that moves the focus to a medal shows its worth. The focus a medal gets any other
// way (the frame shown with Previous or Next, the window activated again) shows nothing: the
// panel goes on telling the medal under the pointer.
void FrmDecorations::MedalFocusEntered(int index, Qt::FocusReason reason)
{
    const bool byKey =
        reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    if (isVisible() && byKey)
        ShowMedalMessage(index);
}

// When the focus goes, the panel returns to the medal under the pointer, if any.
void FrmDecorations::MedalFocusLeft(int index)
{
    if (!isVisible() || MessagePanelText() != MessageOf(index))
        return;
    SetMessagePanelText(m_highlightedMedal >= 0 ? MessageOf(m_highlightedMedal) : QString());
}

void FrmDecorations::ToolbarPointerMoved() { ClearMedalHighlight(); }

void FrmDecorations::mouseMoveEvent(QMouseEvent* event)
{
    ClearMedalHighlight();
    Frame::mouseMoveEvent(event);
}

int FrmDecorations::MedalOf(QObject* control) const
{
    for (int i = 0; i < kMedalCount; ++i) {
        const MedalControls& medal = m_medals[i];
        if (control == medal.image || control == medal.ribbon || control == medal.name)
            return i;
    }
    return -1;
}

// The three controls of a medal share its behaviour: a pointer move highlights it, a press
// gives the pressed look (and the pop-up menu with the right button), a release restores
// it and a left click, pressed and released on the same control, adds its points.
bool FrmDecorations::MedalMouseEvent(int index, QObject* watched, QEvent* event)
{
    // Only mouse events are QMouseEvents; look at the type before the cast.
    const auto mouse = [event] { return static_cast<QMouseEvent*>(event); };
    switch (event->type()) {
    case QEvent::MouseMove:
        HighlightMedal(index);
        ShowMedalMessage(index);
        return true;
    case QEvent::MouseButtonPress:
        PressMedal(index);
        if (mouse()->button() == Qt::RightButton)
            Frame::eventFilter(watched, event);
        return true;
    case QEvent::MouseButtonDblClick:   // its press came as a press already
        return true;
    case QEvent::MouseButtonRelease: {
        ReleaseMedal(index);
        const bool onControl = static_cast<QWidget*>(watched)->rect().contains(mouse()->position().toPoint());
        if (mouse()->button() == Qt::LeftButton && onControl)
            AddMedal(index);
        return true;
    }
    default:
        return false;
    }
}

bool FrmDecorations::eventFilter(QObject* watched, QEvent* event)
{
    const int medal = MedalOf(watched);
    if (medal >= 0 && MedalMouseEvent(medal, watched, event))
        return true;
    if (watched == m_board && event->type() == QEvent::MouseMove)
        ClearMedalHighlight();
    return Frame::eventFilter(watched, event);
}

QLineEdit* FrmDecorations::txtMedalPoints() const { return findChild<QLineEdit*>("txtMedalPoints"); }
