#pragma once
// Whether each control's text lies whole in its box, measured inside the program with the
// font the control draws it in: no cut character, no lost line of a word-wrapped label, no
// number scrolled out of its box, no list entry cut short.
#include <QStringList>

class QWidget;

// One line for each text that its box cuts, named by the control; empty when all is whole.
QStringList TextCuts(QWidget* control);

// Each caption (a label without a border, whatever its alignment) whose text stands level
// with a box to its right (a text box, a drop-down list, a bordered label) ends at least
// leastGap pixels before that box: one line for each that comes nearer, or runs into it.
// *nearest, where given, becomes the smallest gap found (or stays as it was when none).
QStringList CaptionGaps(QWidget* window, int leastGap, double* nearest = nullptr);
