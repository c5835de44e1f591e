#include "factors/pointstext.h"

#include <charconv>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

// The exact rounding below multiplies a double by 100 in long double: a 53-bit
// mantissa times the 7-bit constant 100 needs at most 60 bits, so the product is
// exact with the 64-bit mantissa of the x86 extended format.
static_assert(std::numeric_limits<long double>::digits >= 60,
              "FormatPoints needs a long double that holds a double times 100 exactly");

// Rounding rule of FormatPoints: the exact binary value held (a float argument
// arrives as its exact double) is rounded to the nearest hundredth, and a value
// lying exactly halfway between two hundredths goes away from zero.  So 0.125 is
// written ".13" and 43.875f "43.88", while 47.925f, which a float holds slightly
// below the half, is written "47.92".  A value that rounds to zero is written ".00"
// without a minus sign.  NaN is written ".00"; infinities count as +-DBL_MAX.
QString FormatPoints(double value)
{
    if (std::isnan(value))
        return QStringLiteral(".00");
    if (std::isinf(value))
        value = value < 0 ? -DBL_MAX : DBL_MAX;

    const bool negative = value < 0;
    const double magnitude = std::fabs(value);
    double whole = std::floor(magnitude);

    // Cents beyond the whole part, rounded half away from zero on the exact value.
    const long double scaled = static_cast<long double>(magnitude) * 100.0L;
    const long double scaledFloor = floorl(scaled);
    long double cents = scaledFloor - static_cast<long double>(whole) * 100.0L;
    if (scaled - scaledFloor >= 0.5L)
        cents += 1.0L;
    int centDigits = static_cast<int>(cents);
    if (centDigits == 100) {
        // Only a fraction of .995 or more carries; such values are below 2^52,
        // where whole + 1 is exact.
        whole += 1.0;
        centDigits = 0;
    }

    if (whole == 0.0 && centDigits == 0)
        return QStringLiteral(".00");

    // 309 integer digits at most (DBL_MAX), a sign, a point and two decimals.
    char buffer[DBL_MAX_10_EXP + 8];
    char* out = buffer;
    if (negative)
        *out++ = '-';
    if (whole != 0.0) {
        // Fixed notation with precision 0 prints the integral double exactly.
        const auto result = std::to_chars(out, buffer + sizeof buffer - 3, whole,
                                          std::chars_format::fixed, 0);
        out = result.ptr;
    }
    *out++ = '.';
    *out++ = static_cast<char>('0' + centDigits / 10);
    *out++ = static_cast<char>('0' + centDigits % 10);
    return QString::fromLatin1(buffer, static_cast<int>(out - buffer));
}

namespace {

bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool IsAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

double NumberAtStart(QStringView text, bool commaIsPoint)
{
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();

    std::string number;
    if (p != end && *p == u'-') {
        number.push_back('-');
        ++p;
    }
    bool anyDigit = false;
    bool nonZeroWholeDigit = false;
    for (; p != end && IsAsciiDigit(*p); ++p) {
        number.push_back(static_cast<char>(*p));
        anyDigit = true;
        nonZeroWholeDigit = nonZeroWholeDigit || *p != u'0';
    }
    const bool point = p != end && (*p == u'.' || (commaIsPoint && *p == u','));
    if (point && p + 1 != end && IsAsciiDigit(p[1])) {
        number.push_back('.');
        for (++p; p != end && IsAsciiDigit(*p); ++p)
            number.push_back(static_cast<char>(*p));
        anyDigit = true;
    }
    if (!anyDigit)
        return 0.0;

    // std::from_chars is locale-independent and correctly rounded for any length.
    double value = 0.0;
    const char* const first = number.data();
    const char* const last = first + number.size();
    const auto result = std::from_chars(first, last, value, std::chars_format::fixed);
    if (result.ec == std::errc::result_out_of_range) {
        // A whole part other than zero can only overflow; otherwise it underflowed.
        if (!nonZeroWholeDigit)
            return 0.0;
        return number.front() == '-' ? -DBL_MAX : DBL_MAX;
    }
    if (result.ec != std::errc() || !std::isfinite(value) || value == 0.0)
        return 0.0;
    return value;
}

double TextToNumber(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && IsBlank(text[start].unicode()))
        ++start;
    return NumberAtStart(QStringView(text).sliced(start), false);
}
