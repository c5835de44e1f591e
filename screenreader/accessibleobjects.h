#pragma once
// The accessible objects of the program's controls where Qt's stock ones mislead a screen
// reader:
// - a frame's child window reports the focus only while it holds the focus itself (Qt's
//   reports it whenever a control inside holds it, so the frame is announced along with it);
// - a drop-down list reports its choice as its value too, so a change by Up or Down is a
//   value change, which screen readers speak for the focused control;
// - read-only boxes and value labels are read-only texts named by their captions. Their
//   text is one run of text attributes (Qt gives a read-only line one empty run for each
//   character, which a screen reader reads as the text without its last character), and they
//   report no selection and no caret: the user reads them whole;
// - the announcer is a notification, the one object a screen reader speaks whatever has the
//   focus.
#include <QString>

class QAccessibleInterface;
class QObject;

// The accessible object of a control of the program, or nullptr to leave it to Qt.
QAccessibleInterface* ProgramAccessible(const QString& className, QObject* object);
