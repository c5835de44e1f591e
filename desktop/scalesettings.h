#pragma once
// The scale settings Qt reads at start-up: from the environment QT_SCALE_FACTOR,
// QT_SCREEN_SCALE_FACTORS, QT_FONT_DPI and QT_WAYLAND_FORCE_DPI, and from the X server its
// DPI (desktop/xresourcedpi.h). A value Qt cannot use sensibly (0, negative, not
// a number, infinite, absurdly small or large) would leave the program without a window,
// with screen sizes beyond any int, or drawing for many seconds; so would values that are
// each fine but multiply to such a scale. Such a value is dropped before the application
// object exists, so the program starts as without it; the X server's DPI is replaced by 96
// through QT_FONT_DPI, which Qt takes over the platform's DPI.
#include "desktop/xresourcedpi.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

constexpr double kLowestScaleFactor = 0.1;   // the scale accepted, of each setting and of all together, from here
constexpr double kHighestScaleFactor = 16;   // to here
constexpr int kLowestFontDpi = 10;           // QT_FONT_DPI, a whole number, from here
constexpr int kHighestFontDpi = 1536;        // to here: 16 times the usual 96
constexpr const char* kXDpi = "Xft.dpi";     // ScaleSettingDrop::variable of the X server's DPI

// Why the value of that variable is not used on its own, or nothing when it is fine. An
// empty value counts as not set. QT_SCREEN_SCALE_FACTORS is a list parted by ';' of
// factors, each given alone or after a screen's name and '=' ("1.5;2", "eDP-1=2").
std::optional<QString> ScaleSettingProblem(const char* variable, const QByteArray& value);

struct ScaleSettingDrop {
    const char* variable;
    QString warning;   // one line, without a newline
};

// The settings to drop, given the values of QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS,
// QT_FONT_DPI, QT_WAYLAND_FORCE_DPI (empty: not set) and the X server's DPI. Each is judged
// in that order, on its own and then with those kept before it: a value that would take the
// scale of a screen outside 0.1 to 16 together with them is dropped as well. The DPI of the
// platform is judged as QT_FONT_DPI, and only where QT_FONT_DPI is not kept.
QList<ScaleSettingDrop> ScaleSettingsToDrop(const QByteArray& scaleFactor, const QByteArray& screenScaleFactors,
                                            const QByteArray& fontDpi,
                                            const std::optional<XDpiSetting>& xDpi = std::nullopt,
                                            const QByteArray& waylandDpi = {});

// Drops each scale setting to drop; one warning line for each (without a newline). argc/argv
// as given to the application object (-platform, -display): the X server's DPI is read where
// Qt is to take the X11 platform first.
QStringList DropInvalidScaleSettings(int argc, char* argv[]);
