#include "factors/eprpoints.h"

#include "factors/pointstext.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>

namespace {
constexpr double kConversionFactor = 27.0;
constexpr std::int16_t kFirstWeight = 50;
constexpr std::int16_t kWeightStep = 5;

// The boxes hold only 0 to 5; for any other text the product is kept within the
// float range so that storing it as a float stays well defined.
float ToFloat(double value)
{
    return static_cast<float>(std::clamp(value, -static_cast<double>(FLT_MAX),
                                         static_cast<double>(FLT_MAX)));
}
} // namespace

QString EprPointsText(const std::array<QString, 10>& boxTexts)
{
    // The weights are 16-bit integers and the sums floats; with ten boxes the
    // weights add up to at most 275, so nothing comes near the int16 range.
    std::int16_t nextWeight = kFirstWeight;
    std::int16_t sumOfWeights = 0;
    float runningTotal = 0.0f;
    float product = 0.0f;
    for (const QString& text : boxTexts) {
        const double rating = TextToNumber(text);
        if (rating >= 1.0) {
            product = ToFloat(rating * nextWeight * kConversionFactor);
            sumOfWeights = static_cast<std::int16_t>(sumOfWeights + nextWeight);
            nextWeight = static_cast<std::int16_t>(nextWeight - kWeightStep);
            runningTotal = runningTotal + product;
        }
    }
    if (sumOfWeights == 0)
        return QStringLiteral("0");
    const float average = runningTotal / static_cast<float>(sumOfWeights);
    return FormatPoints(average);
}
