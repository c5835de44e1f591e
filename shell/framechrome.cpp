// Building Toolbar1, its image list and the pop-up menu mnuControl of a frame.
#include "shell/frame.h"

#include "shell/frames.h"
#include "shell/images.h"
#include "shell/twips.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace {
// ImageList1: the five small pictures of the toolbar, drawn once at the shown size.
class ImageList : public QObject {
public:
    explicit ImageList(QObject* parent) : QObject(parent) { setObjectName("ImageList1"); }
    QPixmap Picture(const char* name) const
    {
        // The same side as the toolbar's icon size in BuildToolbar; change both together, or the
        // pictures are no longer drawn at the size shown.
        const int side = Px(240);
        return SvgPixmap(QStringLiteral(":/toolbar/%1.svg").arg(QLatin1String(name)), QSize(side, side));
    }
};
} // namespace

// One key serves several purposes: "Next" gives the object name Toolbar1_Next, the accessible
// name, and the action's data, which ToolbarButtonClick compares.
QAction* Frame::AddToolbarButton(const char* key, const char* tip, const char* picture, bool enabled)
{
    auto* images = findChild<ImageList*>(QString(), Qt::FindDirectChildrenOnly);
    auto* action = new QAction(QIcon(images->Picture(picture)), QString(), m_toolbar);
    action->setObjectName(QStringLiteral("Toolbar1_%1").arg(QLatin1String(key)));
    action->setData(QString::fromLatin1(key));
    action->setToolTip(QString::fromLatin1(tip));
    action->setEnabled(enabled);
    m_toolbar->addAction(action);
    // The button exists only once the action has been added. It covers its part of the toolbar, so
    // it needs its own mouse tracking and filter for ToolbarPointerMoved to hear of moves with no
    // button held.
    if (auto* button = qobject_cast<QToolButton*>(m_toolbar->widgetForAction(action))) {
        button->setAccessibleName(QString::fromLatin1(key));
        button->setAccessibleDescription(QString::fromLatin1(tip));
        button->setMouseTracking(true);
        button->installEventFilter(this);
    }
    return action;
}

void Frame::BuildToolbar()
{
    // Comes first because each AddToolbarButton call fetches it from the frame's direct children
    // to draw its icon. The frame owns it as its parent.
    new ImageList(this);
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName("Toolbar1");
    m_toolbar->setAccessibleName("Toolbar");
    m_toolbar->setMovable(false);
    m_toolbar->setAutoFillBackground(true);   // opaque where it meets the content area
    m_toolbar->setFloatable(false);
    m_toolbar->setIconSize(QSize(Px(240), Px(240)));
    m_toolbar->setMouseTracking(true);
    // Needed for pointer moves whatever the chrome says; a right-button press opens the menu only
    // if the constructor has also listed the toolbar.
    m_toolbar->installEventFilter(this);
    // Only the starting width: the toolbar is in no layout, and resizeEvent fits it to the frame
    // from then on.
    m_toolbar->setGeometry(0, 0, Px(m_chrome.widthTwips), Px(390));

    const bool hasPrevious = m_chrome.previous != FrameId::None;
    const bool hasNext = m_chrome.next != FrameId::None;
    m_toolbar->addSeparator();
    QAction* previous = AddToolbarButton("Previous", "Previous Frame", "previous", hasPrevious);
    QAction* next = AddToolbarButton("Next", "Next Frame", "next", hasNext);
    m_toolbar->addSeparator();
    AddToolbarButton("Exit", m_chrome.exitTip, "exit", true);
    AddToolbarButton("Print", "Print Results", "print", m_chrome.printEnabled);
    m_toolbar->addSeparator();
    AddToolbarButton("Info", m_chrome.infoTip, "info", true);

    // Alt+Left and Alt+Right act as Previous and Next wherever those are enabled.
    previous->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    // The shortcuts belong to the toolbar's actions, so they take the same path as a click, and a
    // disabled action ignores its keys.
    next->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
    for (QAction* action : {previous, next})
        action->setShortcutContext(Qt::WindowShortcut);

    connect(m_toolbar, &QToolBar::actionTriggered, this,
            [this](QAction* action) { ToolbarButtonClick(action->data().toString()); });
}

void Frame::BuildControlMenu()
{
    m_menu = new QMenu(QStringLiteral("&Controls"), this);
    m_menu->setObjectName("mnuControl");
    m_menu->setAccessibleName(QStringLiteral("Controls"));   // its caption, as a menu bar would show it
    // The connection keeps `key` as a bare pointer until the item is chosen, so it must be a
    // string literal or otherwise outlive the menu. A null key leaves the item without any action.
    auto item = [this](const char* name, const QString& caption, bool enabled, const char* key) {
        QAction* action = m_menu->addAction(caption);
        action->setObjectName(name);
        action->setEnabled(enabled);
        if (key)
            connect(action, &QAction::triggered, this, [this, key] { ToolbarButtonClick(QString::fromLatin1(key)); });
        return action;
    };
    // These are separate actions from the toolbar's, enabled from the same chrome fields; enabling
    // or disabling one later does not change its counterpart.
    item("mnuNext", QStringLiteral("&Next Frame"), m_chrome.next != FrameId::None, "Next");
    item("mnuPrevious", QStringLiteral("&Previous Frame"), m_chrome.previous != FrameId::None, "Previous");
    m_menu->addSeparator()->setObjectName("mnuSep1");
    item("mnuExit", QStringLiteral("E&xit"), true, "Exit");
    // With printing off, the item is both disabled and left unconnected. Its mnemonic is R, as P
    // already belongs to Previous Frame.
    item("mnuPrint", QStringLiteral("P&rint"), m_chrome.printEnabled, m_chrome.printEnabled ? "Print" : nullptr);
    m_menu->addSeparator()->setObjectName("mnuSep2");
    item("mnuInfo", QString::fromLatin1(m_chrome.infoItem), true, "Info");
}
