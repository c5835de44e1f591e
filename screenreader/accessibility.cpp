#include "screenreader/accessibility.h"

#include "screenreader/accessibleobjects.h"

#include <QAccessible>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QHash>
#include <QWindow>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <private/qguiapplication_p.h>

namespace {
// Which events go on to the accessibility bus: what the program's scopes and views have said
// of its controls, and the rules by which the rest is judged. One object, the filter's own.
class EventPolicy {
public:
    static EventPolicy& Instance()
    {
        static EventPolicy policy;
        return policy;
    }

    bool Drop(QAccessibleEvent* event);

    // Controls whose value changes are held back for now, each counted once a scope; an
    // entry goes with its control, so that a new control at the same address is told.
    void Hold(QObject* control)
    {
        if (m_quiet[control]++ == 0)
            m_quietEnds[control] = QObject::connect(control, &QObject::destroyed, [this, control] { Forget(control); });
    }
    void Release(const QObject* control)
    {
        const auto found = m_quiet.find(control);
        if (found != m_quiet.end() && --found.value() == 0)
            Forget(control);
    }
    bool Held(const QObject* control) const { return m_quiet.contains(control); }

    void AddOwnItemFocus(QWidget* view, std::function<void()> tellFocus)
    {
        m_ownItemFocus.insert(view, std::move(tellFocus));
        QObject::connect(view, &QObject::destroyed, [this, view] { m_ownItemFocus.remove(view); });
    }
    const std::function<void()>* OwnItemFocus(const QObject* view) const
    {
        const auto found = m_ownItemFocus.constFind(view);
        return found == m_ownItemFocus.cend() ? nullptr : &found.value();
    }

    int quietFocus = 0;
    int constructing = 0;
    bool tellingOwnFocus = false;

private:
    void Forget(const QObject* control)
    {
        m_quiet.remove(control);
        QObject::disconnect(m_quietEnds.take(control));
    }
    bool PopupActivation(QAccessibleStateChangeEvent* event);

    QHash<const QObject*, int> m_quiet;
    QHash<const QObject*, QMetaObject::Connection> m_quietEnds;
    QHash<const QObject*, std::function<void()>> m_ownItemFocus;
    // The window whose activation a pop-up menu interrupted.
    QPointer<QWindow> m_windowUnderPopup;
    // A list that has just been told to have the focus, until the event is handled.
    QPointer<const QObject> m_listJustFocused;
};

// A control out of sight: what its text does is no news. (The calendars' year box, for one,
// shows only while the user types a year, and follows every change of the year.)
bool OutOfSight(const QObject* object)
{
    const auto* widget = qobject_cast<const QWidget*>(object);
    return widget && !widget->isVisible();
}

bool IsReadOnlyBox(const QObject* object)
{
    const auto* box = qobject_cast<const QLineEdit*>(object);
    return box && box->isReadOnly();
}

// A box's selection and caret are news only while the box has the keyboard focus: a box
// unselects its text as the focus leaves it, and the user has gone on by then.
bool WithoutFocus(const QObject* object)
{
    // (hasFocus follows focus proxies: a spin box's own box has the focus with the spin box.)
    const auto* box = qobject_cast<const QLineEdit*>(object);
    return box && !box->hasFocus();
}

// A pop-up menu takes the window system's focus while the window it belongs to stays the
// active one, and gives the focus back when it closes; neither is an activation of the window.
bool EventPolicy::PopupActivation(QAccessibleStateChangeEvent* event)
{
    if (!event->changedStates().active)
        return false;
    QAccessibleInterface* iface = event->accessibleInterface();
    QWindow* window = iface ? iface->window() : nullptr;
    if (!window || (iface->role() != QAccessible::Window && iface->role() != QAccessible::Dialog))
        return false;
    if (QApplication::activePopupWidget()) {
        m_windowUnderPopup = window;
        return true;
    }
    if (window != m_windowUnderPopup)
        return false;
    m_windowUnderPopup = nullptr;
    return iface->state().active;
}

// Which events a screen reader is better without.
bool EventPolicy::Drop(QAccessibleEvent* event)
{
    const QObject* object = event->object();
    switch (event->type()) {
    case QAccessible::NameChanged:
    case QAccessible::DescriptionChanged:
    case QAccessible::ObjectShow:
    case QAccessible::ObjectHide:
        return constructing > 0;
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
        return constructing > 0 || OutOfSight(object);
    case QAccessible::StateChanged:
        if (constructing > 0)
            return true;
        return PopupActivation(static_cast<QAccessibleStateChangeEvent*>(event));
    case QAccessible::Focus: {
        // Only the control that holds the keyboard focus reports it. Qt's item views report
        // every new current item, focused or not (a frame built out of sight moves its
        // calendars' days), and a control that just lost the focus reports that too.
        if (quietFocus > 0 || (OwnItemFocus(object) && !tellingOwnFocus))
            return true;
        const auto* menu = qobject_cast<const QMenu*>(object);
        if (menu && menu->isVisible())
            return false;   // a pop-up menu leaves the keyboard focus where it was
        if (object != QApplication::focusWidget())
            return true;
        if (qobject_cast<const QComboBox*>(object)) {
            m_listJustFocused = object;
            QTimer::singleShot(0, [this] { m_listJustFocused = nullptr; });
        }
        return false;
    }
    case QAccessible::SelectionAdd:
    case QAccessible::SelectionRemove:
    case QAccessible::Selection:
        return OwnItemFocus(object) && event->child() >= 0;
    case QAccessible::ValueChanged: {
        if (constructing > 0 || Held(object))
            return true;
        // A choice made in a list's open drop-down is told by the focus that comes back to
        // the list as the drop-down closes, just before the choice is made; told as a value
        // too, it would be read twice.
        const auto* list = qobject_cast<const QComboBox*>(object);
        return list && (list->view()->isVisible() || list == m_listJustFocused);
    }
    case QAccessible::TextSelectionChanged:
    case QAccessible::TextCaretMoved:
        if (constructing > 0 || OutOfSight(object) || WithoutFocus(object))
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

// Installed as Qt's update handler, which takes the place of Qt's own passing of the event to
// the platform's accessibility (the accessibility bus): what is not dropped goes there.
void Filter(QAccessibleEvent* event)
{
    if (!QAccessible::isActive() || EventPolicy::Instance().Drop(event))
        return;
    QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration();
    if (QPlatformAccessibility* accessibility = platform ? platform->accessibility() : nullptr)
        accessibility->notifyAccessibilityUpdate(event);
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

bool ScreenReaderHears(QAccessibleEvent* event) { return !EventPolicy::Instance().Drop(event); }

QuietValueChanges::QuietValueChanges(QWidget* control) : m_control(control), m_key(control)
{
    EventPolicy::Instance().Hold(control);
}

QuietValueChanges::~QuietValueChanges()
{
    EventPolicy::Instance().Release(m_key);
    if (!m_control || !QAccessible::isActive())
        return;
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(m_control)) {
        if (QAccessibleValueInterface* value = iface->valueInterface()) {
            QAccessibleValueChangeEvent event(m_control, value->currentValue());
            QAccessible::updateAccessibility(&event);
        }
    }
}

QuietConstruction::QuietConstruction() { ++EventPolicy::Instance().constructing; }
QuietConstruction::~QuietConstruction() { --EventPolicy::Instance().constructing; }

QuietFocusChanges::QuietFocusChanges() { ++EventPolicy::Instance().quietFocus; }

QuietFocusChanges::~QuietFocusChanges()
{
    if (--EventPolicy::Instance().quietFocus > 0 || !QAccessible::isActive())
        return;
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return;
    if (const std::function<void()>* tellFocus = EventPolicy::Instance().OwnItemFocus(focus)) {
        (*tellFocus)();
        return;
    }
    QAccessibleEvent event(focus, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void TellItemFocusOurselves(QWidget* view, std::function<void()> tellFocus)
{
    EventPolicy::Instance().AddOwnItemFocus(view, std::move(tellFocus));
}

void TellFocusedChild(QObject* object, int child)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(object, QAccessible::Focus);
    event.setChild(child);
    EventPolicy::Instance().tellingOwnFocus = true;
    QAccessible::updateAccessibility(&event);
    EventPolicy::Instance().tellingOwnFocus = false;
}

void DropFocusWithin(QWidget* widget)
{
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == widget || widget->isAncestorOf(focus)))
        focus->clearFocus();
}
