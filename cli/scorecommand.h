#pragma once
// `tvl98 score`: the results sheet for one AFSC, or the AFSCs ranked by the score needed,
// worked out by the functions the frames use, from the texts the frames would hold.
#include "cli/scorerequest.h"
#include "scoring/scores.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

// What the results frame shows for one AFSC, and the text of the chosen cut-off box.
struct ScoreSheet {
    QString year;
    QString rank;
    QString afsc;
    int cutOffChoice = 0;    // 0 the 1997 box, 1 the 1996 box, 2 the user's own
    QString cutOff;          // the figure read from the chosen box
    double chosenCutOff = 0; // the number counted with
    ResultTexts results;
};

// The four points texts the factor frames would show for the request.
FactorTexts FactorTextsFor(const ScoreRequest& request);

// The sheet for one row of the table, as the cut-off frame's Next works it out.
ScoreSheet ScoreSheetFor(const ScoreRequest& request, const FactorTexts& factors, const CutOffTableData& table, int row);

// --afsc all: the rows whose chosen cut-off for the rank is not 0, lowest score needed first
// (as shown, to the hundredth), equal scores by code.
QList<ScoreSheet> RankAfscs(const ScoreRequest& request, const CutOffTableData& table);

// Runs the command on the options after `score` (ScoreOptions()): the text for standard
// output. Throws UsageError; a sheet that cannot be written gives false with the reason in
// *error.
bool RunScore(const ParsedOptions& options, QByteArray* out, QString* error);
