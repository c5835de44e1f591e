#pragma once
// The second factor frame: ten rating lists, report 1 (the most recent) to report 10,
// turned into the time-weighted EPR points.
#include "shell/frame.h"

#include <array>

class QComboBox;
class QLineEdit;

class FrmEPR : public Frame {
    Q_OBJECT
public:
    FrmEPR();

    // What other frames read and write.
    QLineEdit* txtEPRPoints() const;

protected:
    void Load() override;

private:
    // Recomputes the points from the ten lists, whichever of them changed.
    void Recalculate();

    std::array<QComboBox*, 10> m_cboEPR{};
    QLineEdit* m_txtEPRPoints = nullptr;
};
