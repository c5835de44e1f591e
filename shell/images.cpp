#include "shell/images.h"

#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

QPixmap SvgPixmap(const QString& resource, const QSize& size)
{
    const QString key = QStringLiteral("svg:%1:%2x%3").arg(resource).arg(size.width()).arg(size.height());
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = QPixmap(size.expandedTo(QSize(1, 1)));
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}
