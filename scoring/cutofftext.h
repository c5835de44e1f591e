#pragma once

#include <QString>

// A cut-off as plain decimal text: the float rounded to at most seven significant
// digits, without trailing zeros, a trailing point, an exponent or thousands
// separators.  377 -> "377", 356.6f -> "356.6", 317.27f -> "317.27", 0 -> "0".
QString CutOffText(float cutOff);
