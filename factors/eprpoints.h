#pragma once

#include <QString>

#include <array>

// The EPR points text for the ten rating boxes, report 1 (the most recent) first:
// "0" while no report is rated, else the time-weighted average rating times 27
// written by FormatPoints.  A box whose number is below 1 is skipped and uses no
// weight; the rated reports receive the weights 50, 45, 40, ... in box order.
QString EprPointsText(const std::array<QString, 10>& boxTexts);
