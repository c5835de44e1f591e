#pragma once

#include <QPoint>
#include <QString>

#include <array>

// One decoration of the board: the caption under its ribbon and its points.
struct Medal {
    const char* name;
    int points;
};

constexpr int kMedalCount = 19;
constexpr int kMaxMedalPoints = 25;

// The medal table in board order, which is also the order of worth.
const std::array<Medal, kMedalCount>& Medals();

// The status-bar message for a medal worth that many points:
// "This Medal is worth 9 points!", "This Medal is worth 1 point!".
QString MedalMessage(int points);

// A click on medal index: the total text read as a number plus the medal's
// points, written in plain digits and then cut to "25".  An index outside the
// table adds nothing.
QString AddMedalPoints(const QString& totalText, int index);

// Top left corner of the image area of medal index on the board, in twips.
// An index outside the table gives (0, 0).
QPoint MedalOrigin(int index);
