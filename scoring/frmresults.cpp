#include "scoring/frmresults.h"

#include "shell/frames.h"
#include "shell/groupframe.h"

namespace {
const FrameChrome kChrome{"frmResults", "Your Results!", 8115, 5115, "Exit TVL98", "Information on TVL98", "&Information ", FrameId::AFSC, FrameId::None, true, false, false};
}

FrmResults::FrmResults() : Frame(kChrome)
{
    SetContentArea(NewGroupFrame("fraContainer", this), 120, 480, 7935, 4575);
}

void FrmResults::Previous()
{
    Frame* afsc = Frames::Get(FrameId::AFSC);
    Frames::RecreateResults();
    Frames::HideFrame(this);
    Frames::ShowFrame(afsc);
}
