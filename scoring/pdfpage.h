#pragma once
// A one-page PDF drawn by hand: filled and outlined rectangles, lines, and text in the base
// fonts Helvetica and Helvetica-Bold (WinAnsi encoding). Text stays text, so a reader can
// search and copy it. Coordinates are points from the page's top left, y growing downwards.
#include "scoring/helveticametrics.h"

#include <QByteArray>
#include <QString>

struct PdfRgb {
    int red;
    int green;
    int blue;
};

struct PdfRect {
    double x;
    double y;
    double w;
    double h;
};

class PdfPage {
public:
    PdfPage(double widthPt, double heightPt);

    // A rectangle filled with one colour and outlined in another, with a line of the given width.
    void Rectangle(const PdfRect& rect, PdfRgb fill, PdfRgb outline, double lineWidth);
    void Line(double x1, double y1, double x2, double y2, PdfRgb colour, double lineWidth);
    // One line of black text, its baseline starting at (x, baseline). With a clip, nothing
    // of the text shows outside that rectangle.
    // A character spacing other than 0 moves each character after the first by that much
    // more (a negative one sets the text tighter).
    void Text(double x, double baseline, HelveticaFace face, double size, const QString& text,
              double characterSpacing = 0);
    void ClippedText(const PdfRect& clip, double x, double baseline, HelveticaFace face, double size,
                     const QString& text);

    // The whole file: catalogue, page, fonts, contents, document title, cross-reference table.
    QByteArray ToPdf(const QString& title) const;

private:
    double Y(double y) const { return m_height - y; }

    double m_width;
    double m_height;
    QByteArray m_contents;
};

// The text in the fonts' WinAnsi encoding: Latin-1 characters as they are, the ellipsis
// U+2026 as WinAnsi's 0x85, every other character (and every control character) as '?',
// one for each character however stored.
QByteArray ToWinAnsi(const QString& text);

// A PDF literal string: the bytes in parentheses, with '(', ')' and '\' escaped and bytes
// outside printable ASCII written as octal escapes.
QByteArray PdfLiteral(const QByteArray& bytes);
