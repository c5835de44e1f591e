#pragma once
// What the widget tests share: a pinned locale and fonts, the program started as a user
// starts it, a guard that fails on a stray modal window, and right-button presses that go
// through the window system like a real one.
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

class QWidget;
class MDIFrmWAPS;

// Pins en_US and the program's fonts. Call once, from initTestCase().
void InitTestEnvironment();

// The program as the user sees it right after start-up, with Exit routed to a counter.
class RunningProgram {
public:
    RunningProgram();
    ~RunningProgram();
    MDIFrmWAPS* main() const { return m_main.get(); }
    int exits() const { return m_exits; }
    void PressOk();   // "&Ok" on the welcome frame

private:
    std::unique_ptr<MDIFrmWAPS> m_main;
    int m_exits = 0;
};

// Watches for modal windows that nobody expected; Check() fails the test when one came up
// (and closes it so the run goes on).
class ModalGuard {
public:
    ModalGuard();
    ~ModalGuard();
    void Expect(const QString& title);   // the next modal window with this title is expected
    bool Check();                        // QVERIFY(guard.Check()) in cleanup()
    QStringList strays() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// The program as it starts, on its welcome frame, with a guard against stray modal windows.
// A test class derives from it (beside QObject), calls Start() from init() and
// QVERIFY(Stop()) from cleanup().
struct ProgramAtStart {
    std::unique_ptr<ModalGuard> guard;
    std::unique_ptr<RunningProgram> program;

    void Start();
    bool Stop();   // false when a stray modal window came up
};

// Mouse presses delivered through the widget's window handle.
void RightPress(QWidget* widget, QPoint pos = QPoint(-1, -1));
void LeftPress(QWidget* widget, QPoint pos = QPoint(-1, -1));
// The top-level pop-up menu currently shown, if any.
QWidget* OpenPopup();
void CloseMenus();
