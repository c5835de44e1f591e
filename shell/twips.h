#pragma once
// Layout units. Every position and size of the program's windows is given in twips,
// 1440 to the inch; this is the one place that turns them into pixels, with the
// screen's logical DPI (96 DPI gives 15 twips a pixel).
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

constexpr double kTwipsPerInch = 1440.0;

double TwipsToPixels(double twips, double dpi);
double PixelsToTwips(double pixels, double dpi);

// The logical DPI of the primary screen (96 when there is none or it reports no finite
// positive DPI).
double ScreenDpi();

// The largest pixel coordinate or size the conversions give, that of the largest widget.
// Sums and differences of two such values stay far inside an int.
constexpr int kMaxPixels = (1 << 24) - 1;

// Pixels rounded to the nearest whole pixel (halves away from zero), saturating at
// -kMaxPixels and kMaxPixels; NaN gives 0.
int SaturatedPixels(double pixels);

// Twips to whole pixels at the screen's DPI, rounded to the nearest pixel (saturating).
int Px(double twips);
// Pixels at the screen's DPI back to twips.
double Tw(double pixels);
QSize TwipsSize(double w, double h);
// A rectangle whose edges are rounded separately, so neighbouring controls stay flush.
QRect TwipsRect(double x, double y, double w, double h);

// A point x, y twips away from a point in pixels, saturating like Px.
QPoint OffsetBy(QPoint origin, double x, double y);

// Places a widget at (x, y) with size w x h, all in twips, relative to its parent.
void Place(QWidget* widget, double x, double y, double w, double h);
// Moves a widget's top-left corner to (x, y) twips without changing its size.
void MoveTo(QWidget* widget, double x, double y);
