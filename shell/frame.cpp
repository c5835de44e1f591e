/*
 * Gives a frame its toolbar, popup menu, moves to neighbouring frames, remembered focus and
 * centred content area. The constructor builds the toolbar and menu and registers the frame as a
 * popup control; right presses on registered widgets then pass through eventFilter, which opens
 * the menu. RunLoad centres the content before calling Load, and each resize centres it again.
 */
#include "shell/frame.h"

#include "shell/centering.h"
#include "shell/endprogram.h"
#include "shell/fonts.h"
#include "shell/frames.h"
#include "shell/twips.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QShortcut>
#include <QToolBar>

#include <algorithm>

Frame::Frame(const FrameChrome& chrome, QWidget* parent) : QWidget(parent), m_chrome(chrome)
{
    setObjectName(chrome.objectName);
    setFont(ProgramFont());   // every control's that sets none of its own
    setWindowTitle(chrome.caption);
    setAccessibleName(chrome.caption);
    setContextMenuPolicy(Qt::PreventContextMenu);
    // Comes first because the toolbar may be registered as a popup control below.
    BuildToolbar();
    BuildControlMenu();
    AddPopupControl(this);
    if (chrome.toolbarOpensMenu)
        AddPopupControl(m_toolbar);

    // Shift+F10 opens mnuControl on every frame; the context-menu key reaches keyPressEvent.
    auto* shortcut = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, &Frame::OpenControlMenuFromKeyboard);
}

void Frame::OpenControlMenuFromKeyboard()
{
    // The menu opens at the middle of the focused control, or of the frame when no control inside
    // it has the focus: a control of 200 by 40 pixels gives the point (100, 20).
    QWidget* anchor = focusWidget() && isAncestorOf(focusWidget()) ? focusWidget() : this;
    OpenControlMenu(anchor->mapToGlobal(QPoint(anchor->width() / 2, anchor->height() / 2)));
    // Opened from the keyboard, the menu stands on its first item, as a desktop's menus do: a
    // screen reader tells the menu as it opens, and the focus coming back as it closes.
    const QList<QAction*> items = m_menu->actions();
    const auto first = std::find_if(items.cbegin(), items.cend(),
                                    [](const QAction* item) { return !item->isSeparator() && item->isEnabled(); });
    if (first != items.cend())
        m_menu->setActiveAction(*first);
}

void Frame::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier) {
        OpenControlMenuFromKeyboard();
        // Returning without the base call leaves the event accepted, so the key does not travel on
        // to the parent.
        return;
    }
    QWidget::keyPressEvent(event);
}

Frame::~Frame() = default;

QMdiSubWindow* Frame::subWindow() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

void Frame::ToolbarButtonClick(const QString& key)
{
    if (key == QLatin1String("Previous"))
        Previous();
    else if (key == QLatin1String("Next"))
        Next();
    else if (key == QLatin1String("Exit"))
        EndProgram();
    else if (key == QLatin1String("Print"))
        Print();
    else if (key == QLatin1String("Info"))
        Frames::ShowInfo();
}

void Frame::Previous()
{
    if (m_chrome.previous != FrameId::None)
        Frames::GoTo(this, m_chrome.previous);
}

void Frame::Next()
{
    if (m_chrome.next != FrameId::None)
        Frames::GoTo(this, m_chrome.next);
}

void Frame::RememberFocus()
{
    QWidget* focus = QApplication::focusWidget();
    // Focus outside the frame clears the remembered control, so RestoreFocus then returns false
    // and leaves the focus alone.
    m_leftFocus = focus && isAncestorOf(focus) ? focus : nullptr;
}

bool Frame::RestoreFocus()
{
    if (!ReturnsFocus() || !m_leftFocus || !m_leftFocus->isVisible() || !m_leftFocus->isEnabled())
        return false;
    m_leftFocus->setFocus(Qt::OtherFocusReason);
    return true;
}

void Frame::OpenControlMenu(const QPoint& globalPos)
{
    m_menu->popup(globalPos);
}

void Frame::SetContentArea(QWidget* area, double x, double y, double w, double h)
{
    m_content = area;
    m_contentWidth = w;
    m_contentHeight = h;
    Place(area, x, y, w, h);
    area->lower();   // the toolbar stays on top where the two meet
    AddPopupControl(area);
}

void Frame::CentreContentArea()
{
    // A resize can arrive before SetContentArea has been called.
    if (!m_content)
        return;
    // Measures either the frame alone or the frame plus its hidden chrome. The sizes are turned
    // into twips to match the content's: 9000 around 8000 puts the origin at 500, and content
    // larger than the frame gets a negative one.
    const QSize measured = m_chrome.centreInInnerArea ? size() : OuterSize();
    const QPointF origin = CentredOrigin(Tw(measured.width()), Tw(measured.height()), m_contentWidth, m_contentHeight);
    MoveTo(m_content, origin.x(), origin.y());
}

QSize Frame::OuterSize() const
{
    return size().grownBy(m_hiddenChrome);
}

void Frame::RunLoad()
{
    CentreContentArea();
    Load();
}

void Frame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_toolbar->setGeometry(0, 0, width(), Px(390));
    CentreContentArea();
}

void Frame::AddPopupControls(std::initializer_list<QWidget*> controls)
{
    for (QWidget* control : controls)
        AddPopupControl(control);
}

void Frame::AddPopupControl(QWidget* control)
{
    control->installEventFilter(this);
    control->setContextMenuPolicy(Qt::PreventContextMenu);
    m_popupControls.append(control);
}

// Climbs from the widget hit to the first one with a name of its own. Unnamed widgets and those
// whose names start with "qt_" are parts of a control, so a press on a scroll area's viewport
// belongs to the scroll area. Reaching stopAt ends the climb even if it has no name.
QWidget* OwningControl(QWidget* hit, QWidget* stopAt)
{
    for (QWidget* w = hit; w; w = w->parentWidget()) {
        if (w == stopAt)
            return w;
        const QString name = w->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            return w;
    }
    return stopAt;
}

bool Frame::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // childAt gives null when the press landed on the widget itself, which then counts as its
        // own.
        QWidget* hit = widget->childAt(mouse->position().toPoint());
        // A press that reached a listed control from an unlisted one inside it is not its own.
        const bool own = OwningControl(hit ? hit : widget, widget) == widget;
        if (own && mouse->button() == Qt::RightButton && m_popupControls.contains(widget)) {
            OpenControlMenu(mouse->globalPosition().toPoint());
            // Consumes the press, so the control does not act on it as well.
            return true;
        }
    } else if (event->type() == QEvent::MouseMove && (watched == m_toolbar || watched->parent() == m_toolbar)) {
        // Movement is only noted here; the event still goes on to the toolbar or its button.
        ToolbarPointerMoved();
    }
    return QWidget::eventFilter(watched, event);
}
