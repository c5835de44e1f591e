#include "shell/images.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QIconEngine>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmapCache>
#include <QResource>
#include <QSvgRenderer>

namespace {
QString Key(const QString& resource, const QSize& pixels, qreal ratio)
{
    return QStringLiteral("svg:%1:%2x%3@%4").arg(resource).arg(pixels.width()).arg(pixels.height()).arg(ratio);
}

QImage Render(QSvgRenderer& renderer, const QSize& size)
{
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// The picture at exactly `pixels` device pixels, marked with the device pixel ratio it is
// meant for. Drawn once: a picture drawn ahead at that size is read in place, any other is
// drawn from the SVG.
QPixmap DevicePixmap(const QString& resource, const QSize& pixels, qreal ratio)
{
    const QString key = Key(resource, pixels, ratio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    const QString drawnAhead = QStringLiteral(":/prerendered/%1-%2x%3.argb")
                                   .arg(QFileInfo(resource).completeBaseName())
                                   .arg(pixels.width())
                                   .arg(pixels.height());
    const QResource ahead(drawnAhead);
    if (ahead.isValid() && ahead.compressionAlgorithm() == QResource::NoCompression &&
        ahead.size() == qint64(pixels.width()) * pixels.height() * 4) {
        // Raw premultiplied pixels, read in place from the program's own data.
        const QImage image(ahead.data(), pixels.width(), pixels.height(), QImage::Format_ARGB32_Premultiplied);
        pixmap = QPixmap::fromImage(image);
    } else {
        QSvgRenderer renderer(resource);
        pixmap = QPixmap::fromImage(Render(renderer, pixels));
    }
    if (ratio != 1.0)
        pixmap.setDevicePixelRatio(ratio);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

// The device pixels of a box of logical `size`, rounded as Qt rounds them.
QSize DeviceSize(const QSize& size, qreal ratio) { return ratio == 1.0 ? size : size * ratio; }

class SvgIconEngine : public QIconEngine {
public:
    SvgIconEngine(QString resource, std::vector<int> sides) : m_resource(std::move(resource)), m_sides(std::move(sides)) {}
    QIconEngine* clone() const override { return new SvgIconEngine(m_resource, m_sides); }
    // Painted into a box (a title bar, a button). At ratio 1 the nearest of the icon's own
    // sizes, scaled, so painting never has to draw the SVG again; at any other ratio the
    // device pixels of the box, so nothing is scaled up.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        const int wanted = std::min(rect.width(), rect.height());
        QPixmap picture;
        if (ratio != 1.0) {
            picture = DevicePixmap(m_resource, DeviceSize(QSize(wanted, wanted), ratio), ratio);
        } else {
            int side = m_sides.empty() ? wanted : m_sides.back();
            for (int candidate : m_sides) {
                if (candidate >= wanted) {
                    side = candidate;
                    break;
                }
            }
            picture = pixmap(QSize(side, side), mode, state);
        }
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawPixmap(rect, picture);
        painter->restore();
    }
    // QIcon asks for device pixels and sets the ratio itself.
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        return DevicePixmap(m_resource, QSize(side, side), 1.0);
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

qreal PictureRatio() { return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0; }

QPixmap SvgPixmap(const QString& resource, const QSize& size)
{
    const qreal ratio = PictureRatio();
    return DevicePixmap(resource, DeviceSize(size, ratio), ratio);
}

QPixmap SvgDevicePixels(const QString& resource, const QSize& pixels) { return DevicePixmap(resource, pixels, 1.0); }

QIcon SvgIcon(const QString& resource, std::vector<int> sides)
{
    return QIcon(new SvgIconEngine(resource, std::move(sides)));
}

QIcon ProgramIcon() { return SvgIcon(":/tvl98.svg", {16, 32, 48}); }
