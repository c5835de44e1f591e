/*
 * Turns one medal's area into a button that paints its own border and focus mark. The highlight is
 * set from outside through setHighlighted; gaining or losing focus only emits a signal with the
 * medal's index and leaves the highlight alone. Enter goes through click(), so it takes the same
 * path as any other press.
 */
#include "factors/medalwidget.h"

#include "shell/devicepixels.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

MedalButton::MedalButton(int index, const QString& medalName, QWidget* parent) : QAbstractButton(parent), m_index(index)
{
    setObjectName(QStringLiteral("imgMedal(%1)").arg(index));
    setAccessibleName(medalName);
    // Tab reaches the medal, but a mouse click does not move the focus to it.
    setFocusPolicy(Qt::TabFocus);
    setMouseTracking(true);
}

void MedalButton::setHighlighted(bool on)
{
    if (m_highlighted == on)
        return;
    m_highlighted = on;
    update();
}

void MedalButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_highlighted) {
        const qreal ratio = devicePixelRatioF();
        if (WholeRatio(ratio)) {
            painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
            painter.setBrush(Qt::NoBrush);
            // A one-pixel outline extends past the rectangle's right and bottom edges, so without
            // the shrink those sides would be clipped.
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        } else {
            // On the whole device pixels of the area, or its edges fall between pixels.
            painter.save();
            const QRect pixels = WholeDevicePixels(painter, QRectF(rect()));
            DrawInDevicePixels(painter);
            DrawDeviceBorder(painter, pixels, palette().color(QPalette::WindowText), DeviceLineWidth(1, ratio));
            painter.restore();
        }
    }
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

// Space works as on every button; Enter adds the points too.
void MedalButton::keyPressEvent(QKeyEvent* event)
{
    // Auto-repeat is excluded so that holding Enter down adds the points once.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void MedalButton::focusInEvent(QFocusEvent* event)
{
    QAbstractButton::focusInEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        emit focusEntered(m_index, event->reason());
}

void MedalButton::focusOutEvent(QFocusEvent* event)
{
    QAbstractButton::focusOutEvent(event);
    // A pop-up menu takes the focus only for a while, so the medal does not report it as lost.
    if (event->reason() != Qt::PopupFocusReason)
        emit focusLeft(m_index);
}
