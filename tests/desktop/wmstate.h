#pragma once
// Asks the window manager, as a pager or a title bar button does, to maximise a top-level
// window or to give it back its size (a _NET_WM_STATE client message to the root window, sent
// on the X connection of this process).
#include <QtGlobal>

class QWidget;

void AskWindowManagerToMaximise(const QWidget* window, bool maximised);
