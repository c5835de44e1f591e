/*
 * Makes line edits read-only and labels reachable by Tab.
 */
#include "screenreader/readonlytext.h"

ReadOnlyBox::ReadOnlyBox(QWidget* parent) : QLineEdit(parent) { setReadOnly(true); }

ValueLabel::ValueLabel(QWidget* parent) : QLabel(parent) { setFocusPolicy(Qt::TabFocus); }
