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
    return dpi > 0 ? dpi : 96.0;
}

int Px(double twips) { return static_cast<int>(std::lround(TwipsToPixels(twips, ScreenDpi()))); }

double Tw(double pixels) { return PixelsToTwips(pixels, ScreenDpi()); }

QSize TwipsSize(double w, double h) { return {Px(w), Px(h)}; }

QRect TwipsRect(double x, double y, double w, double h)
{
    const int left = Px(x);
    const int top = Px(y);
    return {left, top, Px(x + w) - left, Px(y + h) - top};
}

void Place(QWidget* widget, double x, double y, double w, double h) { widget->setGeometry(TwipsRect(x, y, w, h)); }

void MoveTo(QWidget* widget, double x, double y) { widget->move(Px(x), Px(y)); }
