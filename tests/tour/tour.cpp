// Takes the README's screenshots: starts the program as a user does, fills in every frame
// with the controls a user would use, and grabs the main window from the screen, window
// manager's frame included.
//   tvl98-tour [folder]             saves them there (docs/screenshots)
//   tvl98-tour --compare <folder>   compares them with those kept there, and fails where the
//                                   look and the kept pictures part
#include "shotcompare.h"
#include "testsupport.h"

#include "shell/frames.h"
#include "shell/frmabout.h"
#include "shell/frmtvlinfo.h"
#include "shell/mdifrmwaps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolBar>

namespace {
QString g_dir;
bool g_compare = false;
QStringList g_taken;
QStringList g_failures;

// The day the status bar's date panel shows in every picture, so that they do not differ
// from one day to the next.
const QDate kShotDate(1997, 5, 15);

// Gives repaints and window system replies time to arrive: ten rounds of at least 30 ms, so
// roughly 300 ms a call.
void Settle()
{
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(30);
    }
}

QPixmap GrabFramed(QWidget* window)
{
    const QRect outer = window->frameGeometry();
    QPixmap shot = window->screen()->grabWindow(0, outer.x(), outer.y(), outer.width(), outer.height());
    if (shot.isNull() || shot.width() < 10)
        shot = window->grab();
    return shot;
}

// The window as the user sees it, with the window manager's frame around it, once the X
// server's picture of it has stopped changing (the window manager draws its frame in its
// own time): two grabs in a row alike, or the last one after five seconds.
QImage SteadyShot(QWidget* window)
{
    QImage last = GrabFramed(window).toImage();
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        Settle();
        const QImage next = GrabFramed(window).toImage();
        if (next == last)
            return next;
        last = next;
    }
    qWarning("%s kept changing for 5 s", qPrintable(window->objectName()));
    return last;
}

// Saves the window's picture, or compares it with the one kept.
void Save(QWidget* window, const char* name)
{
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window, 3000))
        qWarning("%s not active", qPrintable(window->objectName()));
    Settle();
    if (!QTest::qWaitFor([window] { return window->frameGeometry() != window->geometry(); }, 3000))
        qWarning("no window manager frame around %s", qPrintable(window->objectName()));
    const QImage shot = SteadyShot(window);
    const QString file = QString::fromLatin1(name) + ".png";
    const QString path = QDir(g_dir).filePath(file);
    g_taken << file;
    if (g_compare) {
        const QString difference = ShotDifference(shot, QImage(path));
        if (difference.isEmpty()) {
            qInfo("%s is current", qPrintable(path));
            return;
        }
        g_failures << path + ": " + difference;
        const QString now = QDir::current().filePath("now-" + file);   // the check's build folder
        if (shot.save(now))
            g_failures.last() += " (the program's look now: " + now + ")";
    } else if (!shot.save(path)) {
        g_failures << "could not save " + path;
    } else {
        qInfo("saved %s (%dx%d)", qPrintable(path), shot.width(), shot.height());
    }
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
    // The pictures are those of the screen the desktop check starts, whatever the caller's
    // scale settings.
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_ENABLE_HIGHDPI_SCALING"})
        qunsetenv(name);
    QApplication app(argc, argv);
    InitTestEnvironment();
    QApplication::setCursorFlashTime(0);   // a caret that does not blink is drawn in every picture
    QStringList arguments = app.arguments().mid(1);
    g_compare = arguments.value(0) == "--compare";
    if (g_compare)
        arguments.removeFirst();
    g_dir = arguments.value(0, QStringLiteral("docs/screenshots"));
    if (!g_compare)
        QDir().mkpath(g_dir);

    RunningProgram program;
    MDIFrmWAPS* main = program.main();
    main->panel(1)->setText(QLocale().toString(kShotDate, QLocale::ShortFormat));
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
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }
    Save(main, "afsc");
    Next(afsc);

    Save(main, "results");
    Frames::ShowInfo();
    Save(Frames::TVLInfo(), "info");
    Frames::TVLInfo()->hide();

    if (g_compare)
        for (const QString& kept : QDir(g_dir).entryList({"*.png"}, QDir::Files))
            if (!g_taken.contains(kept))
                g_failures << QDir(g_dir).filePath(kept) + ": the tour takes no such picture";
    for (const QString& failure : g_failures)
        qCritical("%s", qPrintable(failure));
    if (g_compare && !g_failures.isEmpty())
        qCritical("The screenshots are not the program's look: take them again with scripts/screenshots.sh");
    return g_failures.isEmpty() ? 0 : 1;
}
