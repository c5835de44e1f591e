#pragma once
// What a screen reader gets from the program beyond Qt's own accessible objects. Installed
// once per program, before the first window: a filter on the events that go to the
// accessibility bus, and the accessible objects of the controls whose stock ones mislead a
// screen reader (accessibleobjects.cpp; the calendars install their own). Without an
// assistive technology listening, the filter is never called and nothing here costs time.
#include <QPointer>

#include <functional>

class QAccessibleEvent;
class QObject;
class QWidget;

void InstallAccessibility();
// Whether the filter passes this event on to a screen reader, as it judges it now.
bool ScreenReaderHears(QAccessibleEvent* event);

// While one lives, the value changes of the control are not told one by one; when it ends,
// the final value is told once. A progress bar that runs through hundreds of values inside
// one click would otherwise bury every other event under them.
class QuietValueChanges {
public:
    explicit QuietValueChanges(QWidget* control);
    ~QuietValueChanges();
    QuietValueChanges(const QuietValueChanges&) = delete;
    QuietValueChanges& operator=(const QuietValueChanges&) = delete;

private:
    QPointer<QWidget> m_control;
    const QObject* m_key;   // the control's address, also once it has gone
};

// While one lives, the focus is not told as it moves; when the last ends, where it stands is
// told once. Showing a frame moves the focus through several controls on its way to the first.
class QuietFocusChanges {
public:
    QuietFocusChanges();
    ~QuietFocusChanges();
    QuietFocusChanges(const QuietFocusChanges&) = delete;
    QuietFocusChanges& operator=(const QuietFocusChanges&) = delete;
};

// While one lives, a frame is built out of sight: what its new controls say of their names,
// texts, values and states as they are set up is no news to a screen reader, which has seen
// none of them yet, and would only hold up what it has to say (a frame has a hundred).
class QuietConstruction {
public:
    QuietConstruction();
    ~QuietConstruction();
    QuietConstruction(const QuietConstruction&) = delete;
    QuietConstruction& operator=(const QuietConstruction&) = delete;
};

// A view whose focused items are told by the program itself, not by Qt: Qt's focus and
// selection events of its items are dropped (they count the items in a way its accessible
// object does not). tellFocus tells which of its items has the focus.
void TellItemFocusOurselves(QWidget* view, std::function<void()> tellFocus);
// Tells that a child of an accessible object has the focus, as when the user moves to it.
void TellFocusedChild(QObject* object, int child);

// Takes the keyboard focus from a control inside this widget before the widget goes out of
// sight, so that the focus does not wander to another control on its way to the next frame.
void DropFocusWithin(QWidget* widget);
