#include "shell/mdifrmwaps.h"

#include "screenreader/accessibility.h"
#include "screenreader/announcer.h"
#include "shell/centering.h"
#include "shell/endprogram.h"
#include "shell/fonts.h"
#include "shell/frame.h"
#include "shell/frames.h"
#include "shell/frmabout.h"
#include "shell/images.h"
#include "shell/messagepanel.h"
#include "shell/outersize.h"
#include "shell/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include <cmath>

namespace {
constexpr double kOuterWidth = 8295;
constexpr double kOuterHeight = 5535;
// The client area in which every control of every frame is whole. The decorations board is
// centred in its frame's inner area, 4575 high, and its first row of medals lies 120 below
// its top edge; below a toolbar 390 high that row needs 2 x (390 - 120) more than the
// board's height. It is also the widest content area, 8190. The other frames fit in both.
constexpr double kFramesClientWidth = 8190;
constexpr double kFramesClientHeight = 4575 + 2 * (390 - 120);
constexpr double kStatusBarHeight = 495;
constexpr double kDefaultPanelWidth = 1440;
constexpr double kMessagePanelMinWidth = 4577;

// Rounded up: at any DPI the first row of medals lies below the toolbar.
QSize FramesClientSize()
{
    return QSize(int(std::ceil(TwipsToPixels(kFramesClientWidth, ScreenDpi()))),
                 int(std::ceil(TwipsToPixels(kFramesClientHeight, ScreenDpi()))));
}

// The smallest inner size at which every control of every frame is whole: the frames'
// client area and the status bar below it. The window opens at least this large, and the
// user cannot make it smaller where the screen has room for it.
QSize WholeFramesInnerSize() { return FramesClientSize() + QSize(0, Px(kStatusBarHeight)); }

// Scrolls so that the span from start, length long, lies in the room the bar leaves in
// sight; a span longer than that from its start.
void ShowSpan(QScrollBar* bar, int start, int length, int room)
{
    if (start + length > bar->value() + room)
        bar->setValue(start + length - room);
    if (start < bar->value())
        bar->setValue(start);
}

// Panel 1 shows today's date in the locale's short form and keeps it current.
class DatePanel : public QLabel {
public:
    explicit DatePanel(QWidget* parent) : QLabel(parent) { Refresh(); }

private:
    void Refresh()
    {
        const QDateTime now = QDateTime::currentDateTime();
        setText(QLocale().toString(now.date(), QLocale::ShortFormat));
        const qint64 untilMidnight = now.msecsTo(QDateTime(now.date().addDays(1), QTime(0, 0)));
        QTimer::singleShot(std::max<qint64>(untilMidnight, 1000) + 500, this, [this] { Refresh(); });
    }
};
} // namespace

MDIFrmWAPS::MDIFrmWAPS(QWidget* parent) : QMainWindow(parent)
{
    // Before the first control: Qt makes a control's accessible object when it is created.
    InstallAccessibility();
    setObjectName("MDIFrmWAPS");
    setFont(ProgramFont());   // the status bar's, "MS Sans Serif" 8.25 pt
    ShowFrameCaption(QString());
    setWindowIcon(ProgramIcon());

    // The client area never gets smaller than the frames need (FitToScreen puts it in a
    // scroll area where the window must be smaller than that).
    m_area = new QMdiArea(this);
    m_area->setObjectName("MDIClient");
    m_area->setAccessibleName("Tarvello 98 frames");
    m_area->setMinimumSize(FramesClientSize());
    m_area->viewport()->installEventFilter(this);
    setCentralWidget(m_area);
    Frames::SetMdiArea(m_area);

    BuildStatusBar();
    const QSize outer = TwipsSize(kOuterWidth, kOuterHeight);
    resize(InnerSizeFor(outer, QSize(0, 0), WholeFramesInnerSize()));
    FitToScreen();
    KeepOuterSize(
        this, outer,
        [this] {
            FitToScreen();
            CentreOnScreen();
        },
        WholeFramesInnerSize());
}

void MDIFrmWAPS::FitToScreen()
{
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    // Until the window manager has framed the window, the frame counts as nothing.
    const QSize frame = frameGeometry().size() - size();
    m_fittedFrame = frame;
    const QSize room = screen->availableGeometry().size() - frame;
    const QSize whole = WholeFramesInnerSize();
    // The client area's own minimum would hold the window at the frames' size; a small
    // screen's room wins over it.
    setMinimumSize(whole.boundedTo(room));
    if (width() > room.width() || height() > room.height())
        resize(size().boundedTo(room));
    // Only a window smaller than the frames need has scroll bars to reach what it cuts: the
    // client area goes into a scroll area then (and stays there).
    const bool cut = room.width() < whole.width() || room.height() < whole.height();
    if (cut && !m_scroller) {
        m_scroller = new QScrollArea(this);
        m_scroller->setObjectName("MDIScroller");
        m_scroller->setFrameShape(QFrame::NoFrame);
        m_scroller->setFocusPolicy(Qt::NoFocus);
        m_scroller->setWidgetResizable(true);
        takeCentralWidget();
        m_scroller->setWidget(m_area);
        setCentralWidget(m_scroller);
        // The part in sight follows the keyboard focus, the frame shown and the window's size,
        // and the shown frame's toolbar stays at its top.
        connect(qApp, &QApplication::focusChanged, this, [this] { KeepFocusInSight(); });
        connect(m_area, &QMdiArea::subWindowActivated, this, [this] {
            m_scroller->horizontalScrollBar()->setValue(0);
            m_scroller->verticalScrollBar()->setValue(0);
            KeepFocusInSight();
        });
        for (QScrollBar* bar : {m_scroller->horizontalScrollBar(), m_scroller->verticalScrollBar()})
            connect(bar, &QScrollBar::valueChanged, this, [this] { PinToolbar(); });
        m_scroller->viewport()->installEventFilter(this);
    }
    if (m_scroller) {
        // The window is as large as the screen lets it on the axis it is cut on, so which bars
        // it needs is known: those of the cut axes, and the other one where a bar leaves too
        // little room across it. (Left to decide by themselves, the bars can miss the last
        // resize of a window that the window manager frames after it is shown.)
        const int bar = m_scroller->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroller);
        bool across = room.width() < whole.width();
        bool down = room.height() < whole.height();
        down = down || (across && room.height() - bar < whole.height());
        across = across || (down && room.width() - bar < whole.width());
        m_scroller->setHorizontalScrollBarPolicy(across ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        m_scroller->setVerticalScrollBarPolicy(down ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    }
}

void MDIFrmWAPS::ShowFrameCaption(const QString& caption)
{
    const QString title =
        caption.isEmpty() ? QStringLiteral("Tarvello 98") : QStringLiteral("Tarvello 98 - [%1]").arg(caption);
    setWindowTitle(title);
    setAccessibleName(title);
}

MDIFrmWAPS::~MDIFrmWAPS()
{
    SetMessagePanel(nullptr);
    Frames::DestroyAll();
    Frames::SetMdiArea(nullptr);
}

void MDIFrmWAPS::BuildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName("StatusBar1");
    bar->setFixedHeight(Px(kStatusBarHeight));
    bar->setAccessibleName("Status bar");

    auto* date = new DatePanel(bar);
    date->setAlignment(Qt::AlignCenter);
    date->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    date->setFixedWidth(Px(kDefaultPanelWidth));
    date->setAccessibleDescription("Date");
    m_panels << date;

    for (int position = 2; position <= 4; ++position) {
        auto* label = new QLabel(bar);
        label->setAlignment(position == 4 ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
        m_panels << label;
    }
    m_panels[1]->setFixedWidth(Px(kDefaultPanelWidth));
    m_panels[3]->setMinimumWidth(Px(kMessagePanelMinWidth));
    m_panels[3]->setAccessibleDescription("Message");
    for (int i = 0; i < m_panels.size(); ++i)
        m_panels[i]->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i + 1));

    bar->addWidget(m_panels[0]);
    bar->addWidget(m_panels[1]);
    bar->addWidget(m_panels[2], 1);   // the two spring panels share the spare width
    bar->addWidget(m_panels[3], 1);
    SetMessagePanel(m_panels[3]);
    new Announcer(bar);   // outside the bar's layout, of no size
}

FrmAbout* MDIFrmWAPS::about() const { return m_about; }

QLabel* MDIFrmWAPS::panel(int position) const
{
    return position >= 1 && position <= m_panels.size() ? m_panels[position - 1] : nullptr;
}

void MDIFrmWAPS::CentreOnScreen()
{
    CentreOuterOnScreen(this);
}

void MDIFrmWAPS::Load()
{
    CentreOnScreen();
    if (!m_about)
        m_about = new FrmAbout(this);
    m_about->ShowIn(m_area);
}

void MDIFrmWAPS::CenterInMdiClient(QWidget* frameWindow)
{
    if (!frameWindow)
        return;
    const QSize inner = m_area->viewport()->size();
    const QPointF origin =
        CenterInClientOrigin(Tw(inner.width()), Tw(inner.height()), Tw(frameWindow->width()), Tw(frameWindow->height()));
    frameWindow->move(Px(origin.x()), Px(origin.y()));
}

bool MDIFrmWAPS::event(QEvent* event)
{
    const bool handled = QMainWindow::event(event);
    // The window manager can tell its frame late, or change it: the window keeps to the
    // screen with the frame it has now. A maximised (or full-screen) window is the window
    // manager's to place: a move or resize of the program's own would end that state in Qt
    // and give the window manager a new size to restore.
    const QEvent::Type type = event->type();
    if ((type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show) && !SizedByWindowManager() &&
        frameGeometry().size() - size() != m_fittedFrame && m_fittedFrame.isValid()) {
        FitToScreen();
        if (const QScreen* screen = this->screen(); screen && !screen->availableGeometry().contains(frameGeometry()))
            CentreOnScreen();
    }
    return handled;
}

Frame* MDIFrmWAPS::ShownFrame() const
{
    const QMdiSubWindow* shown = m_area->activeSubWindow();
    return shown && shown->isVisible() ? qobject_cast<Frame*>(shown->widget()) : nullptr;
}

void MDIFrmWAPS::BringIntoSight(const QWidget* widget)
{
    // Below the shown frame's toolbar, for a control of that frame.
    const Frame* frame = ShownFrame();
    const int toolbar = frame && frame->isAncestorOf(widget) ? frame->toolbar()->height() : 0;
    const QRect rect(widget->mapTo(m_area, QPoint(0, 0)), widget->size());
    const QSize sight = m_scroller->viewport()->size();
    ShowSpan(m_scroller->horizontalScrollBar(), rect.left(), rect.width(), sight.width());
    ShowSpan(m_scroller->verticalScrollBar(), rect.top() - toolbar, rect.height() + toolbar, sight.height());
}

void MDIFrmWAPS::KeepFocusInSight()
{
    if (!m_scroller)
        return;
    // The welcome frame comes whole into sight while it is shown; then the control with the
    // focus.
    if (m_about && m_about->subWindow() && m_about->subWindow()->isVisible())
        BringIntoSight(m_about->subWindow());
    QWidget* focus = QApplication::focusWidget();
    if (focus && m_area->isAncestorOf(focus))
        BringIntoSight(focus);
    PinToolbar();
}

void MDIFrmWAPS::PinToolbar()
{
    Frame* frame = ShownFrame();
    if (!frame || !m_scroller)
        return;
    const QPoint sight = frame->mapFrom(
        m_area, QPoint(m_scroller->horizontalScrollBar()->value(), m_scroller->verticalScrollBar()->value()));
    QToolBar* toolbar = frame->toolbar();
    toolbar->move(std::max(0, sight.x()), std::max(0, sight.y()));
    if (toolbar->pos() != QPoint(0, 0))
        toolbar->raise();   // over the controls it now lies on
}

bool MDIFrmWAPS::SizedByWindowManager() const
{
    const Qt::WindowStates managed = Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized;
    return (windowState() & managed) || (windowHandle() && (windowHandle()->windowStates() & managed));
}

bool MDIFrmWAPS::eventFilter(QObject* watched, QEvent* event)
{
    // The main window's resize, as its client area takes it: the welcome frame is centred
    // in the client area's new size (the window's own resize event can come before the
    // client area has been laid out anew).
    if (watched == m_area->viewport() && event->type() == QEvent::Resize && m_about)
        CenterInMdiClient(m_about->subWindow());
    // (The frames lay out their toolbars anew after the client area's resize.)
    if (m_scroller && (watched == m_area->viewport() || watched == m_scroller->viewport()) &&
        event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, [this] { KeepFocusInSight(); });
    return QMainWindow::eventFilter(watched, event);
}

void MDIFrmWAPS::closeEvent(QCloseEvent* event)
{
    event->accept();
    EndProgram();
}
