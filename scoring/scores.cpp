#include "scoring/scores.h"

#include "factors/pointstext.h"

double ChosenCutOff(int chosenIndex, const std::array<QString, 3>& cutOffTexts)
{
    if (chosenIndex < 0 || chosenIndex >= static_cast<int>(cutOffTexts.size()))
        return 0.0;
    return TextToNumber(cutOffTexts[static_cast<std::size_t>(chosenIndex)]);
}

namespace {

double TotalPoints(const FactorTexts& factors)
{
    // Added in double precision, in this order.
    double total = TextToNumber(factors.medal);
    total = total + TextToNumber(factors.epr);
    total = total + TextToNumber(factors.tig);
    total = total + TextToNumber(factors.tis);
    return total;
}

} // namespace

ResultTexts ComputeResults(const FactorTexts& factors, double chosenCutOff)
{
    ResultTexts results;
    results.tig = FormatPoints(TextToNumber(factors.tig));
    results.tis = FormatPoints(TextToNumber(factors.tis));
    results.epr = FormatPoints(TextToNumber(factors.epr));
    results.medal = factors.medal;
    results.total = FormatPoints(TotalPoints(factors));
    // The same score is needed on each test; each is worked out afresh from the texts.
    results.pfe = FormatPoints((chosenCutOff - TotalPoints(factors)) / 2.0);
    results.skt = FormatPoints((chosenCutOff - TotalPoints(factors)) / 2.0);
    return results;
}
