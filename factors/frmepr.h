#pragma once
#include "shell/frame.h"

class QLineEdit;

class FrmEPR : public Frame {
    Q_OBJECT
public:
    FrmEPR();

    // What other frames read and write.
    QLineEdit* txtEPRPoints() const;
};
