#pragma once
// Pictures are drawn once, at the size they are shown, from the SVG resources.
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <thread>
#include <utility>
#include <vector>

QPixmap SvgPixmap(const QString& resource, const QSize& size);

// Starts drawing pictures that the first screen will need on a worker thread, so the
// drawing overlaps the building of the windows; SvgPixmap takes them from there.
// The caller joins the returned thread before the application object goes.
std::thread PrerenderSvgs(std::vector<std::pair<QString, QSize>> pictures);

// An icon drawn from an SVG resource at each size it is asked for.
QIcon SvgIcon(const QString& resource, std::vector<int> sides);
