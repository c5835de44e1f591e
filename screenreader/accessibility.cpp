#include "screenreader/accessibility.h"

#include "screenreader/accessibleobjects.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QHash>
#include <QSet>
#include <QWindow>

namespace {
// Controls whose value changes are held back for now, and views that tell their own items.
QSet<const QObject*> g_quiet;
QHash<const QObject*, std::function<void()>> g_ownItemFocus;
bool g_tellingOwnFocus = false;
int g_quietFocus = 0;
int g_constructing = 0;
// The window whose activation a pop-up menu interrupted.
QPointer<QWindow> g_windowUnderPopup;

// A control out of sight: what its text does is no news. (The calendars' year box, for one,
// shows only while the user types a year, and follows every change of the year.)
bool OutOfSight(const QObject* object)
{
    return object && object->isWidgetType() && !static_cast<const QWidget*>(object)->isVisible();
}

bool IsReadOnlyBox(const QObject* object)
{
    const auto* box = qobject_cast<const QLineEdit*>(object);
    return box && box->isReadOnly();
}

// A pop-up menu takes the window system's focus while the window it belongs to stays the
// active one, and gives the focus back when it closes; neither is an activation of the window.
bool PopupActivation(QAccessibleStateChangeEvent* event)
{
    if (!event->changedStates().active)
        return false;
    QAccessibleInterface* iface = event->accessibleInterface();
    QWindow* window = iface ? iface->window() : nullptr;
    if (!window || (iface->role() != QAccessible::Window && iface->role() != QAccessible::Dialog))
        return false;
    if (QApplication::activePopupWidget()) {
        g_windowUnderPopup = window;
        return true;
    }
    if (window != g_windowUnderPopup)
        return false;
    g_windowUnderPopup = nullptr;
    return iface->state().active;
}

// Which events a screen reader is better without.
bool Drop(QAccessibleEvent* event)
{
    const QObject* object = event->object();
    switch (event->type()) {
    case QAccessible::NameChanged:
    case QAccessible::DescriptionChanged:
    case QAccessible::ObjectShow:
    case QAccessible::ObjectHide:
        return g_constructing > 0;
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
        return g_constructing > 0 || OutOfSight(object);
    case QAccessible::StateChanged:
        if (g_constructing > 0)
            return true;
        return PopupActivation(static_cast<QAccessibleStateChangeEvent*>(event));
    case QAccessible::Focus: {
        // Only the control that holds the keyboard focus reports it. Qt's item views report
        // every new current item, focused or not (a frame built out of sight moves its
        // calendars' days), and a control that just lost the focus reports that too.
        if (g_quietFocus > 0 || (g_ownItemFocus.contains(object) && !g_tellingOwnFocus))
            return true;
        const auto* menu = qobject_cast<const QMenu*>(object);
        if (menu && menu->isVisible())
            return false;   // a pop-up menu leaves the keyboard focus where it was
        return object != QApplication::focusWidget();
    }
    case QAccessible::SelectionAdd:
    case QAccessible::SelectionRemove:
    case QAccessible::Selection:
        return g_ownItemFocus.contains(object) && event->child() >= 0;
    case QAccessible::ValueChanged:
        return g_constructing > 0 || g_quiet.contains(object);
    case QAccessible::TextSelectionChanged:
    case QAccessible::TextCaretMoved:
        if (g_constructing > 0 || OutOfSight(object))
            return true;
        // A read-only box selects its text when the Tab key enters it and unselects it on the
        // way out; it reports no selection and no caret, so neither is news.
        return IsReadOnlyBox(object);
    case QAccessible::TableModelChanged:
        // Qt has given it to the table already, and the accessibility bus ignores it.
        return true;
    default:
        return false;
    }
}

void Filter(QAccessibleEvent* event)
{
    if (Drop(event))
        return;
    // Without a handler of its own, Qt passes the event to the accessibility bus.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&Filter);
}

} // namespace

void InstallAccessibility()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(&ProgramAccessible);
    QAccessible::installUpdateHandler(&Filter);
}

QuietValueChanges::QuietValueChanges(QWidget* control) : m_control(control) { g_quiet.insert(control); }

QuietValueChanges::~QuietValueChanges()
{
    g_quiet.remove(m_control.data());
    if (!m_control || !QAccessible::isActive())
        return;
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(m_control)) {
        if (QAccessibleValueInterface* value = iface->valueInterface()) {
            QAccessibleValueChangeEvent event(m_control, value->currentValue());
            QAccessible::updateAccessibility(&event);
        }
    }
}

QuietConstruction::QuietConstruction() { ++g_constructing; }
QuietConstruction::~QuietConstruction() { --g_constructing; }

QuietFocusChanges::QuietFocusChanges() { ++g_quietFocus; }

QuietFocusChanges::~QuietFocusChanges()
{
    if (--g_quietFocus > 0 || !QAccessible::isActive())
        return;
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return;
    const auto own = g_ownItemFocus.constFind(focus);
    if (own != g_ownItemFocus.cend()) {
        own.value()();
        return;
    }
    QAccessibleEvent event(focus, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void TellItemFocusOurselves(QWidget* view, std::function<void()> tellFocus)
{
    g_ownItemFocus.insert(view, std::move(tellFocus));
    QObject::connect(view, &QObject::destroyed, [view] { g_ownItemFocus.remove(view); });
}

void TellFocusedChild(QObject* object, int child)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(object, QAccessible::Focus);
    event.setChild(child);
    g_tellingOwnFocus = true;
    QAccessible::updateAccessibility(&event);
    g_tellingOwnFocus = false;
}

void DropFocusWithin(QWidget* widget)
{
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == widget || widget->isAncestorOf(focus)))
        focus->clearFocus();
}
