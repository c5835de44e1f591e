#pragma once
// The program's fonts. The classic Windows faces "MS Sans Serif", "Small Fonts" and
// "System" are mapped by font substitution to sans faces that Debian ships.
#include <QFont>
#include <QString>

void InstallFontSubstitutions();

// The installed face that stands in for a classic one: the first of its substitutes that
// is installed, or the classic name itself when none is. Fonts ask for this face by name;
// asked for a face that is not installed, Qt works out a whole fallback list from the
// font configuration for each such name before it tries the substitutes.
QString ClassicFace(const QString& classic);
// A classic font with every attribute set, so that it stays as it is whatever font the
// application is given. Each window and frame sets the program's font once; its controls
// inherit it unless they set one of their own.
QFont ClassicFont(const QString& family, double pointSize, bool bold = false);
inline QFont SansSerif(double pointSize, bool bold = false) { return ClassicFont("MS Sans Serif", pointSize, bold); }
// The font of every window and frame of the program: "MS Sans Serif" 8.25 pt.
inline QFont ProgramFont() { return SansSerif(8.25); }
