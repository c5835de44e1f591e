#include "shell/wrappedlabel.h"

#include <QFontMetricsF>
#include <cmath>
#include <QLabel>

void GrowToItsLines(QLabel* label)
{
    const QFontMetricsF metrics(label->font());
    QRect room = label->contentsRect().marginsRemoved(QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
    // A framed label keeps its text half an "x" away from the sides it is aligned to.
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = int(QFontMetrics(label->font()).horizontalAdvance(QLatin1Char('x')) / 2) - label->margin();
    if (indent > 0) {
        const Qt::Alignment align = label->alignment();
        room.adjust(align & Qt::AlignLeft ? indent : 0, align & Qt::AlignTop ? indent : 0,
                    align & Qt::AlignRight ? -indent : 0, align & Qt::AlignBottom ? -indent : 0);
    }
    const QRectF need = metrics.boundingRect(QRectF(0, 0, room.width(), 1 << 20),
                                             int(label->alignment()) | Qt::TextWordWrap, label->text());
    // Lines are laid out in whole pixels: less than half a pixel more is no lost line.
    if (need.height() > room.height() + 0.5)
        label->resize(label->width(), label->height() + int(std::ceil(need.height() - room.height())));
}
