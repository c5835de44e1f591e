#pragma once
// Top-level windows are sized by their outer size, window frame included. The window
// manager's frame is known only once the window is on screen; then the window gives up
// the frame's width and height, so its outer size is the one asked for, and `placed` runs
// to put it where it belongs now that its outer size is right.
//
// A window whose controls need more room than the outer size leaves inside the frame
// asks for a smallest inner size: on each axis the window keeps the larger of the two, and
// its outer size grows by what the frame takes.
#include <QSize>
#include <functional>

class QWidget;

void KeepOuterSize(QWidget* window, QSize outer, std::function<void()> placed, QSize smallestInner = QSize());

// The inner size that a window of the given outer size gets with the given frame (its
// width and height), never below the smallest inner size.
QSize InnerSizeFor(QSize outer, QSize frame, QSize smallestInner);

// Moves a top-level window so that its outer size, window frame included, is centred on the
// primary screen: (screen - outer size) / 2 on each axis, in twips, and then moved, where it
// must, inside the area the desktop leaves free (its panels aside). Until the window manager
// has framed the window, the frame counts as nothing.
void CentreOuterOnScreen(QWidget* window);
