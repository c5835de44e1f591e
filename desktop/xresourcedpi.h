#pragma once
// The logical DPI that Qt's X11 platform takes from the X server: the Xft.dpi resource of the
// resource manager (the RESOURCE_MANAGER property of the root window, as xrdb and the desktops
// set it), and over it the Xft/DPI setting of an XSETTINGS manager (in 1024ths of a dot per
// inch). Qt turns that DPI into the device pixel ratio (DPI / 96) unless QT_FONT_DPI is set.
#include <QByteArray>

#include <optional>

struct XDpiSetting {
    QByteArray name;    // "the X resource Xft.dpi" or "the XSETTINGS setting Xft/DPI", for the warning
    QByteArray value;   // as the server gives it (Xft/DPI in whole dots per inch)
    int dpi = 0;        // as Qt reads it
};

// The DPI as Qt reads Xft.dpi: a whole number, or else a decimal rounded; nothing when neither.
std::optional<int> XftDpiValue(const QByteArray& text);

// The setting Qt would take from the X server at the display (empty: DISPLAY), or nothing
// when it gives none or cannot be reached. It waits for the server as long as the server
// takes: call it within a bound held by another thread, which does not write to standard
// error meanwhile but to a copy of it (DisplayFailureReport).
std::optional<XDpiSetting> XDpiSettingAt(const QByteArray& display);
