// Takes the README's screenshots: starts the program as a user does, fills in every frame
// with the controls a user would use, and grabs the main window from the screen, window
// manager's frame included.
#include "testsupport.h"

#include "shell/frames.h"
#include "shell/frmabout.h"
#include "shell/frmtvlinfo.h"
#include "shell/mdifrmwaps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolBar>

namespace {
// Folder that Save() writes into. main() sets it before the first shot, from the first argument or
// else docs/screenshots, and creates it.
QString g_dir;

// Gives repaints and window system replies time to arrive: ten rounds of at least 30 ms, so
// roughly 300 ms a call.
void Settle()
{
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(30);
    }
}

// Saves the window as the user sees it, with the window manager's frame around it.
void Save(QWidget* window, const char* name)
{
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window, 3000))
        qWarning("%s not active", qPrintable(window->objectName()));
    Settle();
    // Until the window manager has added its frame, both rectangles are equal, and a grab taken
    // then would miss the title bar. A timeout only warns, so the tour still runs without a window
    // manager.
    if (!QTest::qWaitFor([window] { return window->frameGeometry() != window->geometry(); }, 3000))
        qWarning("no window manager frame around %s", qPrintable(window->objectName()));
    Settle();
    const QRect outer = window->frameGeometry();
    // Window id 0 grabs from the screen itself, so whatever overlaps the rectangle is captured
    // too; that is why the window is activated first.
    QPixmap shot = window->screen()->grabWindow(0, outer.x(), outer.y(), outer.width(), outer.height());
    // Where the platform refuses screen grabs the pixmap comes back null. The widget then renders
    // itself, which leaves out the frame.
    if (shot.isNull() || shot.width() < 10)
        shot = window->grab();
    const QString path = QDir(g_dir).filePath(QString::fromLatin1(name) + ".png");
    if (!shot.save(path))
        qWarning("could not save %s", qPrintable(path));
    else
        qInfo("saved %s (%dx%d)", qPrintable(path), shot.width(), shot.height());
}

// Returns null after a warning, so callers must test the result; a missing control then costs one
// step and not the whole run.
template <class T> T* Find(QWidget* root, const QString& name)
{
    T* found = root->findChild<T*>(name);
    if (!found)
        qWarning("no control %s", qPrintable(name));
    return found;
}

// Matches on the action's data, not its visible text. Without a match nothing is triggered.
void Next(Frame* frame)
{
    for (QAction* action : frame->toolbar()->actions())
        if (action->data().toString() == "Next")
            action->trigger();
}

// The text must match an entry exactly; otherwise findText() gives -1, which clears the selection.
void Choose(QWidget* frame, const QString& combo, const QString& text)
{
    if (auto* box = Find<QComboBox>(frame, combo))
        box->setCurrentIndex(box->findText(text));
}

void Pick(QWidget* frame, const QString& calendar, QDate date)
{
    if (auto* cal = Find<QCalendarWidget>(frame, calendar))
        cal->setSelectedDate(date);
}

void ClickMedal(QWidget* frame, int index)
{
    if (auto* medal = Find<QWidget>(frame, QString("imgMedal(%1)").arg(index)))
        QTest::mouseClick(medal, Qt::LeftButton, {}, medal->rect().center());
}
} // namespace

int main(int argc, char* argv[])
{
    // Must exist before any widget or font is touched, hence before InitTestEnvironment().
    QApplication app(argc, argv);
    InitTestEnvironment();
    g_dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(g_dir);

    RunningProgram program;
    MDIFrmWAPS* main = program.main();
    Save(main, "welcome");
    program.PressOk();

    Frame* tigtis = Frames::Get(FrameId::TIGTIS);
    Choose(tigtis, "cboRank", "TSgt");
    Choose(tigtis, "cboYear", "1997");
    Pick(tigtis, "calTIG", QDate(1995, 3, 20));
    Pick(tigtis, "calTIS", QDate(1990, 3, 15));
    Save(main, "tigtis");
    Next(tigtis);

    Frame* epr = Frames::Get(FrameId::EPR);
    const QStringList ratings{"5", "5", "4", "5", "5"};
    // Fills cboEPR(0) to cboEPR(4); the 4 lands in cboEPR(2).
    for (int i = 0; i < ratings.size(); ++i)
        Choose(epr, QString("cboEPR(%1)").arg(i), ratings[i]);
    Save(main, "epr");
    Next(epr);

    Frame* decorations = Frames::Get(FrameId::Decorations);
    ClickMedal(decorations, 12);
    ClickMedal(decorations, 16);
    if (auto* medal = Find<QWidget>(decorations, "imgMedal(7)"))
        QTest::mouseMove(medal, medal->rect().center());
    Save(main, "decorations");
    Next(decorations);

    Frame* afsc = Frames::Get(FrameId::AFSC);
    if (auto* list = Find<QListWidget>(afsc, "lstAFSC")) {
        QListWidgetItem* item = list->item(2);
        // Scroll first: visualItemRect() depends on the scroll position and is in viewport
        // coordinates, which is why the click goes to the viewport.
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }
    Save(main, "afsc");
    Next(afsc);

    Save(main, "results");
    Frames::ShowInfo();
    // The info window is grabbed in its own right, so it has to be shown first.
    Save(Frames::TVLInfo(), "info");
    Frames::TVLInfo()->hide();
    return 0;
}
