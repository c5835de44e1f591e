#pragma once

#include <QString>

// A cut-off as plain decimal text: the float rounded to at most seven significant
// digits, without trailing zeros, a trailing point, an exponent or thousands
// separators.  377 -> "377", 356.6f -> "356.6", 317.27f -> "317.27", 0 -> "0".
QString CutOffText(float cutOff);

// The number the user's own cut-off stands for.  Leading white space of any kind and
// invisible format characters (a no-break space, a zero-width space or a byte order mark
// copied along from a web page) are skipped; then the number is read as TextToNumber
// reads it, in the locale's own writing as well: its decimal separator followed by a digit
// is the point ("317,27" is 317.27 with the separator ",", and 317 with "."; "317٫27" is
// 317.27 with the Arabic separator U+066B), and its own digits (zeroDigit and the nine
// after it, such as the Arabic-Indic ٠ to ٩) count as digits beside the ASCII ones.
double OwnCutOffToNumber(const QString& text, const QString& decimalSeparator,
                         const QString& zeroDigit = QStringLiteral("0"));
