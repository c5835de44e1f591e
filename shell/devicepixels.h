#pragma once
// Drawing at the screen's own pixels. At a fractional device pixel ratio (1.25, 1.5, 1.75) a
// control's edges fall inside device pixels: a line drawn along its logical edge covers only
// part of a pixel row, which the control's clip, or a neighbour drawn later, then takes. The
// outlines of pictures, of the medal highlight and of the list of AFSCs are drawn instead on
// the outermost device pixels that lie wholly inside the control.
#include <QColor>
#include <QRect>

class QPainter;
class QRectF;

// Whether a ratio puts logical pixels on whole device pixels (1, 2, 3, ...).
bool WholeRatio(double ratio);

// The device pixels that lie wholly inside `rect`, given in the painter's logical coordinates.
QRect WholeDevicePixels(const QPainter& painter, const QRectF& rect);

// From here the painter draws in device pixels (save() before, restore() after).
void DrawInDevicePixels(QPainter& painter);

// A border of `width` device pixels along the inside of `pixels` (device pixels; the painter
// draws in device pixels). Returns the device pixels inside the border.
QRect DrawDeviceBorder(QPainter& painter, const QRect& pixels, const QColor& color, int width);

// The width in device pixels of a line `logicalWidth` pixels wide: at least one.
int DeviceLineWidth(double logicalWidth, double ratio);
