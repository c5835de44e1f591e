/*
 * Px is the common step from twips to whole pixels: it scales by the DPI, which is read again on
 * each call, then rounds and clamps. Tw goes back without rounding, so a value passed through both
 * can come back up to half a pixel off.
 */
#include "shell/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

double TwipsToPixels(double twips, double dpi) { return twips * dpi / kTwipsPerInch; }

double PixelsToTwips(double pixels, double dpi) { return pixels * kTwipsPerInch / dpi; }

double ScreenDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return std::isfinite(dpi) && dpi > 0 ? dpi : 96.0;
}

int SaturatedPixels(double pixels)
{
    if (std::isnan(pixels))
        return 0;
    if (pixels <= -kMaxPixels)
        return -kMaxPixels;
    if (pixels >= kMaxPixels)
        return kMaxPixels;
    return static_cast<int>(std::lround(pixels));
}

int Px(double twips) { return SaturatedPixels(TwipsToPixels(twips, ScreenDpi())); }

QPoint OffsetBy(QPoint origin, double x, double y)
{
    // The sum is made in double, so an origin near the limits of int is clamped instead of
    // overflowing.
    return {SaturatedPixels(static_cast<double>(origin.x()) + Px(x)), SaturatedPixels(static_cast<double>(origin.y()) + Px(y))};
}

double Tw(double pixels) { return PixelsToTwips(pixels, ScreenDpi()); }

QSize TwipsSize(double w, double h) { return {Px(w), Px(h)}; }

QRect TwipsRect(double x, double y, double w, double h)
{
    const int left = Px(x);
    const int top = Px(y);
    // At 96 DPI, x = 20 and w = 20 give edges 1 and 3, so the width is 2, though Px(20) is 1.
    return {left, top, Px(x + w) - left, Px(y + h) - top};   // no overflow: each Px is within kMaxPixels
}

void Place(QWidget* widget, double x, double y, double w, double h) { widget->setGeometry(TwipsRect(x, y, w, h)); }

void MoveTo(QWidget* widget, double x, double y) { widget->move(Px(x), Px(y)); }
