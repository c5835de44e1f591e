#pragma once
#include "shell/frame.h"

class FrmTIGTIS : public Frame {
    Q_OBJECT
public:
    FrmTIGTIS();
};
