#pragma once
#include "shell/frame.h"

class FrmEPR : public Frame {
    Q_OBJECT
public:
    FrmEPR();
};
