// Linked into the start-up tests' build of the program (tvl98-reportstart): once the window
// is shown, the program writes its device pixel ratio and size on standard output, as
// "started ratio 1 size 553x374", then a line "look ..." of what its look is made of (its
// default font and the font of each control, its colours, style and style sheet), and ends.
// (Tooltips and message boxes keep the program's font too, but are not windows of the main
// window; the desktop check's year-message build looks at them.)
#include "shell/mdifrmwaps.h"
#include "shell/windowshown.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPalette>
#include <QStyle>
#include <QTimer>

#include <cstdio>

namespace {
QString Look(const QWidget& window)
{
    QStringList parts{QApplication::font().toString()};
    for (const QWidget* control : window.findChildren<QWidget*>())
        if (!control->objectName().isEmpty())
            parts << QStringLiteral("%1:%2").arg(control->objectName(), control->font().toString());
    const QPalette palette = QApplication::palette();
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Text, QPalette::Highlight})
        parts << palette.color(role).name();
    parts << QApplication::style()->name() << QStringLiteral("sheet=%1").arg(qApp->styleSheet().size());
    return parts.join(QLatin1Char(' '));
}

} // namespace

void WindowShown(MDIFrmWAPS& window)
{
    QTimer::singleShot(0, &window, [&window] {
        std::printf("started ratio %g size %dx%d\n", window.devicePixelRatioF(), window.width(), window.height());
        std::printf("look %s\n", qPrintable(Look(window)));
        std::fflush(stdout);
        QCoreApplication::quit();
    });
}
