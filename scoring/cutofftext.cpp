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

// The text as a list of code points, without its invisible format characters (zero-width
// space, word joiner, byte order mark, direction marks, and the like), wherever they stand.
std::u32string WithoutFormatCharacters(QStringView text)
{
    std::u32string points;
    for (qsizetype i = 0; i < text.size();) {
        qsizetype width = 1;
        const char32_t c = CodePointAt(text, i, &width);
        if (QChar::category(c) != QChar::Other_Format)
            points.push_back(c);
        i += width;
    }
    return points;
}

// The value of a decimal digit of any script (ASCII, Arabic-Indic, Persian, fullwidth,
// Devanagari, Chakma beyond the BMP, ...), or -1.
int DigitValue(char32_t c) { return QChar::category(c) == QChar::Number_DecimalDigit ? QChar::digitValue(c) : -1; }

bool IsMinus(char32_t c) { return c == U'-' || c == U'\u2212'; }
} // namespace

QString OwnCutOffFigure(const QString& text, const QString& decimalSeparator)
{
    const std::u32string points = WithoutFormatCharacters(text);
    const std::u32string separator = WithoutFormatCharacters(decimalSeparator);
    const auto separatorAt = [&](std::size_t i) -> std::size_t {
        const char32_t c = points[i];
        if (c == U'.' || c == U'\u066b' || (c == U',' && decimalSeparator == QLatin1String(",")))
            return 1;
        if (!separator.empty() && points.compare(i, separator.size(), separator) == 0)
            return separator.size();
        return 0;
    };
    std::size_t i = 0;
    while (i < points.size() && QChar::isSpace(points[i]))
        ++i;
    QString figure;
    if (i < points.size() && IsMinus(points[i])) {
        figure += QLatin1Char('-');
        ++i;
    }
    bool anyDigit = false;
    for (; i < points.size() && DigitValue(points[i]) >= 0; ++i, anyDigit = true)
        figure += QLatin1Char(static_cast<char>('0' + DigitValue(points[i])));
    const std::size_t separatorLength = i < points.size() ? separatorAt(i) : 0;
    if (separatorLength > 0 && i + separatorLength < points.size() && DigitValue(points[i + separatorLength]) >= 0) {
        figure += QLatin1Char('.');
        for (i += separatorLength; i < points.size() && DigitValue(points[i]) >= 0; ++i, anyDigit = true)
            figure += QLatin1Char(static_cast<char>('0' + DigitValue(points[i])));
    }
    return anyDigit ? figure : QString();
}

double OwnCutOffToNumber(const QString& text, const QString& decimalSeparator, const QString&)
{
    return NumberAtStart(OwnCutOffFigure(text, decimalSeparator), false);
}
