// FormatPoints over every double: the first 8 input bytes are the value's bits
// (NaN, infinities and subnormals included), the first 4 also as a float, since
// the factor points are floats.
#include "factors/pointstext.h"
#include "fuzzsupport.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace {

void Check(double value)
{
    const QString text = FormatPoints(value);
    Require(IsPointsShaped(text), "FormatPoints writes ###.00 without a leading zero or -.00",
            Show(value) + QStringLiteral(" -> ") + text);
    const QString expected = ReferencePoints(value);
    Require(text == expected, "FormatPoints rounds to the nearest hundredth, ties away from zero",
            Show(value) + QStringLiteral(" -> ") + text + QStringLiteral(", exact gives ") +
                expected);
    if (std::isfinite(value)) {
        const double readBack = TextToNumber(text);
        Require(std::fabs(static_cast<long double>(readBack) - value) <= 0.01L,
                "a points text reads back within a hundredth",
                Show(value) + QStringLiteral(" -> ") + text + QStringLiteral(" -> ") +
                    Show(readBack));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    unsigned char bits[8] = {};
    std::memcpy(bits, data, size < sizeof bits ? size : sizeof bits);
    double value = 0.0;
    std::memcpy(&value, bits, sizeof value);
    float single = 0.0f;
    std::memcpy(&single, bits, sizeof single);
    Check(value);
    Check(static_cast<double>(single));
    return 0;
}
