/*
 * Overwrites terminal-acting characters in a copy of the text, one for one, so its length stays
 * the same.
 */
#include "desktop/controlsmasked.h"

namespace {
bool MovesTheTerminal(QChar c)
{
    const char16_t u = c.unicode();
    // Unicode puts these marks in Other_Format, which the category tests below do not catch.
    const bool reorders = u == 0x061c || u == 0x200e || u == 0x200f || (u >= 0x202a && u <= 0x202e) ||
                          (u >= 0x2066 && u <= 0x2069);
    return c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
           c.category() == QChar::Separator_Paragraph || reorders;
}
} // namespace

QString WithControlsMasked(const QString& text)
{
    QString masked = text;
    for (QChar& c : masked)
        if (MovesTheTerminal(c))
            c = QLatin1Char('?');
    return masked;
}

// Decoding comes first: a UTF-8 continuation byte such as 0x9b would pass for CSI by itself.
QString WithControlsMasked(const QByteArray& value) { return WithControlsMasked(QString::fromLocal8Bit(value)); }
