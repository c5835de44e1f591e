#pragma once
#include "shell/frame.h"

class FrmAFSC : public Frame {
    Q_OBJECT
public:
    FrmAFSC();
};
