#pragma once
// Pictures are drawn once, at the size they are shown, from the SVG resources.
#include <QPixmap>
#include <QString>

QPixmap SvgPixmap(const QString& resource, const QSize& size);
