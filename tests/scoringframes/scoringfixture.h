#pragma once
// What the tests of the cut-off and results frames share: the program started and past the
// welcome frame, the frame the user sees, clicks on toolbar buttons and list entries.
#include "testsupport.h"

#include "shell/frame.h"
#include "shell/frames.h"
#include "shell/mdifrmwaps.h"
#include "shell/twips.h"

#include <QAction>
#include <QListWidget>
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

// A left click on the entry at a position of a list, scrolled into view first.
inline void ClickEntry(QListWidget* list, int position)
{
    QListWidgetItem* item = list->item(position);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}
