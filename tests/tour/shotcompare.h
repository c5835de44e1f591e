#pragma once
// Whether a screenshot taken now shows what the one kept in docs/screenshots shows.
#include <QString>

class QImage;

// Empty when the two pictures have the same size and no pixel of one differs from the other's
// by more than what two runs on the same machine give (a shade in one channel, from the
// rounding of anti-aliased edges); otherwise says how they differ.
QString ShotDifference(const QImage& taken, const QImage& kept);
