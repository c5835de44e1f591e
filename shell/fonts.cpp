#include "shell/fonts.h"

#include <QFontDatabase>
#include <QSet>
#include <QStringList>

void InstallFontSubstitutions()
{
    const QStringList sans{"Liberation Sans", "DejaVu Sans", "Sans Serif"};
    for (const char* classic : {"MS Sans Serif", "Small Fonts", "System"})
        QFont::insertSubstitutions(classic, sans);
}

namespace {
QSet<QString> InstalledFamilies()
{
    QSet<QString> names;
    for (const QString& family : QFontDatabase::families())
        names.insert(family.section(QLatin1String(" ["), 0, 0).toCaseFolded());   // "Family [Foundry]"
    return names;
}
} // namespace

QString ClassicFace(const QString& classic)
{
    static const QSet<QString> installed = InstalledFamilies();
    for (const QString& candidate : QFont::substitutes(classic))
        if (installed.contains(candidate.toCaseFolded()))
            return candidate;
    return classic;
}

QFont ClassicFont(const QString& family, double pointSize, bool bold)
{
    QFont font(ClassicFace(family));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    // Every attribute counts as set: no attribute of the application's font (which a desktop's
    // platform theme sets after start-up, and may set again at any time) reaches a widget
    // drawn in this font, nor the widgets that inherit it.
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}
