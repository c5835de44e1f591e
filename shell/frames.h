#pragma once
// The frame registry: each frame comes into existence the first time it is referred to
// (its load runs then, hidden) and lives for the rest of the run; the results frame alone
// is discarded and created afresh by its Previous.
#include "shell/frame.h"

class QMdiArea;
class FrmTIGTIS;
class FrmEPR;
class FrmDecorations;
class FrmAFSC;
class FrmResults;
class FrmTVLInfo;

namespace Frames {
void SetMdiArea(QMdiArea* area);
QMdiArea* MdiArea();

FrmTIGTIS* TIGTIS();
FrmEPR* EPR();
FrmDecorations* Decorations();
FrmAFSC* AFSC();
FrmResults* Results();
Frame* Get(FrameId id);      // creates the frame on first reference
bool Exists(FrameId id);

void ShowFrame(Frame* frame);          // maximised, not modal
void HideFrame(Frame* frame);
void GoTo(Frame* from, FrameId to);    // hide one frame, show another
void RecreateResults();                // discard frmResults and create it again, hidden and blank

FrmTVLInfo* TVLInfo();                 // created (and centred on the screen) on first reference
void ShowInfo();                       // modal

void DestroyAll();                     // as the main window goes: every frame and the dialog
} // namespace Frames
