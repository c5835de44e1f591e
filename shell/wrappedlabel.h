#pragma once
// Word-wrapped labels whose lines need more height than their box has in the font at hand
// (at a higher font DPI, glyphs grow a little more than boxes) grow downward to hold them,
// so that no line is lost.
class QLabel;

void GrowToItsLines(QLabel* label);
