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

double OwnCutOffToNumber(const QString& text, const QString& decimalSeparator)
{
    qsizetype start = 0;
    while (start < text.size()) {
        char32_t c = text[start].unicode();
        qsizetype width = 1;
        if (QChar::isHighSurrogate(c) && start + 1 < text.size() && text[start + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[start], text[start + 1]);
            width = 2;
        }
        if (!IsInvisible(c))
            break;
        start += width;
    }
    return NumberAtStart(QStringView(text).sliced(start), decimalSeparator == QLatin1String(","));
}
