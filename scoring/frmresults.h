#pragma once
#include "shell/frame.h"

class FrmResults : public Frame {
    Q_OBJECT
public:
    FrmResults();

protected:
    // Previous discards the results and creates the frame again, hidden and blank.
    void Previous() override;
};
