#pragma once
// Pictures are drawn once, at the size they are shown, from the SVG resources; those of
// the first screen come drawn ahead at build time for a 96 DPI screen.
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <vector>

QPixmap SvgPixmap(const QString& resource, const QSize& size);

// An icon drawn from an SVG resource at each size it is asked for.
QIcon SvgIcon(const QString& resource, std::vector<int> sides);

// The program's own icon, at the sizes drawn ahead.
QIcon ProgramIcon();
