#pragma once
// Pictures are drawn from the SVG resources at the device pixels they cover: at the size
// they are shown times the screens' device pixel ratio. On a screen of ratio 1 at 96 DPI,
// those of the first screen come drawn ahead at build time.
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <vector>

// The device pixel ratio pictures are drawn for: the highest of the screens' (1 without any).
qreal PictureRatio();

// The picture for a box of `size` logical pixels: size x PictureRatio() device pixels, with
// that device pixel ratio set.
QPixmap SvgPixmap(const QString& resource, const QSize& size);

// The picture at exactly `pixels` device pixels, for drawing in device pixels (ratio 1).
QPixmap SvgDevicePixels(const QString& resource, const QSize& pixels);

// An icon drawn from an SVG resource at each size it is asked for. At ratio 1 it is painted
// from the nearest of `sides`; at any other ratio at the device pixels of the box.
QIcon SvgIcon(const QString& resource, std::vector<int> sides);

// The program's own icon, at the sizes drawn ahead.
QIcon ProgramIcon();
