#include "factors/frmtigtis.h"

#include "shell/groupframe.h"

#include <QComboBox>
#include <QLineEdit>

namespace {
const FrameChrome kChrome{"frmTIGTIS", "Time in Grade & Time in Service", 8115, 5115, "Exit Program", "Infromation on TVL98", "&Information", FrameId::None, FrameId::EPR, false, false, true};
}

FrmTIGTIS::FrmTIGTIS() : Frame(kChrome)
{
    SetContentArea(NewGroupFrame("fraContainer", this), 0, 480, 8055, 4575);
}

QComboBox* FrmTIGTIS::cboYear() const { return findChild<QComboBox*>("cboYear"); }
QComboBox* FrmTIGTIS::cboRank() const { return findChild<QComboBox*>("cboRank"); }
QLineEdit* FrmTIGTIS::txtTIGPoints() const { return findChild<QLineEdit*>("txtTIGPoints"); }
QLineEdit* FrmTIGTIS::txtTISPoints() const { return findChild<QLineEdit*>("txtTISPoints"); }
