#pragma once
// Whether each control's text lies whole in its box, measured inside the program with the
// font the control draws it in: no cut character, no lost line of a word-wrapped label, no
// number scrolled out of its box, no list entry cut short.
#include <QStringList>

class QWidget;

// One line for each text that its box cuts, named by the control; empty when all is whole.
QStringList TextCuts(QWidget* control);
