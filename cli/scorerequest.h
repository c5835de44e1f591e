#pragma once
// What `tvl98 score` is asked, checked and turned into the texts the frames would hold:
// the year and rank as their lists show them, the dates as the calendars give them, the
// ten rating boxes, the medals clicked, the AFSC row and the cut-off choice.
#include "cli/options.h"
#include "data/cutofftable.h"
#include "factors/tigtis.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

enum class OutputFormat { Text, Json, Csv };

struct ScoreRequest {
    QString year;                  // "1998"
    QString rank;                  // "SSgt", "TSgt" or "MSgt"
    CalendarDate dateOfRank{};
    CalendarDate tafmsDate{};
    std::array<QString, 10> ratings;   // the rating boxes, report 1 first; "0" for a report not given
    QList<int> medals;             // indexes of the medal table, one per click
    int afscRow = 1;               // the row of the cut-off table; the frame shows row 1 before a click
    bool allAfscs = false;         // --afsc all
    int cutOffChoice = 0;          // 0 the 1997 box, 1 the 1996 box, 2 the user's own
    QString ownCutOff = QStringLiteral("0");   // the own box's text; the frame starts it at "0"
    OutputFormat format = OutputFormat::Text;
    QString pdfPath;               // empty: no sheet
};

// The options of `tvl98 score`, for the parser and the help.
const std::vector<OptionRule>& ScoreOptions();

// Reads the options that follow `score`; throws UsageError on anything it cannot accept.
ScoreRequest ParseScoreRequest(const ParsedOptions& options, const CutOffTableData& table);

// The ranks, lowest first: "SSgt", "TSgt", "MSgt".
QStringList RankTexts();
// --rank, which both commands take.
const OptionRule& RankOption();
// The rank text for any letter case ("msgt" -> "MSgt"); throws UsageError naming --rank.
QString ParseRank(const QString& value);

// --format with the formats a command offers.
OptionRule FormatOption(const QList<OutputFormat>& offered);
// The output format among those offered; throws UsageError naming them.
OutputFormat ParseFormat(const QString& value, const QList<OutputFormat>& offered);
