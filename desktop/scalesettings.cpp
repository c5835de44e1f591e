#include "desktop/scalesettings.h"

#include "desktop/controlsmasked.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace {
constexpr const char* kScaleFactor = "QT_SCALE_FACTOR";
constexpr const char* kScreenScaleFactors = "QT_SCREEN_SCALE_FACTORS";
constexpr const char* kFontDpi = "QT_FONT_DPI";
constexpr double kUsualDpi = 96;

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
                                            const QByteArray& fontDpi)
{
    // Qt multiplies QT_SCALE_FACTOR into every screen's factor, and takes the screen's own
    // factor from QT_SCREEN_SCALE_FACTORS or from the DPI. Counting every factor above 1
    // towards the highest scale and every factor below 1 towards the lowest bounds the scale
    // of any screen, however Qt combines the last two.
    const struct {
        const char* variable;
        const QByteArray& value;
    } settings[] = {{kScaleFactor, scaleFactor}, {kScreenScaleFactors, screenScaleFactors}, {kFontDpi, fontDpi}};
    QList<ScaleSettingDrop> drops;
    double low = 1;
    double high = 1;
    QStringList kept;   // "QT_SCALE_FACTOR=4", for the messages
    for (const auto& setting : settings) {
        const std::optional<Span> span = SpanOf(setting.variable, setting.value);
        const QString given = QStringLiteral("%1=\"%2\"").arg(QLatin1String(setting.variable), WithControlsMasked(setting.value));
        if (!span) {
            drops << ScaleSettingDrop{setting.variable, QStringLiteral("tvl98: ignoring %1: %2")
                                                            .arg(given, *ScaleSettingProblem(setting.variable, setting.value))};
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
        if (!setting.value.trimmed().isEmpty())
            kept << QStringLiteral("%1=%2").arg(QLatin1String(setting.variable), WithControlsMasked(setting.value.trimmed()));
    }
    // Each message says how the program starts instead: with what is kept of the settings.
    const QString start = kept.isEmpty() ? QStringLiteral("starting at scale 1")
                                         : QStringLiteral("starting with %1").arg(kept.join(QStringLiteral(" and ")));
    for (ScaleSettingDrop& drop : drops)
        drop.warning += QStringLiteral("; ") + start;
    return drops;
}

QStringList DropInvalidScaleSettings()
{
    const QList<ScaleSettingDrop> drops =
        ScaleSettingsToDrop(qgetenv(kScaleFactor), qgetenv(kScreenScaleFactors), qgetenv(kFontDpi));
    QStringList warnings;
    for (const ScaleSettingDrop& drop : drops) {
        warnings << drop.warning;
        qunsetenv(drop.variable);
    }
    return warnings;
}
