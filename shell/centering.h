#pragma once
// Centring arithmetic of the main window, the welcome frame and the frames' content areas.
// All in twips; no widgets here.
#include <QPointF>

// Rounds to the nearest integer, a value exactly halfway going to the even one
// (924.5 -> 924, 925.5 -> 926, -1462.5 -> -1462).
double RoundHalfEven(double value);

// Where CenterInMdiClient puts a frame: the client area's inner size is rounded first,
// then the differences are halved and rounded, in double precision. Negative results
// (a client area smaller than the frame) are kept as they are.
QPointF CenterInClientOrigin(double innerWidth, double innerHeight, double frameWidth, double frameHeight);

// Plain centring, halves kept: ((outer - inner) / 2) on both axes.
QPointF CentredOrigin(double outerWidth, double outerHeight, double innerWidth, double innerHeight);
