#include "scoring/cutofftext.h"

#include "factors/pointstext.h"

#include <QChar>

#include <charconv>
#include <cfloat>
#include <cmath>
#include <string>

QString CutOffText(float cutOff)
{
    // Not produced by the table; kept well defined: NaN reads as 0, infinities as
    // the largest float.
    if (std::isnan(cutOff) || cutOff == 0.0f)
        return QStringLiteral("0");
    if (std::isinf(cutOff))
        cutOff = cutOff < 0 ? -FLT_MAX : FLT_MAX;

    // Seven significant digits, correctly rounded and locale-independent:
    // "-d.dddddde+XX".
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer,
                                      static_cast<double>(cutOff),
                                      std::chars_format::scientific, 6);
    const std::string scientific(buffer, result.ptr);

    const bool negative = scientific.front() == '-';
    const std::size_t mantissaStart = negative ? 1 : 0;
    const std::size_t exponentMark = scientific.find('e');
    std::string digits;
    for (std::size_t i = mantissaStart; i < exponentMark; ++i) {
        if (scientific[i] != '.')
            digits.push_back(scientific[i]);
    }
    const int exponent = std::stoi(scientific.substr(exponentMark + 1));
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    // The first digit stands for 10^exponent.
    std::string plain;
    const int wholeDigits = exponent + 1;
    if (wholeDigits <= 0) {
        plain = "0." + std::string(static_cast<std::size_t>(-wholeDigits), '0') + digits;
    } else if (static_cast<std::size_t>(wholeDigits) >= digits.size()) {
        plain = digits + std::string(wholeDigits - digits.size(), '0');
    } else {
        plain = digits.substr(0, wholeDigits) + '.' + digits.substr(wholeDigits);
    }
    if (negative)
        plain.insert(plain.begin(), '-');
    return QString::fromLatin1(plain.data(), static_cast<int>(plain.size()));
}

namespace {

// White space (QChar::isSpace: the ASCII blanks, the no-break, figure and thin spaces
// and the rest of the Unicode spaces) or an invisible format character (zero-width
// space, word joiner, byte order mark, direction marks, and the like).
bool IsInvisible(char32_t c)
{
    return QChar::isSpace(c) || QChar::category(c) == QChar::Other_Format;
}

} // namespace

namespace {
// The code point at i and how many UTF-16 units it takes; a lone surrogate stands for itself.
char32_t CodePointAt(QStringView text, qsizetype i, qsizetype* width)
{
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        *width = 2;
        return QChar::surrogateToUcs4(text[i], text[i + 1]);
    }
    *width = 1;
    return text[i].unicode();
}

// The text with the locale's own digits written as ASCII digits and its own decimal
// separator as a point; the rest as it is. Where the locale writes ASCII digits and a point
// or a comma, nothing changes here.
QString WithAsciiDigits(QStringView text, const QString& decimalSeparator, char32_t zero)
{
    const bool ownSeparator = !decimalSeparator.isEmpty() && decimalSeparator != QLatin1String(".") &&
                              decimalSeparator != QLatin1String(",");
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        if (ownSeparator && text.sliced(i).startsWith(decimalSeparator)) {
            plain += QLatin1Char('.');
            i += decimalSeparator.size();
            continue;
        }
        qsizetype width = 1;
        const char32_t c = CodePointAt(text, i, &width);
        if (zero != U'0' && c >= zero && c <= zero + 9)
            plain += QLatin1Char(static_cast<char>('0' + (c - zero)));
        else
            plain += text.sliced(i, width);
        i += width;
    }
    return plain;
}
} // namespace

double OwnCutOffToNumber(const QString& text, const QString& decimalSeparator, const QString& zeroDigit)
{
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype width = 1;
        if (!IsInvisible(CodePointAt(text, start, &width)))
            break;
        start += width;
    }
    qsizetype zeroWidth = 1;
    const char32_t zero = zeroDigit.isEmpty() ? U'0' : CodePointAt(zeroDigit, 0, &zeroWidth);
    const QString plain = WithAsciiDigits(QStringView(text).sliced(start), decimalSeparator, zero);
    return NumberAtStart(plain, decimalSeparator == QLatin1String(","));
}
