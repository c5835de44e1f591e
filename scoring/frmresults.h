#pragma once
#include "scoring/resultssheet.h"
#include "shell/frame.h"

class PrintJob;
class QLabel;

class FrmResults : public Frame {
    Q_OBJECT
public:
    FrmResults();

    // The ten value labels; FillResults of the cut-off frame writes them.
    QLabel* lblCycleYear() const;
    QLabel* lblRank() const;
    QLabel* lblAFSC() const;
    QLabel* lblEPR() const;
    QLabel* lblMedal() const;
    QLabel* lblTotal() const;
    QLabel* lblTIG() const;
    QLabel* lblTIS() const;
    QLabel* lblPFE() const;
    QLabel* lblSKT() const;
    // The cut-off the values were counted with, for the sheet: the box chosen (0 the 1997
    // one, 1 the 1996 one, 2 the user's own) and the figure read from it.
    void SetCountedWith(int cutOffChoice, const QString& cutOff);
    // The sheet of what the frame shows.
    SheetTexts Sheet() const;

protected:
    // Previous discards the results and creates the frame again, hidden and blank.
    void Previous() override;
    // Sends the results sheet, drawn from the ten values, to the default printer without
    // holding up the window; tells the user when the job is not accepted.
    void Print() override;

private:
    QLabel* Value(const char* name) const;
    // "Save Sheet As PDF..." in the pop-up menu after Print, also Ctrl+S: the sheet that
    // Print sends, written to a file the user names, whole or not at all; a failure is told
    // in one message box.
    void AddSaveSheetItem();
    void SaveSheet();
    QString DefaultSheetName() const;   // "TVL98 Results 1998 SSgt 1A0X1.pdf"
    // Print stays disabled while the job runs; its failure is told when it ends.
    void FollowPrintJob(PrintJob* job);
    void SetPrintEnabled(bool enabled);
    void ShowCantPrint();

    int m_cutOffChoice = -1;
    QString m_cutOff;
};
