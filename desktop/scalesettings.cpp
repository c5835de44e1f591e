#include "desktop/scalesettings.h"

#include "desktop/controlsmasked.h"
#include "desktop/displayfailure.h"

#include <QFile>

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
constexpr const char* kScaleFactor = "QT_SCALE_FACTOR";
constexpr const char* kScreenScaleFactors = "QT_SCREEN_SCALE_FACTORS";
constexpr const char* kFontDpi = "QT_FONT_DPI";
constexpr const char* kWaylandDpi = "QT_WAYLAND_FORCE_DPI";
constexpr int kUsualDpi = 96;

// The smallest and the largest factor a setting gives a screen; {1, 1} when it is not set.
struct Span {
    double low = 1;
    double high = 1;
};

std::optional<double> Factor(const QByteArray& text)
{
    bool ok = false;
    const double factor = text.trimmed().toDouble(&ok);
    if (ok && std::isfinite(factor) && factor >= kLowestScaleFactor && factor <= kHighestScaleFactor)
        return factor;
    return std::nullopt;
}

// The factors of the screens named or counted in QT_SCREEN_SCALE_FACTORS; empty entries
// (a ';' at the end) are none.
std::optional<Span> ScreenFactors(const QByteArray& value)
{
    std::optional<Span> span;
    for (const QByteArray& entry : value.split(';')) {
        if (entry.trimmed().isEmpty())
            continue;
        const qsizetype equals = entry.lastIndexOf('=');
        if (equals == 0)
            return std::nullopt;   // a factor without the screen's name
        const std::optional<double> factor = Factor(equals < 0 ? entry : entry.mid(equals + 1));
        if (!factor)
            return std::nullopt;
        span = span ? Span{std::min(span->low, *factor), std::max(span->high, *factor)} : Span{*factor, *factor};
    }
    return span;
}

std::optional<Span> SpanOf(const char* variable, const QByteArray& value)
{
    const QByteArray text = value.trimmed();
    if (text.isEmpty())
        return Span{};
    if (qstrcmp(variable, kFontDpi) == 0) {
        // Read as Qt reads it: a leading 0 is octal, 0x hexadecimal ("010" is 8 dots per inch).
        bool ok = false;
        const long long dpi = text.toLongLong(&ok, 0);
        if (!ok || dpi < kLowestFontDpi || dpi > kHighestFontDpi)
            return std::nullopt;
        return Span{static_cast<double>(dpi) / kUsualDpi, static_cast<double>(dpi) / kUsualDpi};
    }
    if (qstrcmp(variable, kScreenScaleFactors) == 0)
        return ScreenFactors(text);
    const std::optional<double> factor = Factor(text);
    return factor ? std::optional<Span>(Span{*factor, *factor}) : std::nullopt;
}

QString Number(double value) { return QString::number(value, 'g', 4); }
} // namespace

std::optional<QString> ScaleSettingProblem(const char* variable, const QByteArray& value)
{
    if (SpanOf(variable, value))
        return std::nullopt;
    if (qstrcmp(variable, kFontDpi) == 0)
        return QStringLiteral("not a whole number of dots per inch from %1 to %2").arg(kLowestFontDpi).arg(kHighestFontDpi);
    if (qstrcmp(variable, kScreenScaleFactors) == 0)
        return QStringLiteral("not a list of scales from %1 to %2, each alone or after a screen's name and =")
            .arg(kLowestScaleFactor)
            .arg(kHighestScaleFactor);
    return QStringLiteral("not a scale from %1 to %2").arg(kLowestScaleFactor).arg(kHighestScaleFactor);
}

QList<ScaleSettingDrop> ScaleSettingsToDrop(const QByteArray& scaleFactor, const QByteArray& screenScaleFactors,
                                            const QByteArray& fontDpi, const std::optional<XDpiSetting>& xDpi,
                                            const QByteArray& waylandDpi)
{
    // Qt multiplies QT_SCALE_FACTOR into every screen's factor, and takes the screen's own
    // factor from QT_SCREEN_SCALE_FACTORS or from the DPI. Counting every factor above 1
    // towards the highest scale and every factor below 1 towards the lowest bounds the scale
    // of any screen, however Qt combines the last two.
    // The platform's own DPI (the X server's Xft.dpi, QT_WAYLAND_FORCE_DPI) counts as
    // QT_FONT_DPI would, where QT_FONT_DPI does not stand in for it; Qt ignores one of 0 or
    // less.
    struct Setting {
        const char* variable;
        QByteArray value;   // as judged: a platform DPI as the number Qt reads
        QString named;      // the setting as the warning names it
    };
    QList<Setting> settings;
    for (const auto& [variable, value] : {std::pair<const char*, const QByteArray&>{kScaleFactor, scaleFactor},
                                          {kScreenScaleFactors, screenScaleFactors}, {kFontDpi, fontDpi}})
        settings << Setting{variable, value, QString::fromLatin1(variable)};
    const bool waylandDpiRead = waylandDpi.toInt() > 0;   // "physical" is the screen's own
    if (waylandDpiRead)
        settings << Setting{kWaylandDpi, QByteArray::number(waylandDpi.toInt()), QString::fromLatin1(kWaylandDpi)};
    if (xDpi && xDpi->dpi > 0)
        settings << Setting{kXDpi, QByteArray::number(xDpi->dpi), QString::fromLatin1(xDpi->name)};
    QList<ScaleSettingDrop> drops;
    double low = 1;
    double high = 1;
    bool fontDpiKept = false;
    QStringList kept;   // "QT_SCALE_FACTOR=4", for the messages
    for (const Setting& setting : settings) {
        const bool wayland = qstrcmp(setting.variable, kWaylandDpi) == 0;
        const bool x = qstrcmp(setting.variable, kXDpi) == 0;
        const bool platformDpi = wayland || x;
        if (platformDpi && fontDpiKept)
            continue;
        const QByteArray& shown = wayland ? waylandDpi : x ? xDpi->value : setting.value;
        const char* judgedAs = platformDpi ? kFontDpi : setting.variable;
        const std::optional<Span> span = SpanOf(judgedAs, setting.value);
        const QString given = QStringLiteral("%1=\"%2\"").arg(setting.named, WithControlsMasked(shown));
        if (!span) {
            drops << ScaleSettingDrop{setting.variable, QStringLiteral("tvl98: ignoring %1: %2")
                                                            .arg(given, *ScaleSettingProblem(judgedAs, setting.value))};
            continue;
        }
        const double withLow = low * std::min(1.0, span->low);
        const double withHigh = high * std::max(1.0, span->high);
        if (withHigh > kHighestScaleFactor || withLow < kLowestScaleFactor) {
            drops << ScaleSettingDrop{setting.variable,
                                      QStringLiteral("tvl98: ignoring %1: with %2 a screen's scale could reach %3, "
                                                     "outside %4 to %5")
                                          .arg(given, kept.join(QStringLiteral(" and ")),
                                               Number(withHigh > kHighestScaleFactor ? withHigh : withLow))
                                          .arg(kLowestScaleFactor)
                                          .arg(kHighestScaleFactor)};
            continue;
        }
        low = withLow;
        high = withHigh;
        fontDpiKept = fontDpiKept || (qstrcmp(setting.variable, kFontDpi) == 0 && !setting.value.trimmed().isEmpty());
        if (!setting.value.trimmed().isEmpty())
            kept << QStringLiteral("%1=%2").arg(setting.named, WithControlsMasked(shown.trimmed()));
    }
    // Each message says how the program starts instead: with what is kept of the settings.
    const QString start = kept.isEmpty() ? QStringLiteral("starting at scale 1")
                                         : QStringLiteral("starting with %1").arg(kept.join(QStringLiteral(" and ")));
    for (ScaleSettingDrop& drop : drops)
        drop.warning += QStringLiteral("; ") + start;
    return drops;
}

QStringList DropInvalidScaleSettings(int argc, char* argv[])
{
    // The X server is asked only where Qt is to take the X11 platform first, and only when
    // QT_FONT_DPI would not stand in for what it says; QT_WAYLAND_FORCE_DPI counts where Qt
    // is to try Wayland.
    std::optional<XDpiSetting> xDpi;
    const QStringList platforms = PlatformsToTry(PlatformAsked(argc, argv));
    const bool wayland = std::any_of(platforms.cbegin(), platforms.cend(),
                                     [](const QString& name) { return name.startsWith(QLatin1String("wayland")); });
    const QString display = DisplayAsked(argc, argv);
    if (platforms.value(0) == QLatin1String("xcb") && (!display.isEmpty() || !qEnvironmentVariableIsEmpty("DISPLAY")) &&
        (qEnvironmentVariableIsEmpty(kFontDpi) || ScaleSettingProblem(kFontDpi, qgetenv(kFontDpi))))
        xDpi = XDpiSettingAt(QFile::encodeName(display));
    const QList<ScaleSettingDrop> drops = ScaleSettingsToDrop(qgetenv(kScaleFactor), qgetenv(kScreenScaleFactors),
                                                              qgetenv(kFontDpi), xDpi,
                                                              wayland ? qgetenv(kWaylandDpi) : QByteArray());
    QStringList warnings;
    for (const ScaleSettingDrop& drop : drops) {
        warnings << drop.warning;
        if (qstrcmp(drop.variable, kXDpi) == 0)
            qputenv(kFontDpi, QByteArray::number(kUsualDpi));   // Qt's own stand-in for the platform's DPI
        else
            qunsetenv(drop.variable);
    }
    return warnings;
}
