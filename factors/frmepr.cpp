#include "factors/frmepr.h"

#include "shell/groupframe.h"

#include <QLineEdit>

namespace {
const FrameChrome kChrome{"frmEPR", "Evaluation Performance Report Points", 8115, 5400, "Exit TVL98", "Info on TVL98", "&Information", FrameId::TIGTIS, FrameId::Decorations, false, false, false};
}

FrmEPR::FrmEPR() : Frame(kChrome)
{
    SetContentArea(NewGroupFrame("fraContainer", this), 0, 480, 8055, 4455);
}

QLineEdit* FrmEPR::txtEPRPoints() const { return findChild<QLineEdit*>("txtEPRPoints"); }
