#include "shell/images.h"

#include <QFileInfo>
#include <QResource>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace {
QString Key(const QString& resource, const QSize& size)
{
    return QStringLiteral("svg:%1:%2x%3").arg(resource).arg(size.width()).arg(size.height());
}

QImage Render(QSvgRenderer& renderer, const QSize& size)
{
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

class SvgIconEngine : public QIconEngine {
public:
    SvgIconEngine(QString resource, std::vector<int> sides) : m_resource(std::move(resource)), m_sides(std::move(sides)) {}
    QIconEngine* clone() const override { return new SvgIconEngine(m_resource, m_sides); }
    // Painted into a box (a title bar, a button): the nearest of the icon's own sizes,
    // scaled, so painting never has to draw the SVG again.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const int wanted = std::min(rect.width(), rect.height());
        int side = m_sides.empty() ? wanted : m_sides.back();
        for (int candidate : m_sides) {
            if (candidate >= wanted) {
                side = candidate;
                break;
            }
        }
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawPixmap(rect, pixmap(QSize(side, side), mode, state));
        painter->restore();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        return SvgPixmap(m_resource, QSize(side, side));
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int side : m_sides)
            sizes << QSize(side, side);
        return sizes;
    }
    QString key() const override { return QStringLiteral("tvl-svg"); }

private:
    QString m_resource;
    std::vector<int> m_sides;
};
} // namespace

QPixmap SvgPixmap(const QString& resource, const QSize& size)
{
    const QString key = Key(resource, size);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    const QString drawnAhead = QStringLiteral(":/prerendered/%1-%2x%3.argb")
                                   .arg(QFileInfo(resource).completeBaseName())
                                   .arg(size.width())
                                   .arg(size.height());
    const QResource ahead(drawnAhead);
    if (ahead.isValid() && ahead.compressionAlgorithm() == QResource::NoCompression &&
        ahead.size() == qint64(size.width()) * size.height() * 4) {
        // Raw premultiplied pixels, read in place from the program's own data.
        const QImage image(ahead.data(), size.width(), size.height(), QImage::Format_ARGB32_Premultiplied);
        pixmap = QPixmap::fromImage(image);
    } else {
        QSvgRenderer renderer(resource);
        pixmap = QPixmap::fromImage(Render(renderer, size));
    }
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QIcon SvgIcon(const QString& resource, std::vector<int> sides)
{
    return QIcon(new SvgIconEngine(resource, std::move(sides)));
}

QIcon ProgramIcon() { return SvgIcon(":/tvl98.svg", {16, 32, 48}); }
