#pragma once
// What the widget tests of the frames share: the toolbar buttons and menu items of a frame,
// clicks on them, and the one frame the user sees.
#include "testsupport.h"

#include "shell/frame.h"
#include "shell/mdifrmwaps.h"

#include <memory>

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QToolBar>

inline QAction* ToolbarButton(Frame* frame, const QString& key)
{
    for (QAction* action : frame->toolbar()->actions())
        if (action->data().toString() == key)
            return action;
    return nullptr;
}

inline QAction* MenuItem(Frame* frame, const char* name) { return frame->controlMenu()->findChild<QAction*>(name); }

inline void ClickButton(Frame* frame, const QString& key)
{
    QTest::mouseClick(frame->toolbar()->widgetForAction(ToolbarButton(frame, key)), Qt::LeftButton);
}

// The one frame the user sees, or nullptr when none or more than one is visible.
inline Frame* ShownFrame(QWidget* main)
{
    Frame* shown = nullptr;
    for (Frame* frame : main->findChildren<Frame*>()) {
        if (frame->isVisible()) {
            if (shown)
                return nullptr;
            shown = frame;
        }
    }
    return shown;
}

// The program past its welcome frame, with a guard against stray modal windows. A test
// class derives from it (beside QObject), calls QVERIFY(Start()) from init() and
// QVERIFY(Stop()) from cleanup().
struct ProgramPastWelcome : ProgramAtStart {
    // False when no frame came up after "&Ok".
    bool Start()
    {
        ProgramAtStart::Start();
        program->PressOk();
        return QTest::qWaitFor([this] { return Shown() != nullptr; });
    }
    Frame* Shown() const { return ShownFrame(program->main()); }
};
