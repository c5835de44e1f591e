#pragma once
// A small AT-SPI client, as a screen reader is one: it finds the program on the
// accessibility bus, keeps the events a screen reader listens to, reads objects, and presses
// keys on the X server (xdotool), where the program's window has the focus.
#include <atspi/atspi.h>   // before Qt's headers: GLib's use the words Qt makes keywords

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// One event as it came, with what its source said of itself then.
struct SeenEvent {
    QString type;     // "focus:", "object:state-changed:showing", ...
    QString name;     // the source's name
    QString role;     // the source's role name
    int detail1 = 0;
    AtspiAccessible* source = nullptr;   // a reference of the log's own
};

class AtspiClient {
public:
    AtspiClient();
    ~AtspiClient();
    AtspiClient(const AtspiClient&) = delete;
    AtspiClient& operator=(const AtspiClient&) = delete;

    // The application of this name on the desktop, once it is there (nullptr until then).
    AtspiAccessible* Application(const QString& name);

    const QList<SeenEvent>& events() const { return m_events; }
    QList<SeenEvent> EventsOf(const QString& type) const;
    void ClearEvents();
    // The source of the last "focus:" event, or nullptr.
    AtspiAccessible* LastFocus() const;

    // Keys as xdotool names them ("Tab", "shift+Tab", "alt+Right").
    static bool Press(const QString& keys);
    // Types a text as the keyboard would.
    static bool Type(const QString& text);

private:
    static void OnEvent(AtspiEvent* event, void* self);
    AtspiEventListener* m_listener = nullptr;
    QList<SeenEvent> m_events;
};

// What one asks of an object; empty texts and -1 where it cannot say.
QString NameOf(AtspiAccessible* object);
QString RoleOf(AtspiAccessible* object);
bool HasState(AtspiAccessible* object, AtspiStateType state);
AtspiAccessible* ParentOf(AtspiAccessible* object);   // a new reference, or nullptr
QString TextOf(AtspiAccessible* object);              // the whole text of a text object
// The run of text attributes that holds this offset of a text object, as (start, end).
QPair<int, int> AttributeRunAt(AtspiAccessible* object, int offset);
// The names of the showing objects below root that report the focused state.
QStringList FocusedBelow(AtspiAccessible* root);
