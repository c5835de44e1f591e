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
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>

namespace {
constexpr int kPrintWorkersEndMs = 2000;
constexpr int kSessionBusProbeMs = 500;   // a local bus answers in about a millisecond
} // namespace

void (*g_windowShown)(MDIFrmWAPS& window) = nullptr;

int main(int argc, char* argv[])
{
    // The commands of the command line run before any application object exists, so they
    // need no display and load no platform plugin.
    if (IsCommandLine(argc, argv))
        return RunCommandLine(argc, argv);

    // First of all, while no other thread runs: a session bus that would hold the window
    // back for ever is left out.
    const QString busWarning = LeaveOutSilentSessionBus(kSessionBusProbeMs);
    if (!busWarning.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(busWarning));
    for (const QString& warning : DropInvalidScaleSettings())
        std::fprintf(stderr, "%s\n", qPrintable(warning));
    // One user-interface thread does nearly all the work. Beside it run only the font
    // worker below, during start-up, and a print job's worker while a sheet is submitted
    // (one at a time), each doing one short task; so one malloc arena serves them all and
    // keeps the memory peak low.
    mallopt(M_ARENA_MAX, 1);
    // Reading the font configuration is the longest step before the first window; it
    // needs nothing of Qt, so it runs while the application object connects to the display.
    std::thread fontConfig([] { FcInit(); });
    std::optional<DisplayFailureReport> displayFailure(std::in_place, argc, argv);
    QApplication app(argc, argv);
    displayFailure.reset();
    QApplication::setApplicationName("TVL98");
    QApplication::setOrganizationName("Tarvello 98");
    QApplication::setDesktopFileName("io.github.tarvello98.tvl98");
    ApplyClassicLook();

    MDIFrmWAPS main;
    main.Load();
    main.show();
    if (g_windowShown)
        g_windowShown(main);
    const int result = QApplication::exec();
    fontConfig.join();
    // A print job may still be waiting for the server. Its worker is told to stop and given a
    // moment; one still inside the print system's library after that must not see the
    // libraries torn down under it, so the program then ends without tearing them down.
    if (!EndPrintWorkers(kPrintWorkersEndMs)) {
        std::fflush(nullptr);
        std::_Exit(result);
    }
    return result;
}
