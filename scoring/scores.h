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

// The captions of the cut-off frame's three boxes, by the choice below.
inline constexpr std::array<const char*, 3> kCutOffCaptions{"97 Cut-Off", "96 Cut-Off", "Your Cut-Off"};

// The cut-off to count with: the number that the text of the chosen box stands for
// (0 = the 1997 box, 1 = the 1996 box, 2 = the user's own).  The two boxes of the table
// are read with TextToNumber, the own one with OwnCutOffToNumber and the decimal
// separator and zero digit given.  An index outside 0..2 gives 0.
double ChosenCutOff(int chosenIndex, const std::array<QString, 3>& cutOffTexts,
                    const QString& decimalSeparator, const QString& zeroDigit = QStringLiteral("0"));
// The same, with the decimal separator and the digits of the default locale.
double ChosenCutOff(int chosenIndex, const std::array<QString, 3>& cutOffTexts);

// The figure ChosenCutOff reads, as the results sheet shows it: the text of a table's box,
// the own cut-off as OwnCutOffFigure reads it ("0" when it holds no number); empty for an
// index outside 0..2. ChosenCutOff gives the number of this figure.
QString ChosenCutOffFigure(int chosenIndex, const std::array<QString, 3>& cutOffTexts,
                           const QString& decimalSeparator);
QString ChosenCutOffFigure(int chosenIndex, const std::array<QString, 3>& cutOffTexts);

// The results: the factor points rewritten with two decimals (the medal points
// unchanged), their total, and the score needed on each of the PFE and the SKT,
// half of what remains between the total and the cut-off.  A cut-off of 0 means
// there is none (the table gives none for that rank and year, or the own cut-off
// holds no number): both scores needed then read "No cut-off".
ResultTexts ComputeResults(const FactorTexts& factors, double chosenCutOff);
