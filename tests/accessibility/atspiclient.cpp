/*
 * Listens on the accessibility bus and logs the events that arrive, while free functions query
 * single objects. OnEvent appends to m_events, which EventsOf and LastFocus search and ClearEvents
 * empties. The log owns one reference to each source it holds, so pointers obtained from it are
 * borrowed and last only until ClearEvents or destruction. Application and ParentOf instead hand
 * the caller a reference to release.
 */
#include "atspiclient.h"

#include <QProcess>

namespace {
// The events a screen reader listens to, as far as the checks here read them.
const char* const kEventTypes[] = {
    "focus:",
    "object:state-changed:focused",
    "object:state-changed:showing",
    "object:property-change:accessible-value",
    "object:text-caret-moved",
    "window:activate",
};

// Takes over a string the caller must free: it is copied, then released. Null gives an empty text,
// and g_free accepts null.
QString Take(gchar* text)
{
    const QString result = QString::fromUtf8(text ? text : "");
    g_free(text);
    return result;
}
} // namespace

AtspiClient::AtspiClient()
{
    atspi_init();
    // The listener keeps this as its user data, so the client must stay at one address while
    // registered.
    m_listener = atspi_event_listener_new(&AtspiClient::OnEvent, this, nullptr);
    for (const char* type : kEventTypes)
        atspi_event_listener_register(m_listener, type, nullptr);
}

AtspiClient::~AtspiClient()
{
    // Deregistering comes first, so that no event is delivered to a client being destroyed.
    for (const char* type : kEventTypes)
        atspi_event_listener_deregister(m_listener, type, nullptr);
    g_object_unref(m_listener);
    ClearEvents();
}

void AtspiClient::OnEvent(AtspiEvent* event, void* self)
{
    SeenEvent seen;
    seen.type = QString::fromUtf8(event->type);
    seen.detail1 = event->detail1;
    if (event->source) {
        // The log needs its own reference, because freeing the event below drops the one the event
        // holds.
        seen.source = static_cast<AtspiAccessible*>(g_object_ref(event->source));
        // Name and role are read on arrival, since the object may change or vanish before a check
        // looks at the log.
        seen.name = NameOf(event->source);
        seen.role = RoleOf(event->source);
    }
    static_cast<AtspiClient*>(self)->m_events.append(seen);
    g_boxed_free(ATSPI_TYPE_EVENT, event);
}

AtspiAccessible* AtspiClient::Application(const QString& name)
{
    AtspiAccessible* desktop = atspi_get_desktop(0);
    AtspiAccessible* found = nullptr;
    const int count = atspi_accessible_get_child_count(desktop, nullptr);
    for (int i = 0; i < count && !found; ++i) {
        AtspiAccessible* app = atspi_accessible_get_child_at_index(desktop, i, nullptr);
        // The match keeps its reference for the caller and ends the loop; other applications are
        // released at once.
        if (app && NameOf(app) == name)
            found = app;
        else if (app)
            g_object_unref(app);
    }
    g_object_unref(desktop);
    return found;
}

QList<SeenEvent> AtspiClient::EventsOf(const QString& type) const
{
    QList<SeenEvent> result;
    // The copies share the log's source pointers without adding references.
    for (const SeenEvent& event : m_events)
        if (event.type == type)
            result << event;
    return result;
}

void AtspiClient::ClearEvents()
{
    for (const SeenEvent& event : std::as_const(m_events))
        if (event.source)
            g_object_unref(event.source);
    m_events.clear();
}

AtspiAccessible* AtspiClient::LastFocus() const
{
    for (auto it = m_events.crbegin(); it != m_events.crend(); ++it)
        if (it->type == QLatin1String("focus:"))
            return it->source;
    return nullptr;
}

bool AtspiClient::Press(const QString& keys)
{
    // Waits for xdotool to exit. True means it exited with 0, not that the program has reacted; a
    // failed start or a crash gives a negative result, hence false.
    return QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), keys}) == 0;
}

bool AtspiClient::Type(const QString& text)
{
    return QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("type"), text}) == 0;
}

QString NameOf(AtspiAccessible* object)
{
    return object ? Take(atspi_accessible_get_name(object, nullptr)) : QString();
}

QString RoleOf(AtspiAccessible* object)
{
    return object ? Take(atspi_accessible_get_role_name(object, nullptr)) : QString();
}

bool HasState(AtspiAccessible* object, AtspiStateType state)
{
    if (!object)
        return false;
    AtspiStateSet* states = atspi_accessible_get_state_set(object);
    const bool has = states && atspi_state_set_contains(states, state);
    if (states)
        g_object_unref(states);
    return has;
}

AtspiAccessible* ParentOf(AtspiAccessible* object)
{
    return object ? atspi_accessible_get_parent(object, nullptr) : nullptr;
}

QString TextOf(AtspiAccessible* object)
{
    AtspiText* text = object ? atspi_accessible_get_text_iface(object) : nullptr;
    if (!text)
        return QString();
    // An end offset of -1 stands for the end of the text.
    const QString all = Take(atspi_text_get_text(text, 0, -1, nullptr));
    g_object_unref(text);
    return all;
}

QPair<int, int> AttributeRunAt(AtspiAccessible* object, int offset)
{
    AtspiText* text = object ? atspi_accessible_get_text_iface(object) : nullptr;
    if (!text)
        return {-1, -1};
    int start = -1;
    int end = -1;
    // Only the bounds are wanted, so the attribute table is released unread. A box reading "4.50"
    // as one run gives (0, 4) for offset 0.
    if (GHashTable* attributes = atspi_text_get_attribute_run(text, offset, FALSE, &start, &end, nullptr))
        g_hash_table_unref(attributes);
    g_object_unref(text);
    return {start, end};
}

QStringList FocusedBelow(AtspiAccessible* root)
{
    QStringList focused;
    const int count = atspi_accessible_get_child_count(root, nullptr);
    for (int i = 0; i < count; ++i) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(root, i, nullptr);
        if (!child)
            continue;
        // A child that is not showing is skipped with its whole subtree. Parents come before their
        // descendants, so a focused grid is listed ahead of its focused cell; root itself is not
        // tested.
        if (HasState(child, ATSPI_STATE_SHOWING)) {
            if (HasState(child, ATSPI_STATE_FOCUSED))
                focused << RoleOf(child) + QLatin1Char(' ') + NameOf(child);
            focused << FocusedBelow(child);
        }
        g_object_unref(child);
    }
    return focused;
}
