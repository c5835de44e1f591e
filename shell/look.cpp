#include "shell/look.h"

#include "shell/fonts.h"

#include <QApplication>
#include <QHash>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>

namespace {
// Fusion, with its standard icons (the calendars' month arrows, the title bar buttons,
// the message box pictures) read from their image files once instead of at every use.
class ClassicStyle : public QProxyStyle {
public:
    ClassicStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override
    {
        if (option)
            return QProxyStyle::standardIcon(icon, option, widget);
        auto found = m_icons.constFind(icon);
        if (found == m_icons.constEnd())
            found = m_icons.insert(icon, QProxyStyle::standardIcon(icon, nullptr, widget));
        return *found;
    }

private:
    mutable QHash<int, QIcon> m_icons;
};
} // namespace

void ApplyClassicLook()
{
    InstallFontSubstitutions();
    QApplication::setFont(SansSerif(8.25));
    QApplication::setStyle(new ClassicStyle);

    const QColor face(0xc0, 0xc0, 0xc0);
    const QColor shadow(0x80, 0x80, 0x80);
    QPalette palette(face);
    palette.setColor(QPalette::Window, face);
    palette.setColor(QPalette::Button, face);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(0xe8, 0xe8, 0xe8));
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::Light, Qt::white);
    palette.setColor(QPalette::Midlight, QColor(0xdf, 0xdf, 0xdf));
    palette.setColor(QPalette::Mid, QColor(0xa0, 0xa0, 0xa0));
    palette.setColor(QPalette::Dark, shadow);   // the MDI workspace
    palette.setColor(QPalette::Shadow, QColor(0x40, 0x40, 0x40));
    palette.setColor(QPalette::Highlight, QColor(0x00, 0x00, 0x80));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(0xff, 0xff, 0xe1));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, shadow);
    QApplication::setPalette(palette);
}
