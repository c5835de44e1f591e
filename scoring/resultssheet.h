#pragma once
// The results sheet: the results frame's panel as a one-page PDF, with its captions and
// values drawn as text. Plain code that needs no display.
#include <QByteArray>
#include <QString>

// The texts of the ten value labels of the results frame, and the cut-off they were
// counted with: which box (0 the 1997 one, 1 the 1996 one, 2 the user's own; -1 none
// told) and the figure read from it.
struct SheetTexts {
    QString cycleYear, rank, afsc, epr, medal, total, tig, tis, pfe, skt;
    int cutOffChoice = -1;
    QString cutOff;
};

// The line under the panel that tells the cut-off: "Counted with the 97 Cut-Off: 343.39",
// "Counted with Your Cut-Off: 350.5"; empty for none told.
QString CountedWithText(int cutOffChoice, const QString& cutOff);

// The text of one value label, by its name in the results layout ("lblCycleYear").
const QString& SheetValue(const SheetTexts& texts, const char* valueName);

// A one-page PDF (US Letter) with the heading "Your Results!" over the yellow panel, its
// shadow, the line, the ten captions and the ten value boxes, laid out as on the frame, and
// under the panel the cut-off counted with. No figure is cut to another: one too wide for
// its box is set in smaller type, down to a least size; one too wide even then shows its
// head marked with an ellipsis, and stands whole under the panel, named by its caption.
QByteArray ResultsSheetPdf(const SheetTexts& texts);

// Writes the PDF whole or not at all (WriteFileWhole). False, with one line naming the file
// and the reason in *error, when it cannot be written; the old file is then unchanged.
bool WriteResultsSheetPdf(const SheetTexts& texts, const QString& path, QString* error);
