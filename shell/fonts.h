#pragma once
// The program's fonts. The classic Windows faces "MS Sans Serif", "Small Fonts" and
// "System" are mapped by font substitution to sans faces that Debian ships.
#include <QFont>
#include <QString>

void InstallFontSubstitutions();
QFont ClassicFont(const QString& family, double pointSize, bool bold = false);
inline QFont SansSerif(double pointSize, bool bold = false) { return ClassicFont("MS Sans Serif", pointSize, bold); }
