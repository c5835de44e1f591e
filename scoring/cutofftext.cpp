#include "scoring/cutofftext.h"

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
