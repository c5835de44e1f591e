#pragma once
// The scale settings Qt reads from the environment at start-up. A value Qt cannot use
// sensibly (0, negative, not a number, infinite, absurdly small or large) would leave the
// program without a window or with screen sizes beyond any int; such a value is dropped
// before the application object exists, so the program starts as at ratio 1.
#include <QString>
#include <QStringList>
#include <optional>

constexpr double kLowestScaleFactor = 0.1;   // QT_SCALE_FACTOR accepted from here
constexpr double kHighestScaleFactor = 16;   // to here
constexpr int kLowestFontDpi = 10;           // QT_FONT_DPI, a whole number, from here
constexpr int kHighestFontDpi = 10000;       // to here

// Why the value of that variable is not used, or nothing when it is fine. An empty value
// counts as not set.
std::optional<QString> ScaleSettingProblem(const char* variable, const QByteArray& value);

// Unsets each invalid scale variable; one warning line for each (without a newline).
QStringList DropInvalidScaleSettings();
