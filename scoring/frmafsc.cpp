#include "scoring/frmafsc.h"

#include "shell/groupframe.h"

#include <QLabel>

namespace {
const FrameChrome kChrome{"frmAFSC", "AFSC Testing In:", 8115, 4965, "Exit TVL98", "Information on TVL98", "&Information", FrameId::Decorations, FrameId::Results, false, false, false};
}

FrmAFSC::FrmAFSC() : Frame(kChrome)
{
    SetContentArea(NewGroupFrame("fraContainer", this), 120, 480, 8055, 4575);
}

QLabel* FrmAFSC::lblR() const { return findChild<QLabel*>("lblR"); }
