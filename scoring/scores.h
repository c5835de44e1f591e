#pragma once

#include <QString>

#include <array>

// The four points texts of the factor frames, as they stand in their boxes.
struct FactorTexts {
    QString tig;
    QString tis;
    QString epr;
    QString medal;
};

// The points texts of the results: the factors, the total and the scores needed.
struct ResultTexts {
    QString tig;
    QString tis;
    QString epr;
    QString medal;
    QString total;
    QString pfe;
    QString skt;
};

// The cut-off to count with: the number that the text of the chosen box begins
// with (0 = the 1997 box, 1 = the 1996 box, 2 = the user's own).  An index
// outside 0..2 gives 0.
double ChosenCutOff(int chosenIndex, const std::array<QString, 3>& cutOffTexts);

// The results: the factor points rewritten with two decimals (the medal points
// unchanged), their total, and the score needed on each of the PFE and the SKT,
// half of what remains between the total and the cut-off.
ResultTexts ComputeResults(const FactorTexts& factors, double chosenCutOff);
