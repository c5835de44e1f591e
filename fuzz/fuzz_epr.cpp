// EprPointsText over any ten box texts.
//
// Input: per box one byte; 0-5 gives that rating as the box shows it ("0".."5"),
// 6-255 reads the box text from the input (a length byte and UTF-8 bytes).
#include "factors/eprpoints.h"
#include "factors/pointstext.h"
#include "fuzzsupport.h"

#include <algorithm>
#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ByteReader in(data, size);
    std::array<QString, 10> boxes;
    for (QString& box : boxes) {
        const std::uint8_t choice = in.Byte();
        box = choice <= 5 ? QString::number(choice) : in.Text();
    }

    const QString text = EprPointsText(boxes);
    QString detail = boxes.front();
    for (std::size_t i = 1; i < boxes.size(); ++i)
        detail += QStringLiteral(" | ") + boxes[i];
    detail += QStringLiteral(" -> ") + text;

    // The boxes as numbers, and the same average worked out in double precision.
    double weightedSum = 0.0;
    int weights = 0;
    int nextWeight = 50;
    double highest = 0.0;
    for (const QString& box : boxes) {
        const double rating = TextToNumber(box);
        if (rating >= 1.0) {
            weightedSum += rating * nextWeight;
            weights += nextWeight;
            nextWeight -= 5;
            highest = std::max(highest, rating);
        }
    }

    if (weights == 0) {
        Require(text == QLatin1String("0"), "no rated report gives \"0\"", detail);
        return 0;
    }
    Require(IsPointsShaped(text), "the EPR points are written as ###.00", detail);
    const double points = TextToNumber(text);
    Require(points >= 27.0, "rated reports give at least 27.00", detail);
    // Every rating counted is between 1 and the highest, so is their weighted average.
    if (std::isfinite(highest * 27.0) && highest * 27.0 < 1e30)
        Require(points <= highest * 27.0 * (1 + 1e-6) + 0.005,
                "the EPR points are at most 27 times the highest rating", detail);
    if (highest <= 5.0)
        Require(points <= 135.0, "ratings up to 5 give at most 135.00", detail);

    // Whole ratings 0 to 5, as the boxes offer them: 27 times the weighted average.
    const bool boxRatings = std::all_of(boxes.begin(), boxes.end(), [](const QString& box) {
        const double r = TextToNumber(box);
        return r == std::floor(r) && r >= 0.0 && r <= 5.0;
    });
    if (boxRatings) {
        const double expected = 27.0 * weightedSum / weights;
        Require(std::fabs(points - expected) <= 0.005 + 1e-4,
                "EPR points = 27 * sum(rating * weight) / sum(weight)",
                detail + QStringLiteral(", expected ") + Show(expected));
    }
    return 0;
}
