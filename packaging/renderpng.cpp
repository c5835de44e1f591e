// Build-time helper: renders the application's SVG icon into the PNG sizes of the hicolor theme.
// Usage: tvl98-renderpng <icon.svg> <output dir> <icon name> <size>...
// writes <output dir>/<N>x<N>/apps/<icon name>.png for every size N.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

namespace {

bool RenderOne(QSvgRenderer &renderer, int size, const QString &path)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // 96 dpi, written the same whatever screen the build machine has.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        renderer.render(&painter, QRectF(0, 0, size, size));
    }
    // An SVG that Qt cannot draw gives an empty picture: refuse to install that as the icon.
    const QRgb centre = image.pixel(size / 2, size / 2);
    if (qAlpha(centre) == 0) {
        QTextStream(stderr) << "the icon drawn at " << size << " px is transparent in the centre\n";
        return false;
    }
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    return image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG");
}

} // namespace

int main(int argc, char *argv[])
{
    // The icon is shapes and gradients only, which QPainter draws on a QImage without any
    // application object or display; text would need a QGuiApplication for its fonts.
    QTextStream err(stderr);
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args.size() < 5) {
        err << "usage: tvl98-renderpng <icon.svg> <output dir> <icon name> <size>...\n";
        return 2;
    }
    QSvgRenderer renderer(args.at(1));
    if (!renderer.isValid()) {
        err << "cannot read SVG " << args.at(1) << "\n";
        return 1;
    }
    for (int i = 4; i < args.size(); ++i) {
        bool ok = false;
        const int size = args.at(i).toInt(&ok);
        if (!ok || size <= 0) {
            err << "bad size " << args.at(i) << "\n";
            return 2;
        }
        const QString path = QStringLiteral("%1/%2x%2/apps/%3.png").arg(args.at(2)).arg(size).arg(args.at(3));
        if (!RenderOne(renderer, size, path)) {
            err << "cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
