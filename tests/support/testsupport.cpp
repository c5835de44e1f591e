/*
 * Runs the real main window inside a widget test and watches for modal windows the test did not
 * announce. ProgramAtStart::Start builds a ModalGuard and then a RunningProgram; Stop destroys the
 * program before it asks the guard for its verdict. While events are processed, the guard's timer
 * closes unexpected modal windows and keeps their titles. The press helpers and CloseMenus act on
 * the same live windows.
 */
#include "testsupport.h"

#include "shell/endprogram.h"
#include "shell/look.h"
#include "shell/frmabout.h"
#include "shell/mdifrmwaps.h"

#include <QApplication>
#include <QDialog>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {
QtMessageHandler g_previousHandler = nullptr;

// The offscreen platform reports what it cannot do (raise, grab the keyboard, ...); that
// is noise in every widget test.
void FilterPlatformNoise(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}
} // namespace

// Call this once per process: a second call would store the filter as its own previous handler,
// and it would then call itself without end.
void InitTestEnvironment()
{
    g_previousHandler = qInstallMessageHandler(FilterPlatformNoise);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ApplyClassicLook();
}

RunningProgram::RunningProgram()
{
    SetEndProgramHandler([this] { ++m_exits; });
    m_main = std::make_unique<MDIFrmWAPS>();
    m_main->Load();
    m_main->show();
    m_main->activateWindow();
    if (!QTest::qWaitForWindowActive(m_main.get()))
        qWarning("main window not active");
}

RunningProgram::~RunningProgram()
{
    CloseMenus();
    m_main.reset();
    // Cleared after the window is gone, so a request to end made during its destruction still
    // reaches m_exits; the handler must not outlive this object.
    SetEndProgramHandler({});
}

void RunningProgram::PressOk()
{
    auto* ok = m_main->about()->findChild<QPushButton*>("cmdOk");
    QTest::mouseClick(ok, Qt::LeftButton);
}

void ProgramAtStart::Start()
{
    // The guard comes first so that its timer can close a modal dialog run while the program
    // loads, which would otherwise block the test.
    guard = std::make_unique<ModalGuard>();
    program = std::make_unique<RunningProgram>();
}

bool ProgramAtStart::Stop()
{
    program.reset();
    return guard->Check();
}

struct ModalGuard::State {
    QTimer timer;
    QStringList expected;
    QList<QPointer<QWidget>> accepted;   // expected windows already seen, while they stay open
    QStringList strays;
};

ModalGuard::ModalGuard() : m_state(std::make_unique<State>())
{
    m_state->timer.setInterval(20);
    QObject::connect(&m_state->timer, &QTimer::timeout, [s = m_state.get()] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        // Its title left the expected list when it was first seen, so without this test the next
        // tick, 20 ms later, would close it as a stray.
        if (s->accepted.contains(modal))
            return;
        const QString title = modal->windowTitle();
        if (s->expected.removeOne(title)) {
            s->accepted << modal;
            return;
        }
        s->strays << title;
        modal->close();
    });
    m_state->timer.start();
}

// Defined here, where State is a complete type, as its unique_ptr needs that to delete it.
ModalGuard::~ModalGuard() = default;

void ModalGuard::Expect(const QString& title) { m_state->expected << title; }

bool ModalGuard::Check()
{
    // A window may have opened since the last tick, so Check looks once more itself.
    QCoreApplication::processEvents();
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible() && !m_state->accepted.contains(modal)) {
        m_state->strays << modal->windowTitle();
        modal->close();
    }
    const bool clean = m_state->strays.isEmpty();
    if (!clean)
        qWarning("stray modal window(s): %s", qPrintable(m_state->strays.join(", ")));
    m_state->strays.clear();
    // Expected titles that never appeared are dropped without failing Check.
    m_state->expected.clear();
    m_state->accepted.clear();
    return clean;
}

QStringList ModalGuard::strays() const { return m_state->strays; }

namespace {
void PressThroughWindow(QWidget* widget, Qt::MouseButton button, QPoint pos)
{
    if (pos == QPoint(-1, -1))
        pos = widget->rect().center();
    QWidget* top = widget->window();
    QWindow* handle = top->windowHandle();
    const QPoint inWindow = widget->mapTo(top, pos);
    // Sent to the native window, so Qt picks the receiving widget itself; the window must have
    // been shown to have a handle.
    QTest::mousePress(handle, button, {}, inWindow);
    if (button != Qt::RightButton)   // a right press may open a pop-up; the test releases it if it wants
        QTest::mouseRelease(handle, button, {}, inWindow);
}
} // namespace

void RightPress(QWidget* widget, QPoint pos) { PressThroughWindow(widget, Qt::RightButton, pos); }
void LeftPress(QWidget* widget, QPoint pos) { PressThroughWindow(widget, Qt::LeftButton, pos); }

QWidget* OpenPopup()
{
    QWidget* popup = QApplication::activePopupWidget();
    return qobject_cast<QMenu*>(popup) ? popup : nullptr;
}

void CloseMenus()
{
    bool closed = false;
    while (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        closed = true;
    }
    // The offscreen platform does not hand the activation back when a pop-up closes.
    if (!closed)
        return;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<MDIFrmWAPS*>(window) && window->isVisible()) {
            window->activateWindow();
            if (!QTest::qWaitForWindowActive(window))
                qWarning("main window not active again");
        }
    }
}
