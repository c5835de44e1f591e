// Linked into the start-up tests' build of the program (tvl98-reportstart): once the window
// is shown, the program writes its device pixel ratio and size on standard output, as
// "started ratio 1 size 553x374", and ends.
#include "shell/mdifrmwaps.h"
#include "shell/windowshown.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

namespace {
void ReportStart(MDIFrmWAPS& window)
{
    QTimer::singleShot(0, &window, [&window] {
        std::printf("started ratio %g size %dx%d\n", window.devicePixelRatioF(), window.width(), window.height());
        std::fflush(stdout);
        QCoreApplication::quit();
    });
}

[[maybe_unused]] const bool kReporting = (g_windowShown = ReportStart, true);
} // namespace
