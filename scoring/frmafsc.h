#pragma once
#include "shell/frame.h"

#include <array>

class AfscListWidget;
class QButtonGroup;
class QLabel;
class QLineEdit;

class FrmAFSC : public Frame {
    Q_OBJECT
public:
    FrmAFSC();

    // What other frames read and write.
    QLabel* lblR() const;

protected:
    void Load() override;
    // Next works out the results first (FillResults) and shows them.
    void Next() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Back from the results, the user finds the control he left: the own cut-off, most often.
    bool ReturnsFocus() const override { return true; }

private:
    // A click on an entry of lstAFSC (or its choice from the keyboard).
    void lstAFSC_Click(int position);
    // Shows the 1997 and 1996 cut-offs of a row for the rank testing for; false for a rank
    // the table has no columns for.
    bool ShowCutOffs(int row);
    // After a change of rank on the first frame, shows the cut-offs of the AFSC in use for
    // the new rank, as a click on its entry would; the own cut-off, the option chosen and
    // the list's highlight stay.
    void FollowRank();
    void FillResults();

    AfscListWidget* m_list = nullptr;
    QLabel* m_rank = nullptr;
    QLabel* m_afsc = nullptr;
    QButtonGroup* m_choice = nullptr;
    std::array<QLineEdit*, 3> m_cutOff{};
    int m_row = 0;               // the row of CutOffTable whose code lbla shows; 0 before any
    QString m_cutOffRank;        // the rank whose cut-offs txtCutOff(0) and txtCutOff(1) show
    double m_chosenCutOff = 0;   // set by FillResults before it is used
};
