#include "desktop/controlsmasked.h"

QString WithControlsMasked(const QByteArray& value)
{
    QString text = QString::fromLocal8Bit(value);
    for (QChar& c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char('?');
    return text;
}
