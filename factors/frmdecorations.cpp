#include "factors/frmdecorations.h"

#include "shell/groupframe.h"

#include <QLineEdit>

namespace {
const FrameChrome kChrome{"frmDecorations", "Decorations", 8115, 5115, "Exit TVL98", "Information on TVL98", "&Information", FrameId::EPR, FrameId::AFSC, false, true, false};
}

FrmDecorations::FrmDecorations() : Frame(kChrome)
{
    SetContentArea(NewPictureBox("picDecorations", this), 0, 480, 8190, 4575);
}

QLineEdit* FrmDecorations::txtMedalPoints() const { return findChild<QLineEdit*>("txtMedalPoints"); }
