#pragma once
// Top-level windows are sized by their outer size, window frame included. The window
// manager's frame is known only once the window is on screen; then the window gives up
// the frame's width and height, so its outer size is the one asked for, and `placed` runs
// to put it where it belongs now that its outer size is right.
#include <QSize>
#include <functional>

class QWidget;

void KeepOuterSize(QWidget* window, QSize outer, std::function<void()> placed);
