#pragma once
#include "shell/frame.h"

class QLineEdit;

class FrmDecorations : public Frame {
    Q_OBJECT
public:
    FrmDecorations();

    // What other frames read and write.
    QLineEdit* txtMedalPoints() const;
};
