#pragma once
// Whether a control's outline is drawn whole on the screen: read from the X server's image
// of the screen at the control's place (QScreen::grabWindow of the root window, which asks
// the X server for the pixels), not from an image of the control drawn alone.
#include <QStringList>

class QWidget;

// The sides (top, bottom, left, right) of the outline of `control` that the screen does not
// show: along each side, within a device pixel of where the side falls, a line of pixels
// nearly black, or clearly darker than the control's inside, must run along its length.
QStringList MissingEdges(const QWidget* control);
