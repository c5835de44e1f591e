// Linked into the print tests' build of the program (tvl98-quitwhileprinting): once the window
// is shown, a print job starts with a stand-in for the print system that holds its worker for
// TVL98_TEST_WORKER_MS milliseconds (-1: for ever), and the program quits at once, as when
// the user closes the window while a job waits. The program writes "worker ended" when the
// stand-in lets its worker go, "submitter gone" once what the worker held of the stand-in is
// freed (as long again after), and "teardown" when its exit-time clean-up runs, so that the
// test sees which came first.
#include "scoring/printjob.h"
#include "shell/mdifrmwaps.h"
#include "shell/windowshown.h"

#include <QCoreApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <unistd.h>

namespace {
void Say(const char* line)
{
    (void)!::write(STDOUT_FILENO, line, std::char_traits<char>::length(line));
}

void Hold(int milliseconds)
{
    if (milliseconds < 0)
        for (;;)
            std::this_thread::sleep_for(std::chrono::hours(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// Set by the worker as the last of the stand-in goes, read by the exit-time clean-up: the
// program must have waited for the one before it runs the other.
bool g_submitterGone = false;

// What the stand-in's submitter holds: it takes its time to go, as a print system's state may.
struct SubmitterState {
    int holdMs;
    ~SubmitterState()
    {
        Hold(holdMs);
        g_submitterGone = true;
        Say("submitter gone\n");
    }
};

} // namespace

void WindowShown(MDIFrmWAPS& window)
{
    const int holdMs = qEnvironmentVariableIntValue("TVL98_TEST_WORKER_MS");
    std::atexit([] { Say(g_submitterGone ? "teardown\n" : "teardown before the submitter was gone\n"); });
    const std::shared_ptr<SubmitterState> state(new SubmitterState{holdMs});
    SetPrintSubmitter([state](const QByteArray&, const QString&, int) {
        Hold(state->holdMs);
        Say("worker ended\n");
        return true;
    });
    QTimer::singleShot(0, &window, [] {
        PrintJob::Start("%PDF-1.4\n", QStringLiteral("Your Results!"));
        SetPrintSubmitter({});   // the worker's copy is the last one left
        QCoreApplication::quit();
    });
}
