#pragma once
// What the quality tests share: the frames the user sees, toolbar buttons by key, the ten
// result texts, and letting the program catch up after an action.
#include "testsupport.h"

#include "scoring/frmresults.h"
#include "shell/frame.h"
#include "shell/mdifrmwaps.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>

// The frames whose windows are shown. The welcome frame is no Frame and is not counted.
inline QList<Frame*> ShownFrames(MDIFrmWAPS* main)
{
    QList<Frame*> shown;
    // The frames' windows live in the client area's viewport.
    for (QMdiSubWindow* window : main->mdiArea()->viewport()->findChildren<QMdiSubWindow*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (auto* frame = qobject_cast<Frame*>(window->widget()); frame && frame->isVisible())
            shown << frame;
    }
    return shown;
}

// The one frame shown, or nullptr when none or several are.
inline Frame* TheShownFrame(MDIFrmWAPS* main)
{
    const QList<Frame*> shown = ShownFrames(main);
    return shown.size() == 1 ? shown.first() : nullptr;
}

inline QAction* ToolbarAction(Frame* frame, const QString& key)
{
    for (QAction* action : frame->toolbar()->actions())
        if (action->data().toString() == key)
            return action;
    return nullptr;
}

// The results in their reading order: year, rank, AFSC, EPR, medal, total, TIG, TIS, PFE, SKT.
inline QStringList ResultsShown(const FrmResults* results)
{
    return {results->lblCycleYear()->text(), results->lblRank()->text(), results->lblAFSC()->text(),
            results->lblEPR()->text(),       results->lblMedal()->text(), results->lblTotal()->text(),
            results->lblTIG()->text(),       results->lblTIS()->text(),   results->lblPFE()->text(),
            results->lblSKT()->text()};
}

// Lets the program catch up: posted events, then the windows it let go of.
inline void Settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
