#pragma once
// Character widths of the PostScript base fonts Helvetica and Helvetica-Bold, in
// thousandths of the font size, by WinAnsi code.
#include <QByteArray>

enum class HelveticaFace { Regular, Bold };

// The advance of one character: ASCII 32 to 126, the ellipsis 133 and Latin-1 160 to 255; any other code
// counts as the width of '?', the character that stands in for it on a page.
int HelveticaCharWidth(HelveticaFace face, unsigned char code);

// The width of a WinAnsi text in points at the given size.
double HelveticaTextWidth(HelveticaFace face, const QByteArray& winAnsi, double size);
