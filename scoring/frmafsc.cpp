#include "scoring/frmafsc.h"

#include "shell/groupframe.h"

namespace {
const FrameChrome kChrome{"frmAFSC", "AFSC Testing In:", 8115, 4965, "Exit TVL98", "Information on TVL98", "&Information", FrameId::Decorations, FrameId::Results, false, false, false};
}

FrmAFSC::FrmAFSC() : Frame(kChrome)
{
    SetContentArea(NewGroupFrame("fraContainer", this), 120, 480, 8055, 4575);
}
