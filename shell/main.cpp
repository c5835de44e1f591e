// Tarvello 98: a calculator for the Weighted Airman Promotion System.
#include "cli/commandline.h"
#include "scoring/printjob.h"
#include "desktop/displayfailure.h"
#include "shell/look.h"
#include "shell/mdifrmwaps.h"
#include "desktop/scalesettings.h"
#include "desktop/sessionbus.h"
#include "shell/windowshown.h"

#include <QApplication>
#include <fontconfig/fontconfig.h>
#include <malloc.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>

namespace {
constexpr int kPrintWorkersEndMs = 2000;
constexpr int kSessionBusProbeMs = 500;   // a local bus answers in about a millisecond
constexpr int kTeardownMs = 3000;         // the windows and the platform's connection taken down

// From here the program ends within the bound, with the status given: Qt 6.4's Wayland
// platform waits at its teardown for its event thread, which a compositor can leave waiting
// for ever; the window is gone by then, so the user would only see a program that does not end.
void EndWithin(int milliseconds, int status)
{
    std::thread([milliseconds, status] {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        std::fflush(nullptr);
        std::_Exit(status);
    }).detach();
}
} // namespace

int main(int argc, char* argv[])
{
    // The commands of the command line run before any application object exists, so they
    // need no display and load no platform plugin.
    if (IsCommandLine(argc, argv))
        return RunCommandLine(argc, argv);

    // First of all: a session or accessibility bus that would hold the window back is left
    // out. The bridge's first calls run on a worker of their own, awaited for at most
    // kSessionBusProbeMs; one that a bus still holds after that stays blocked, unused.
    const QString busWarning = LeaveOutSilentSessionBus(kSessionBusProbeMs);
    if (!busWarning.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(busWarning));
    // From here until the application object has its display, a display that does not answer
    // ends the program with one line; the X resources of the scale are read within that bound.
    std::optional<DisplayFailureReport> displayFailure(std::in_place, argc, argv);
    for (const QString& warning : DropInvalidScaleSettings(argc, argv))
        std::fprintf(stderr, "%s\n", qPrintable(warning));
    // One user-interface thread does nearly all the work. Beside it run Qt's own threads,
    // which wait on the display (QXcbEventQueue on X11) and on D-Bus (QDBusConnection, with
    // or without a bus), and, once the first window is painted, the raster engine's pool,
    // which splits large fills and ends after 30 s idle; and of the program's own, the font
    // worker below, during start-up, and a print job's worker while a sheet is submitted
    // (one at a time); during start-up, the bus calls' worker above and the display's
    // watchdog; at the end, the teardown's clock. Each waits or does short tasks that allocate little, so one malloc
    // arena serves them all and keeps the memory peak low.
    mallopt(M_ARENA_MAX, 1);
    // Reading the font configuration is the longest step before the first window; it
    // needs nothing of Qt, so it runs while the application object connects to the display.
    std::thread fontConfig([] { FcInit(); });
    QApplication app(argc, argv);
    displayFailure.reset();
    QApplication::setApplicationName("TVL98");
    QApplication::setOrganizationName("Tarvello 98");
    QApplication::setDesktopFileName("io.github.tarvello98.tvl98");
    ApplyClassicLook();

    MDIFrmWAPS main;
    main.Load();
    main.show();
#ifdef TVL_WINDOW_SHOWN
    WindowShown(main);
#endif
    const int result = QApplication::exec();
    fontConfig.join();
    // A print job may still be waiting for the server. Its worker is told to stop and given a
    // moment; one still inside the print system's library after that must not see the
    // libraries torn down under it, so the program then ends without tearing them down.
    if (!EndPrintWorkers(kPrintWorkersEndMs)) {
        std::fflush(nullptr);
        std::_Exit(result);
    }
    EndWithin(kTeardownMs, result);
    return result;
}
