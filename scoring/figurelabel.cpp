#include "scoring/figurelabel.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace {
// The smallest type a figure is set in, as a part of the label's own.
constexpr double kLeastScale = 0.6;
constexpr double kScaleStep = 0.05;

QFont Scaled(QFont font, double scale)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scale);
    else
        font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * scale)));
    return font;
}
} // namespace

FigureLabel::Shown FigureLabel::ShownFigure() const
{
    // Centred text has no indent at its sides: it may use the whole width inside the border,
    // less a pixel on each side.
    const double room = contentsRect().width() - 2;
    const QString whole = text();
    for (double scale = 1; scale > kLeastScale - kScaleStep / 2; scale -= kScaleStep) {
        const QFont font = scale == 1 ? this->font() : Scaled(this->font(), scale);
        if (QFontMetricsF(font).horizontalAdvance(whole) <= room)
            return {font, whole};
    }
    const QFont least = Scaled(font(), kLeastScale);
    return {least, QFontMetricsF(least).elidedText(whole, Qt::ElideRight, room)};
}

void FigureLabel::paintEvent(QPaintEvent* event)
{
    const Shown shown = ShownFigure();
    if (shown.text == text() && shown.font == font()) {
        ValueLabel::paintEvent(event);
        return;
    }
    QFrame::paintEvent(event);   // the border; the background is filled already
    QPainter painter(this);
    painter.setFont(shown.font);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(contentsRect(), static_cast<int>(alignment()), shown.text);
}
