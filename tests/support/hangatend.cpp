// Linked into the start-up tests' build of the program (tvl98-hangatend): once the window is
// shown, the program quits, and its application object's teardown then waits for ever, as Qt's
// Wayland platform may wait for its event thread. The program must end all the same.
#include "shell/mdifrmwaps.h"
#include "shell/windowshown.h"

#include <QCoreApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <thread>

void WindowShown(MDIFrmWAPS& window)
{
    qAddPostRoutine([] {
        std::printf("teardown waits\n");
        std::fflush(stdout);
        for (;;)
            std::this_thread::sleep_for(std::chrono::hours(1));
    });
    QTimer::singleShot(0, &window, [] { QCoreApplication::quit(); });
}
