// Build-time helper: draws an SVG picture into a PNG of a given size, or, for an output
// named *.argb, into raw premultiplied 32-bit ARGB pixels in the machine's byte order,
// which the program shows straight from its resources without decoding anything.
// Usage: tvl98-svgtopng <picture.svg> <output.png|output.argb> <width> <height>
// Used for the hicolor icons and for the pictures of the first screen at the standard DPI.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

int main(int argc, char* argv[])
{
    // The pictures are shapes and gradients only, which QPainter draws on a QImage without
    // any application object or display; text would need a QGuiApplication for its fonts.
    QTextStream err(stderr);
    if (argc != 5) {
        err << "usage: tvl98-svgtopng <picture.svg> <output.png> <width> <height>\n";
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString target = QString::fromLocal8Bit(argv[2]);
    bool okWidth = false;
    bool okHeight = false;
    const int width = QString::fromLocal8Bit(argv[3]).toInt(&okWidth);
    const int height = QString::fromLocal8Bit(argv[4]).toInt(&okHeight);
    if (!okWidth || !okHeight || width <= 0 || height <= 0) {
        err << "bad size " << argv[3] << " x " << argv[4] << "\n";
        return 2;
    }
    QSvgRenderer renderer(source);
    if (!renderer.isValid()) {
        err << "cannot read SVG " << source << "\n";
        return 1;
    }
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDotsPerMeterX(3780);   // 96 dpi, the same whatever screen the build machine has
    image.setDotsPerMeterY(3780);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, width, height));
    }
    // An SVG that Qt cannot draw gives an empty picture: refuse to ship that.
    if (qAlpha(image.pixel(width / 2, height / 2)) == 0) {
        err << source << " drawn at " << width << "x" << height << " is transparent in the centre\n";
        return 1;
    }
    if (!QDir().mkpath(QFileInfo(target).path())) {
        err << "cannot write " << target << "\n";
        return 1;
    }
    if (target.endsWith(QLatin1String(".argb"))) {
        QFile raw(target);
        const auto bytes = static_cast<qint64>(image.sizeInBytes());
        if (!raw.open(QIODevice::WriteOnly) || raw.write(reinterpret_cast<const char*>(image.constBits()), bytes) != bytes) {
            err << "cannot write " << target << "\n";
            return 1;
        }
        return 0;
    }
    if (!image.convertToFormat(QImage::Format_ARGB32).save(target, "PNG")) {
        err << "cannot write " << target << "\n";
        return 1;
    }
    return 0;
}
