/*
 * Compares two screenshots pixel by pixel and puts the mismatch into words; an empty result means
 * they match.
 */
#include "shotcompare.h"

#include <QImage>
#include <QRect>

#include <algorithm>
#include <cstdlib>

namespace {
// The largest difference in one colour channel that still counts as the same pixel.
constexpr int kShade = 8;

int ChannelDifference(QRgb a, QRgb b)
{
    // The worst channel decides, not the sum: 8 off in all three still matches, 9 off in one does
    // not.
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}
} // namespace

QString ShotDifference(const QImage& taken, const QImage& kept)
{
    if (kept.isNull())
        return QStringLiteral("no kept picture");
    // Must precede the loop, which indexes both pictures by the first one's bounds.
    if (taken.size() != kept.size())
        return QString("%1x%2, kept %3x%4")
            .arg(taken.width())
            .arg(taken.height())
            .arg(kept.width())
            .arg(kept.height());
    // Both need 32-bit pixels, as the rows are read as QRgb.
    const QImage a = taken.convertToFormat(QImage::Format_RGB32);
    const QImage b = kept.convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    // Starts null, so the first differing pixel becomes the whole box; (2,3) and (5,4) give "2,3
    // 4x2".
    QRect where;
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (ChannelDifference(rowA[x], rowB[x]) > kShade) {
                ++differing;
                where |= QRect(x, y, 1, 1);
            }
    }
    if (differing == 0)
        return QString();
    return QString("%1 pixels differ, within %2,%3 %4x%5")
        .arg(differing)
        .arg(where.x())
        .arg(where.y())
        .arg(where.width())
        .arg(where.height());
}
