#pragma once
#include "shell/frame.h"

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

protected:
    // Previous discards the results and creates the frame again, hidden and blank.
    void Previous() override;
    // Sends an image of the frame to the default printer; tells the user when it can't.
    void Print() override;

private:
    QLabel* Value(const char* name) const;
};
