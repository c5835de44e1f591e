#include "cli/scorecommand.h"

#include "cli/textoutput.h"
#include "factors/eprpoints.h"
#include "factors/medals.h"
#include "factors/pointstext.h"
#include "scoring/cutofftext.h"
#include "scoring/resultslayout.h"
#include "scoring/resultssheet.h"

#include <algorithm>

namespace {
QString CutOffCaption(int choice) { return QString::fromLatin1(kCutOffCaptions[static_cast<std::size_t>(choice)]); }

// What a value label of the results holds ("PFE Score Needed"), by the label's name.
QString Description(const char* valueName)
{
    for (const ResultsLayout::Row& row : ResultsLayout::kRows)
        if (qstrcmp(row.valueName, valueName) == 0)
            return QString::fromLatin1(row.description);
    return QString();
}

SheetTexts SheetTextsOf(const ScoreSheet& sheet)
{
    const ResultTexts& r = sheet.results;
    return {sheet.year, sheet.rank, sheet.afsc, r.epr, r.medal, r.total, r.tig, r.tis, r.pfe, r.skt,
            sheet.cutOffChoice, sheet.cutOff};
}

Members JsonMembers(const ScoreSheet& sheet)
{
    const ResultTexts& r = sheet.results;
    return {{"year", sheet.year}, {"rank", sheet.rank},  {"afsc", sheet.afsc},        {"cutoff", sheet.cutOff},
            {"tig", r.tig},       {"tis", r.tis},        {"epr", r.epr},              {"medals", r.medal},
            {"total", r.total},   {"pfe_needed", r.pfe}, {"skt_needed", r.skt}};
}

// The results frame's captions and values, read in its order (year, rank, AFSC, the EPR and
// medal points and the total, the TIG and TIS points, the scores), with the cut-off counted
// with after the AFSC.
QString SheetText(const ScoreSheet& sheet, int choice)
{
    const SheetTexts texts = SheetTextsOf(sheet);
    QList<QStringList> rows;
    for (const ResultsLayout::Row& row : ResultsLayout::kRows) {
        rows << QStringList{QString::fromLatin1(row.caption), SheetValue(texts, row.valueName)};
        if (qstrcmp(row.valueName, "lblAFSC") == 0)
            rows << QStringList{CutOffCaption(choice) + QLatin1Char(':'), sheet.cutOff};
    }
    return AlignedTable(rows, 2);
}

QString RankingText(const QList<ScoreSheet>& sheets, int choice)
{
    QList<QStringList> rows{{"AFSC", CutOffCaption(choice), Description("lblPFE"), Description("lblSKT")}};
    for (const ScoreSheet& sheet : sheets)
        rows << QStringList{sheet.afsc, sheet.cutOff, sheet.results.pfe, sheet.results.skt};
    return AlignedTable(rows);
}
} // namespace

FactorTexts FactorTextsFor(const ScoreRequest& request)
{
    QString medals = QStringLiteral("0");   // the board's total at load
    for (const int medal : request.medals)
        medals = AddMedalPoints(medals, medal);
    return {FormatPoints(TigPoints(request.rank, request.year, request.dateOfRank)),
            FormatPoints(TisPoints(request.rank, request.year, request.tafmsDate)), EprPointsText(request.ratings),
            medals};
}

ScoreSheet ScoreSheetFor(const ScoreRequest& request, const FactorTexts& factors, const CutOffTableData& table, int row)
{
    float cut97 = 0;
    float cut96 = 0;
    CutOffsForRank(table, row, request.rank, cut97, cut96);
    const std::array<QString, 3> boxes{CutOffText(cut97), CutOffText(cut96), request.ownCutOff};

    ScoreSheet sheet;
    sheet.year = request.year;
    sheet.rank = request.rank;
    sheet.afsc = table.Code[static_cast<std::size_t>(row)];
    // The own cut-off was checked to be a number with a point, read alike in every locale.
    sheet.cutOffChoice = request.cutOffChoice;
    sheet.cutOff = ChosenCutOffFigure(request.cutOffChoice, boxes, QStringLiteral("."));
    sheet.chosenCutOff = ChosenCutOff(request.cutOffChoice, boxes, QStringLiteral("."));
    sheet.results = ComputeResults(factors, sheet.chosenCutOff);
    return sheet;
}

QList<ScoreSheet> RankAfscs(const ScoreRequest& request, const CutOffTableData& table)
{
    const FactorTexts factors = FactorTextsFor(request);
    QList<ScoreSheet> sheets;
    for (int row = 1; row <= table.RowCount; ++row) {
        ScoreSheet sheet = ScoreSheetFor(request, factors, table, row);
        if (sheet.chosenCutOff != 0)
            sheets << sheet;
    }
    // By the score needed as the rows show it, to the hundredth: two cut-offs a few
    // thousandths apart show the same score, and those rows go by code.
    std::stable_sort(sheets.begin(), sheets.end(), [](const ScoreSheet& a, const ScoreSheet& b) {
        const double neededA = TextToNumber(a.results.pfe);
        const double neededB = TextToNumber(b.results.pfe);
        if (neededA != neededB)
            return neededA < neededB;
        return a.afsc < b.afsc;
    });
    return sheets;
}

bool RunScore(const ParsedOptions& options, QByteArray* out, QString* error)
{
    CutOffTableData table;
    FillCutOffTable(table);
    const ScoreRequest request = ParseScoreRequest(options, table);
    const bool json = request.format == OutputFormat::Json;

    if (request.allAfscs) {
        const QList<ScoreSheet> sheets = RankAfscs(request, table);
        if (json) {
            QList<Members> objects;
            for (const ScoreSheet& sheet : sheets)
                objects << JsonMembers(sheet);
            *out = (JsonArray(objects) + QLatin1Char('\n')).toUtf8();
        } else {
            *out = RankingText(sheets, request.cutOffChoice).toUtf8();
        }
        return true;
    }

    const ScoreSheet sheet = ScoreSheetFor(request, FactorTextsFor(request), table, request.afscRow);
    if (!request.pdfPath.isEmpty()) {
        const SheetTexts texts = SheetTextsOf(sheet);
        if (request.pdfPath == QLatin1String("-")) {   // the sheet alone on standard output
            *out = ResultsSheetPdf(texts);
            return true;
        }
        if (!WriteResultsSheetPdf(texts, request.pdfPath, error))
            return false;
    }
    *out = json ? (JsonObject(JsonMembers(sheet)) + QLatin1Char('\n')).toUtf8()
                : SheetText(sheet, request.cutOffChoice).toUtf8();
    return true;
}
