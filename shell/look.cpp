#include "shell/look.h"

#include "shell/fonts.h"
#include "shell/images.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPointer>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QToolTip>

namespace {
// A standard icon that reads its image files only when it is first drawn. The MDI child
// windows ask for their title bar icons when they are created; reading them there would
// load every image format plugin before the first window is on screen.
class DeferredStandardIcon : public QIconEngine {
public:
    DeferredStandardIcon(const QStyle* style, QStyle::StandardPixmap which) : m_style(style), m_which(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return Icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override { return Icon().availableSizes(mode, state); }
    QString iconName() override { return Icon().name(); }
    bool isNull() override { return Icon().isNull(); }
    QString key() const override { return QStringLiteral("DeferredStandardIcon"); }
    QIconEngine* clone() const override { return new DeferredStandardIcon(*this); }

private:
    const QIcon& Icon()
    {
        if (!m_loaded) {
            if (m_style)
                m_icon = m_style->standardIcon(m_which);
            m_loaded = true;
        }
        return m_icon;
    }

    QPointer<const QStyle> m_style;
    QStyle::StandardPixmap m_which;
    QIcon m_icon;
    bool m_loaded = false;
};

// Fusion, with its standard icons (the calendars' month arrows, the title bar buttons,
// the message box pictures) read from their image files once, at their first use.
class ClassicStyle : public QProxyStyle {
public:
    ClassicStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override
    {
        if (option)
            return QProxyStyle::standardIcon(icon, option, widget);
        auto found = m_icons.constFind(icon);
        if (found == m_icons.constEnd())
            found = m_icons.insert(icon, QIcon(new DeferredStandardIcon(baseStyle(), icon)));
        return *found;
    }

    // Drop-down lists open as a list below their box, at most ten rows high with a scroll
    // bar, as on the classic desktop: not as a menu of every entry laid over the box, which
    // for the 111 years fills the screen's height.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* data) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        // The arrow keys stop on a menu's disabled items too, as on the classic desktop: a
        // screen reader tells them as unavailable, and the user learns that they exist.
        if (hint == SH_Menu_AllowActiveAndDisabled)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }

private:
    mutable QHash<int, QIcon> m_icons;
};

} // namespace

void ApplyClassicLook()
{
    // The desktop's platform theme read its settings as the application object was made
    // (qt6ct reads them only in an application that takes the desktop's settings, and left
    // out, its dialog settings stay unset); the fonts, colours and style sheet it applies on
    // the event loop's first pass are the desktop's look, which from here on it leaves to the
    // program.
    QGuiApplication::setDesktopSettingsAware(false);
    InstallFontSubstitutions();
    QApplication::setFont(ProgramFont());
    QApplication::setStyle(new ClassicStyle);
    QApplication::setWindowIcon(ProgramIcon());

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
    QToolTip::setPalette(palette);
    // Tooltips and pop-up menus, windows of their own, take the program's font as well, not
    // the one a theme gives their class (set last: the style and palette give the classes
    // their theme fonts anew).
    QApplication::setFont(ProgramFont(), "QMenu");
    QToolTip::setFont(ProgramFont());
}
