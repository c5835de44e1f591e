#pragma once

#include <QString>

// A cut-off as plain decimal text: the float rounded to at most seven significant
// digits, without trailing zeros, a trailing point, an exponent or thousands
// separators.  377 -> "377", 356.6f -> "356.6", 317.27f -> "317.27", 0 -> "0".
QString CutOffText(float cutOff);

// The number the user's own cut-off stands for, as the figure it is read as: in ASCII
// digits with a point ("-350.5"), or an empty text when it begins with no number.
// Invisible format characters (zero-width space, word joiner, byte order mark, direction
// marks, as a paste from a web page brings them) are skipped wherever they stand, and
// leading white space of any kind; then an optional minus ("-" or the minus sign U+2212),
// digits, and a decimal separator followed by digits are read up to the first other
// character. Digits of every script count ("\u0663\u0665\u0660" is 350 in any locale).
// The separator is the point, the Arabic decimal separator U+066B, and the locale's own
// ("317,27" is 317.27 with the separator "," and 317 with ".").
QString OwnCutOffFigure(const QString& text, const QString& decimalSeparator);

// The number of that figure, read as TextToNumber reads it (0 for none). The zero digit is
// not needed to read it, as the digits of every script count.
double OwnCutOffToNumber(const QString& text, const QString& decimalSeparator,
                         const QString& zeroDigit = QStringLiteral("0"));
