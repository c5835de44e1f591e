/*
 * Checks the two Qt scale variables and removes from the environment those whose value fails.
 * DropInvalidScaleSettings passes each value to ScaleSettingProblem, where an empty optional means
 * keep it; otherwise the reason goes into a warning and the variable is unset. This has to run
 * before Qt reads the environment.
 */
#include "shell/scalesettings.h"

#include <QByteArray>
#include <QtGlobal>

#include <cmath>

namespace {
constexpr const char* kScaleFactor = "QT_SCALE_FACTOR";
constexpr const char* kFontDpi = "QT_FONT_DPI";
} // namespace

std::optional<QString> ScaleSettingProblem(const char* variable, const QByteArray& value)
{
    const QByteArray text = value.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    if (qstrcmp(variable, kFontDpi) == 0) {
        // "96" passes; "96.5" fails to parse as a whole number, so ok is false and it is refused.
        const long long dpi = text.toLongLong(&ok);
        if (ok && dpi >= kLowestFontDpi && dpi <= kHighestFontDpi)
            return std::nullopt;
        return QStringLiteral("not a whole number of dots per inch from %1 to %2").arg(kLowestFontDpi).arg(kHighestFontDpi);
    }
    const double factor = text.toDouble(&ok);
    if (ok && std::isfinite(factor) && factor >= kLowestScaleFactor && factor <= kHighestScaleFactor)
        return std::nullopt;
    return QStringLiteral("not a scale from %1 to %2").arg(kLowestScaleFactor).arg(kHighestScaleFactor);
}

namespace {
// The value as one line of text: control characters show as '?'.
QString OneLine(const QByteArray& value)
{
    QString text = QString::fromLocal8Bit(value);
    for (QChar& c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char('?');
    return text;
}
} // namespace

QStringList DropInvalidScaleSettings()
{
    QStringList warnings;
    for (const char* variable : {kScaleFactor, kFontDpi}) {
        const QByteArray value = qgetenv(variable);
        if (const std::optional<QString> problem = ScaleSettingProblem(variable, value)) {
            // One arg() call fills all three places in a single pass, so a "%3" inside the value
            // is shown as it stands.
            warnings << QStringLiteral("tvl98: ignoring %1=\"%2\": %3; starting at scale 1")
                            .arg(QLatin1String(variable), OneLine(value), *problem);
            qunsetenv(variable);
        }
    }
    return warnings;
}
