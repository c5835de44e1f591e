#include "shell/devicepixels.h"

#include <QPainter>
#include <QRectF>

#include <algorithm>
#include <cmath>

bool WholeRatio(double ratio) { return std::abs(ratio - std::round(ratio)) < 1e-6; }

QRect WholeDevicePixels(const QPainter& painter, const QRectF& rect)
{
    const QRectF device = painter.deviceTransform().mapRect(rect);
    const int left = int(std::ceil(device.left() - 1e-6));
    const int top = int(std::ceil(device.top() - 1e-6));
    const int right = int(std::floor(device.right() + 1e-6));
    const int bottom = int(std::floor(device.bottom() + 1e-6));
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

void DrawInDevicePixels(QPainter& painter)
{
    // The device transform is the world transform followed by the device's own (the ratio,
    // the control's place in its window); a world transform that undoes the device's own
    // leaves device pixels.
    painter.setWorldTransform(painter.deviceTransform().inverted() * painter.worldTransform());
}

QRect DrawDeviceBorder(QPainter& painter, const QRect& pixels, const QColor& color, int width)
{
    const int w = std::min({width, pixels.width() / 2, pixels.height() / 2});
    painter.fillRect(QRect(pixels.left(), pixels.top(), pixels.width(), w), color);
    painter.fillRect(QRect(pixels.left(), pixels.bottom() - w + 1, pixels.width(), w), color);
    painter.fillRect(QRect(pixels.left(), pixels.top(), w, pixels.height()), color);
    painter.fillRect(QRect(pixels.right() - w + 1, pixels.top(), w, pixels.height()), color);
    return pixels.adjusted(w, w, -w, -w);
}

int DeviceLineWidth(double logicalWidth, double ratio) { return std::max(1, int(std::lround(logicalWidth * ratio))); }
