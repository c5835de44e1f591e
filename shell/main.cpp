// Tarvello 98: a calculator for the Weighted Airman Promotion System.
#include "shell/look.h"
#include "shell/mdifrmwaps.h"

#include <QApplication>
#include <fontconfig/fontconfig.h>
#include <malloc.h>
#include <thread>

int main(int argc, char* argv[])
{
    // One user-interface thread does all the work, and the one worker below lives only
    // during start-up, so one malloc arena serves them all and keeps the memory peak low.
    mallopt(M_ARENA_MAX, 1);
    // Reading the font configuration is the longest step before the first window; it
    // needs nothing of Qt, so it runs while the application object connects to the display.
    std::thread fontConfig([] { FcInit(); });
    QApplication app(argc, argv);
    QApplication::setApplicationName("TVL98");
    QApplication::setOrganizationName("Tarvello 98");
    QApplication::setDesktopFileName("io.github.tarvello98.tvl98");
    ApplyClassicLook();

    MDIFrmWAPS main;
    main.Load();
    main.show();
    const int result = QApplication::exec();
    fontConfig.join();
    return result;
}
