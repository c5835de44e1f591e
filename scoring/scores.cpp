/*
 * Turns the texts of the factor boxes and of the chosen cut-off box into the texts of the results,
 * keeping no state between calls. ComputeResults takes the cut-off as a number, such as
 * ChosenCutOff gives, and parses the factor texts itself. ChosenCutOffFigure picks the box by the
 * same switch but returns text, so the two switches must change together.
 */
#include "scoring/scores.h"

#include "factors/pointstext.h"
#include "scoring/cutofftext.h"

#include <QLocale>

double ChosenCutOff(int chosenIndex, const std::array<QString, 3>& cutOffTexts,
                    const QString& decimalSeparator, const QString& zeroDigit)
{
    switch (chosenIndex) {
    case 0:
    case 1:
        return TextToNumber(cutOffTexts[static_cast<std::size_t>(chosenIndex)]);
    case 2:
        return OwnCutOffToNumber(cutOffTexts[2], decimalSeparator, zeroDigit);
    default:
        // ComputeResults takes this 0 for no cut-off, so an index without a box, such as -1, ends
        // in the "No cut-off" texts.
        return 0.0;
    }
}

double ChosenCutOff(int chosenIndex, const std::array<QString, 3>& cutOffTexts)
{
    const QLocale locale;
    return ChosenCutOff(chosenIndex, cutOffTexts, locale.decimalPoint(), locale.zeroDigit());
}

QString ChosenCutOffFigure(int chosenIndex, const std::array<QString, 3>& cutOffTexts, const QString& decimalSeparator)
{
    switch (chosenIndex) {
    case 0:
    case 1:
        return cutOffTexts[static_cast<std::size_t>(chosenIndex)];
    case 2: {
        const QString figure = OwnCutOffFigure(cutOffTexts[2], decimalSeparator);
        return figure.isEmpty() ? QStringLiteral("0") : figure;
    }
    default:
        return QString();
    }
}

QString ChosenCutOffFigure(int chosenIndex, const std::array<QString, 3>& cutOffTexts)
{
    return ChosenCutOffFigure(chosenIndex, cutOffTexts, QLocale().decimalPoint());
}

namespace {

double TotalPoints(const FactorTexts& factors)
{
    // Added in double precision, in this order.
    double total = TextToNumber(factors.medal);
    // Floating-point addition is not associative: another order can change the last bits of the
    // sum, and now and then a rounded decimal with them.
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
    // A cut-off of 0 is none, and half the distance to it would mean nothing.
    if (chosenCutOff == 0.0) {
        results.pfe = QStringLiteral("No cut-off");
        results.skt = results.pfe;
        return results;
    }
    // The same score is needed on each test; each is worked out afresh from the texts.
    results.pfe = FormatPoints((chosenCutOff - TotalPoints(factors)) / 2.0);
    // With a cut-off of 250 and a total of 200.5 this is (250 - 200.5) / 2 = 24.75; a total above
    // the cut-off gives a negative figure.
    results.skt = FormatPoints((chosenCutOff - TotalPoints(factors)) / 2.0);
    return results;
}
