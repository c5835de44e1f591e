#pragma once
#include "shell/frame.h"

class FrmDecorations : public Frame {
    Q_OBJECT
public:
    FrmDecorations();
};
