#pragma once
#include "shell/frame.h"

class QComboBox;
class QLineEdit;

class FrmTIGTIS : public Frame {
    Q_OBJECT
public:
    FrmTIGTIS();

    // What other frames read and write.
    QComboBox* cboYear() const;
    QComboBox* cboRank() const;
    QLineEdit* txtTIGPoints() const;
    QLineEdit* txtTISPoints() const;
};
