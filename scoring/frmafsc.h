#pragma once
#include "shell/frame.h"

class QLabel;

class FrmAFSC : public Frame {
    Q_OBJECT
public:
    FrmAFSC();

    // What other frames read and write.
    QLabel* lblR() const;
};
