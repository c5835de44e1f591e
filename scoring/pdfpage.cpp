/*
 * Builds a one-page PDF as bytes in memory. The drawing calls append operators to one content
 * buffer in call order, so later shapes cover earlier ones, and each turns top-down y values into
 * PDF's bottom-up ones. Text is first reduced to WinAnsi bytes, then escaped as a literal. ToPdf
 * wraps the buffer in numbered objects and leaves it unchanged.
 */
#include "scoring/pdfpage.h"

#include <QList>

namespace {
// Fixed notation, since PDF numbers allow no exponent. 12.5 goes from "12.500" to "12.5"; 100
// loses its decimals and then the point, which has kept its whole-number zeros from the loop;
// -0.0001 ends as "-0" and becomes "0".
QByteArray Num(double value)
{
    QByteArray text = QByteArray::number(value, 'f', 3);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text == "-0" ? QByteArray("0") : text;
}

QByteArray Colour(PdfRgb c, const char* op)
{
    return Num(c.red / 255.0) + ' ' + Num(c.green / 255.0) + ' ' + Num(c.blue / 255.0) + ' ' + op + '\n';
}

const char* FontName(HelveticaFace face) { return face == HelveticaFace::Bold ? "/F2" : "/F1"; }

constexpr char32_t kEllipsisCode = U'\u2026';
constexpr char kWinAnsiEllipsis = '\x85';
} // namespace

QByteArray ToWinAnsi(const QString& text)
{
    QByteArray bytes;
    // Walks code points, not UTF-16 units, so a surrogate pair gives one '?' rather than two.
    for (char32_t code : text.toUcs4()) {
        const bool latin1 = (code >= 0x20 && code <= 0x7e) || (code >= 0xa0 && code <= 0xff);
        if (code == kEllipsisCode)
            bytes += kWinAnsiEllipsis;
        else
            bytes += latin1 ? static_cast<char>(code) : '?';
    }
    return bytes;
}

QByteArray PdfLiteral(const QByteArray& bytes)
{
    QByteArray literal("(");
    for (char c : bytes) {
        // A plain char may be signed, which would spoil both the range test and the octal number.
        // Byte 0x85 becomes \205; three digits are always written so that a digit following in the
        // text isn't read as part of the escape.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '(' || c == ')' || c == '\\')
            literal += '\\' + QByteArray(1, c);
        else if (byte < 0x20 || byte > 0x7e)
            literal += '\\' + QByteArray::number(byte, 8).rightJustified(3, '0');
        else
            literal += c;
    }
    return literal + ')';
}

PdfPage::PdfPage(double widthPt, double heightPt) : m_width(widthPt), m_height(heightPt) {}

void PdfPage::Rectangle(const PdfRect& rect, PdfRgb fill, PdfRgb outline, double lineWidth)
{
    m_contents += Colour(fill, "rg") + Colour(outline, "RG") + Num(lineWidth) + " w\n";
    // The re operator starts from the lower left corner, hence the flipped bottom edge: on a page
    // 792 high, y 100 and h 50 give 642.
    m_contents += Num(rect.x) + ' ' + Num(Y(rect.y + rect.h)) + ' ' + Num(rect.w) + ' ' + Num(rect.h) + " re B\n";
}

void PdfPage::Line(double x1, double y1, double x2, double y2, PdfRgb colour, double lineWidth)
{
    m_contents += Colour(colour, "RG") + Num(lineWidth) + " w\n";
    m_contents += Num(x1) + ' ' + Num(Y(y1)) + " m " + Num(x2) + ' ' + Num(Y(y2)) + " l S\n";
}

void PdfPage::Text(double x, double baseline, HelveticaFace face, double size, const QString& text,
                   double characterSpacing)
{
    const QByteArray spacing = characterSpacing != 0 ? Num(characterSpacing) + " Tc " : QByteArray();
    m_contents += "0 g BT " + QByteArray(FontName(face)) + ' ' + Num(size) + " Tf " + spacing + Num(x) + ' ' +
                  Num(Y(baseline)) + " Td " + PdfLiteral(ToWinAnsi(text)) + " Tj " +
                  (spacing.isEmpty() ? QByteArray() : QByteArray("0 Tc ")) + "ET\n";   // the spacing lasts past ET
}

void PdfPage::ClippedText(const PdfRect& clip, double x, double baseline, HelveticaFace face, double size,
                          const QString& text)
{
    // The clip lasts until Q restores the state saved by q; without that pair it would also cut
    // everything drawn later.
    m_contents += "q " + Num(clip.x) + ' ' + Num(Y(clip.y + clip.h)) + ' ' + Num(clip.w) + ' ' + Num(clip.h) + " re W n\n";
    Text(x, baseline, face, size, text);
    m_contents += "Q\n";
}

QByteArray PdfPage::ToPdf(const QString& title) const
{
    // An object's number is its position here plus one, and the references such as "6 0 R" are
    // written by hand, so a reordering must change them too.
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Num(m_width) + ' ' + Num(m_height) +
            "] /Resources << /Font << /F1 4 0 R /F2 5 0 R >> >> /Contents 6 0 R >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>",
        "<< /Length " + QByteArray::number(m_contents.size()) + " >>\nstream\n" + m_contents + "endstream",
        "<< /Title " + PdfLiteral(ToWinAnsi(title)) + " /Creator (TVL98) >>",
    };
    QByteArray pdf("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // Taken before the object is appended: the first one starts at byte 15, right after the
        // header.
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // Each entry must be exactly 20 bytes, including the space before the newline.
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R /Info 7 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}
