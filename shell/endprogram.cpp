#include "shell/endprogram.h"

#include <QApplication>
#include <QWidget>

namespace {
std::function<void()>& Handler()
{
    static std::function<void()> handler;
    return handler;
}

void EndNow()
{
    // Every window goes at once; the event loop returns and main() ends the process.
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    QCoreApplication::exit(0);
}
} // namespace

void EndProgram()
{
    if (Handler())
        Handler()();
    else
        EndNow();
}

std::function<void()> SetEndProgramHandler(std::function<void()> handler)
{
    std::function<void()> previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}
