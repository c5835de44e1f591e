// Linked into the desktop check's build of the program (tvl98-escapelist): once the window is
// shown, the program presses "&Ok" on the welcome frame, then opens the year list of the first
// frame a dozen times and each time has xdotool press Escape on the X server, as the user's
// keyboard does. It writes "closed" or "open" for each try: whether the list closed within a
// second. Then it ends.
#include "shell/mdifrmwaps.h"
#include "shell/windowshown.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {
constexpr int kTries = 12;
constexpr int kCloseMs = 1000;

// Runs events until `done` holds or the time is up; whether it held.
bool WaitFor(const std::function<bool()>& done, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

void TryEscape(MDIFrmWAPS& window)
{
    auto* ok = window.findChild<QPushButton*>("cmdOk");
    if (!WaitFor([ok] { return ok && ok->isVisible(); }, 20000))
        return QCoreApplication::exit(3);
    ok->click();
    QComboBox* year = nullptr;
    if (!WaitFor([&] { return (year = window.findChild<QComboBox*>("cboYear")) && year->isVisible(); }, 20000))
        return QCoreApplication::exit(3);
    for (int attempt = 0; attempt < kTries; ++attempt) {
        year->showPopup();
        QWidget* popup = year->view()->window();
        if (!WaitFor([popup] { return popup->isVisible(); }, 20000))
            return QCoreApplication::exit(3);
        QProcess::execute("xdotool", {"key", "Escape"});
        std::printf("%s\n", WaitFor([popup] { return !popup->isVisible(); }, kCloseMs) ? "closed" : "open");
        year->hidePopup();
        WaitFor([popup] { return !popup->isVisible(); }, 20000);
    }
    std::fflush(stdout);
    QCoreApplication::quit();
}

} // namespace

void WindowShown(MDIFrmWAPS& window)
{
    QTimer::singleShot(0, &window, [&window] { TryEscape(window); });
}
