// Linked into the print tests' build of the program (tvl98-quitwhileprinting): once the window
// is shown, a print job starts with a stand-in for the print system that holds its worker for
// TVL98_TEST_WORKER_MS milliseconds (-1: for ever), and the program quits at once, as when
// the user closes the window while a job waits. The program writes "worker ended" when the
// stand-in lets its worker go and "teardown" when its exit-time clean-up runs, so that the
// test sees which came first.
#include "scoring/printjob.h"
#include "shell/mdifrmwaps.h"
#include "shell/windowshown.h"

#include <QCoreApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <unistd.h>

namespace {
void Say(const char* line)
{
    (void)!::write(STDOUT_FILENO, line, std::char_traits<char>::length(line));
}

} // namespace

void WindowShown(MDIFrmWAPS& window)
{
    const int holdMs = qEnvironmentVariableIntValue("TVL98_TEST_WORKER_MS");
    std::atexit([] { Say("teardown\n"); });
    SetPrintSubmitter([holdMs](const QByteArray&, const QString&, int) {
        if (holdMs < 0)
            for (;;)
                std::this_thread::sleep_for(std::chrono::hours(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
        Say("worker ended\n");
        return true;
    });
    QTimer::singleShot(0, &window, [] {
        PrintJob::Start("%PDF-1.4\n", QStringLiteral("Your Results!"));
        QCoreApplication::quit();
    });
}
