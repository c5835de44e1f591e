#include "edges.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {
int Grey(QRgb pixel) { return qGray(pixel); }

// Whether a line of the outline runs along one side: some row (or column) of the band
// around the side is, along nine tenths of the side's length at least, nearly black or
// clearly darker than the control's inside just within it, the brightest of the one to three
// pixels further in (`inward` is +1 or -1): a ribbon's outline may lie next to a thin light
// stripe with a darker colour behind it.
bool DarkLine(const QImage& image, bool across, int bandFrom, int bandTo, int from, int to, int inward)
{
    const int depth = 3;
    for (int line = bandFrom; line <= bandTo; ++line) {
        int dark = 0;
        for (int along = from; along <= to; ++along) {
            const QPoint at = across ? QPoint(along, line) : QPoint(line, along);
            if (!image.rect().contains(at))
                continue;
            int inside = -1;
            for (int step = 1; step <= depth; ++step) {
                const QPoint in = across ? QPoint(along, line + inward * step) : QPoint(line + inward * step, along);
                if (image.rect().contains(in))
                    inside = std::max(inside, Grey(image.pixel(in)));
            }
            if (inside < 0)
                continue;
            const int grey = Grey(image.pixel(at));
            if (grey <= 40 || grey <= inside - 25)
                ++dark;
        }
        if (dark * 10 >= (to - from + 1) * 9)
            return true;
    }
    return false;
}
} // namespace

QStringList MissingEdges(const QWidget* control)
{
    const qreal ratio = control->devicePixelRatioF();
    const QPoint global = control->mapToGlobal(QPoint(0, 0));
    const QRect around(global - QPoint(3, 3), control->size() + QSize(6, 6));
    QScreen* screen = control->screen();
    const QImage image = screen->grabWindow(0, around.x(), around.y(), around.width(), around.height()).toImage();
    if (image.isNull())
        return {QStringLiteral("%1: no image of the screen").arg(control->objectName())};
    // The control's edges in the image's device pixels.
    const QPointF origin = QPointF(around.topLeft()) * ratio;
    const QPointF imageOrigin(std::round(origin.x()), std::round(origin.y()));
    const QRectF edges(QPointF(global) * ratio - imageOrigin, QSizeF(control->size()) * ratio);
    const int left = int(std::floor(edges.left())), right = int(std::ceil(edges.right())) - 1;
    const int top = int(std::floor(edges.top())), bottom = int(std::ceil(edges.bottom())) - 1;
    // Along each side, leave out the corners, where the neighbouring sides meet it.
    const int inset = int(std::ceil(3 * ratio));
    QStringList missing;
    // The band: two device pixels either side of the edge (the image's own origin is the
    // control's place rounded to device pixels, which Qt may round either way).
    if (!DarkLine(image, true, top - 2, top + 2, left + inset, right - inset, 1))
        missing << "top";
    if (!DarkLine(image, true, bottom - 2, bottom + 2, left + inset, right - inset, -1))
        missing << "bottom";
    if (!DarkLine(image, false, left - 2, left + 2, top + inset, bottom - inset, 1))
        missing << "left";
    if (!DarkLine(image, false, right - 2, right + 2, top + inset, bottom - inset, -1))
        missing << "right";
    for (QString& side : missing)
        side = QStringLiteral("%1 %2").arg(control->objectName(), side);
    return missing;
}
