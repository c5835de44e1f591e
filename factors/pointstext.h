#pragma once

#include <QString>
#include <QStringView>

// Writes a points value with the pattern "###.00": a minus sign when negative,
// the integer digits without leading zeros (none when the magnitude is below 1),
// a point and exactly two decimals.  0 -> ".00", 0.5 -> ".50", -37.5 -> "-37.50".
QString FormatPoints(double value);

// The number a text begins with: leading blanks skipped, an optional minus sign,
// ASCII digits and a point followed by further digits.  A text that does not
// begin with a number gives 0.  Always finite, never -0.
double TextToNumber(const QString& text);

// The number at the very start of a text, read as TextToNumber reads it once the blanks
// are skipped; nothing is skipped here.  With commaIsPoint, a comma followed by a digit
// serves as the point as well.
double NumberAtStart(QStringView text, bool commaIsPoint);
