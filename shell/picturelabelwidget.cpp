/*
 * Paints by one of two routes: at a whole device pixel ratio QLabel draws the pixmap ShowPicture
 * set, and otherwise paintEvent renders the SVG anew at the exact device pixel size, without that
 * pixmap.
 */
#include "shell/picturelabelwidget.h"

#include "shell/devicepixels.h"
#include "shell/images.h"

#include <QPainter>

PictureLabel::PictureLabel(const QString& resource, QWidget* parent) : QLabel(parent), m_resource(resource)
{
    setScaledContents(true);
}

void PictureLabel::ShowPicture() { setPixmap(SvgPixmap(m_resource, contentsRect().size())); }

void PictureLabel::paintEvent(QPaintEvent* event)
{
    const qreal ratio = devicePixelRatioF();
    if (WholeRatio(ratio)) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QRect pixels = WholeDevicePixels(painter, QRectF(rect()));
    DrawInDevicePixels(painter);
    // The border comes first, since the picture fills the rectangle it returns.
    if (frameShape() == QFrame::Box && lineWidth() > 0)
        pixels = DrawDeviceBorder(painter, pixels, palette().color(foregroundRole()), DeviceLineWidth(lineWidth(), ratio));
    if (!pixels.isEmpty())
        painter.drawPixmap(pixels.topLeft(), SvgDevicePixels(m_resource, pixels.size()));
}
