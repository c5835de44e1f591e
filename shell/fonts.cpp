#include "shell/fonts.h"

#include <QStringList>

void InstallFontSubstitutions()
{
    const QStringList sans{"Liberation Sans", "DejaVu Sans", "Sans Serif"};
    for (const char* classic : {"MS Sans Serif", "Small Fonts", "System"})
        QFont::insertSubstitutions(classic, sans);
}

QFont ClassicFont(const QString& family, double pointSize, bool bold)
{
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}
