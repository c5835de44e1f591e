#pragma once
// The results sheet: the results frame's panel as a one-page PDF, with its captions and
// values drawn as text. Plain code that needs no display.
#include <QByteArray>
#include <QString>

// The texts of the ten value labels of the results frame.
struct SheetTexts {
    QString cycleYear, rank, afsc, epr, medal, total, tig, tis, pfe, skt;
};

// The text of one value label, by its name in the results layout ("lblCycleYear").
const QString& SheetValue(const SheetTexts& texts, const char* valueName);

// A one-page PDF (US Letter) with the heading "Your Results!" over the yellow panel, its
// shadow, the line, the ten captions and the ten value boxes, laid out as on the frame.
QByteArray ResultsSheetPdf(const SheetTexts& texts);

// Writes the PDF whole or not at all (WriteFileWhole). False, with one line naming the file
// and the reason in *error, when it cannot be written; the old file is then unchanged.
bool WriteResultsSheetPdf(const SheetTexts& texts, const QString& path, QString* error);
