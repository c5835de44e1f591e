#pragma once
// What the tests of the three factor frames share: the program started and past the
// welcome frame, the frame the user sees, toolbar clicks, choosing in drop-down lists and
// pointer moves that go through the window like a real pointer.
#include "framefixture.h"
#include "testsupport.h"

#include "shell/frame.h"
#include "shell/frames.h"
#include "shell/mdifrmwaps.h"
#include "shell/twips.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QWindow>

#include <memory>

// Chooses an entry of a drop-down list as the user does: a click opens the list, typing the
// entry finds it, Enter picks it. False when the entry is missing or did not take.
inline bool Choose(QComboBox* list, const QString& text)
{
    if (list->findText(text, Qt::MatchExactly) < 0)
        return false;
    QTest::mouseClick(list, Qt::LeftButton);
    QAbstractItemView* view = list->view();
    if (!QTest::qWaitFor([view] { return view->isVisible(); }))
        return false;
    view->keyboardSearch(QString());   // the pause since the last typing
    QTest::keyClicks(view, text);
    if (view->currentIndex().data().toString() != text)
        return false;
    QTest::keyClick(view, Qt::Key_Return);
    return QTest::qWaitFor([view] { return !view->isVisible(); }) && list->currentText() == text;
}

// Moves the pointer, with no button held, to a point of a widget through its window, so it
// reaches whatever control lies on top there.
inline void PointAt(QWidget* widget, QPoint pos = QPoint(-1, -1))
{
    if (pos == QPoint(-1, -1))
        pos = widget->rect().center();
    QWidget* top = widget->window();
    QTest::mouseMove(top->windowHandle(), widget->mapTo(top, pos));
}

// The release of a right press that opened a pop-up menu goes to the menu, which ignores a
// release that did not move; the menu stays open. The pointer then rests on the menu, as
// the window system reports it, so the pressed control no longer holds the pointer.
inline void ReleaseRightOnMenu(QWidget* popup, QPoint globalPos)
{
    const QPoint at = popup->mapFromGlobal(globalPos);
    QTest::mouseRelease(popup, Qt::RightButton, {}, at);
    QTest::mouseMove(popup->windowHandle(), at);
}

// A right click through the window: returns the pop-up menu it opened (closed again by then),
// or nullptr. When no menu opened, the release goes to the pressed control.
inline QWidget* RightClick(QWidget* widget, QPoint pos = QPoint(-1, -1))
{
    if (pos == QPoint(-1, -1))
        pos = widget->rect().center();
    RightPress(widget, pos);
    QWidget* popup = OpenPopup();
    if (popup) {
        ReleaseRightOnMenu(popup, widget->mapToGlobal(pos));
        if (OpenPopup() != popup)
            return nullptr;   // the release closed it
        CloseMenus();
    } else {
        QWidget* top = widget->window();
        QTest::mouseRelease(top->windowHandle(), Qt::RightButton, {}, widget->mapTo(top, pos));
    }
    return popup;
}

// The program past its welcome frame (see ProgramPastWelcome), with the moves of the
// factor frames' tests. A test class owns one, calls Start() from init() and Stop() from cleanup().
class FactorProgram : public ProgramPastWelcome {
public:
    // The user enlarges the main window, so every control of a frame is in full view.
    void Enlarge()
    {
        program->main()->resize(TwipsSize(12000, 9000));
        QCoreApplication::processEvents();
    }
    bool Showing(const char* name) const { return Shown() && Shown()->objectName() == QLatin1String(name); }
    // Goes forward with Next until the named frame is shown; nullptr when it never is.
    Frame* Reach(const char* name)
    {
        for (int i = 0; i < 5 && Shown() && !Showing(name); ++i)
            ClickButton(Shown(), "Next");
        return Showing(name) ? Shown() : nullptr;
    }
};
