// The chrome shared by the five frames: toolbar, pop-up menu, centring, navigation, the
// information dialog.
#include "framefixture.h"
#include "testsupport.h"

#include "shell/frames.h"
#include "shell/frmtvlinfo.h"
#include "shell/mdifrmwaps.h"
#include "shell/twips.h"

#include <QAccessible>
#include <QAction>
#include <QChildEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolBar>
#include <QToolButton>

namespace {
// The object names of the frames, in the order Next visits them. navigationOrder checks both
// directions against this list, and the loops over it call Reach for each name in turn. Reach can
// only go forward, so an entry out of order would leave a loop standing on another frame.
const QStringList kFrames{"frmTIGTIS", "frmEPR", "frmDecorations", "frmAFSC", "frmResults"};

// Finds a toolbar action by the key kept in its data, matched exactly and with regard to case.
// Returns null when no action carries the key; callers use the result unchecked, so they pass keys
// the toolbar has.
QAction* Button(Frame* frame, const QString& key)
{
    for (QAction* action : frame->toolbar()->actions())
        if (action->data().toString() == key)
            return action;
    return nullptr;
}
// Looks the action up by object name below the pop-up menu, which works whether or not the menu is
// open. Null when there is none.
QAction* Item(Frame* frame, const char* name) { return frame->controlMenu()->findChild<QAction*>(name); }
} // namespace

// Drives the running program through its shown frame: Click and Item act as the user would,
// Shown() is then read again because a click may have changed the frame, and Reach chains such
// clicks. Since init and cleanup run around each test and each data row, a test can count on
// starting at the first frame with no exits counted. Tests that reach the results frame pass
// through the four frames before it.
class TestFrameChrome : public QObject, ProgramPastWelcome {
    Q_OBJECT

    void Click(Frame* frame, const QString& key)
    {
        // The click goes to the widget the toolbar made for the action, not to the action itself,
        // so the way from mouse to button is tested too. On a disabled button it has no effect.
        QWidget* button = frame->toolbar()->widgetForAction(Button(frame, key));
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Goes forward with Next until the named frame is shown.
    Frame* Reach(const QString& name)
    {
        // Shown() is asked anew on each turn because every click may replace the frame. From
        // frmTIGTIS to frmAFSC takes three clicks, and a name already in sight takes none. The
        // limit of five ends the loop for a name that is unknown or lies behind the current frame.
        for (int i = 0; i < 5 && Shown()->objectName() != name; ++i)
            Click(Shown(), "Next");
        // This is the frame in sight, whether or not it is the one asked for; a caller that must
        // be sure compares the name, as chromeOfEachFrame does.
        return Shown();
    }

private slots:
    void initTestCase() { InitTestEnvironment(); }
    void init()
    {
        QVERIFY(Start());
    }
    void cleanup()
    {
        // A failed check returns from its test at once, so a pop-up or the modal information
        // dialog may still be open here. Both are put away before the program is stopped.
        CloseMenus();
        if (Frames::Exists(FrameId::TIGTIS) && Frames::TVLInfo()->isVisible())
            Frames::TVLInfo()->hide();
        QVERIFY(Stop());
    }

    void navigationOrder()
    {
        // The starting frame is noted first, so four steps give five names.
        QStringList forward{Shown()->objectName()};
        for (int i = 0; i < 4; ++i) {
            Click(Shown(), "Next");
            QVERIFY(Shown());
            forward << Shown()->objectName();
        }
        QCOMPARE(forward, kFrames);
        QStringList back{Shown()->objectName()};
        for (int i = 0; i < 4; ++i) {
            QVERIFY(Item(Shown(), "mnuPrevious"));
            // The way back goes through the menu item, where the way forward used the toolbar, so
            // both routes are covered.
            Item(Shown(), "mnuPrevious")->trigger();
            QVERIFY(Shown());
            back << Shown()->objectName();
        }
        // The names were gathered from the last frame to the first; reversed, they must equal the
        // same list.
        std::reverse(back.begin(), back.end());
        QCOMPARE(back, kFrames);
        // A hidden frame passes whatever its state, so this demands the maximised state only of a
        // frame in sight.
        for (const QString& name : kFrames)
            QVERIFY2(program->main()->findChild<Frame*>(name)->subWindow()->isMaximized() ||
                         !program->main()->findChild<Frame*>(name)->isVisible(),
                     qPrintable(name));
    }

    // One row per frame, in the order of Next. The captions, tips and menu texts are compared
    // character by character, down to the spelling of the first row's infoTip and the space that
    // ends the last row's infoItem, so a change of text in the program must be made here as well.
    void chromeOfEachFrame_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("previous");
        QTest::addColumn<bool>("next");
        QTest::addColumn<bool>("print");
        QTest::addColumn<QString>("exitTip");
        QTest::addColumn<QString>("infoTip");
        QTest::addColumn<QString>("infoItem");
        QTest::newRow("frmTIGTIS") << "frmTIGTIS" << "Time in Grade & Time in Service" << false << true << false
                                   << "Exit Program" << "Infromation on TVL98" << "&Information";
        QTest::newRow("frmEPR") << "frmEPR" << "Evaluation Performance Report Points" << true << true << false
                                << "Exit TVL98" << "Info on TVL98" << "&Information";
        QTest::newRow("frmDecorations") << "frmDecorations" << "Decorations" << true << true << false << "Exit TVL98"
                                        << "Information on TVL98" << "&Information";
        QTest::newRow("frmAFSC") << "frmAFSC" << "AFSC Testing In:" << true << true << false << "Exit TVL98"
                                 << "Information on TVL98" << "&Information";
        QTest::newRow("frmResults") << "frmResults" << "Your Results!" << true << false << true << "Exit TVL98"
                                    << "Information on TVL98" << "&Information ";
    }
    void chromeOfEachFrame()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(bool, previous);
        QFETCH(bool, next);
        QFETCH(bool, print);
        QFETCH(QString, exitTip);
        QFETCH(QString, infoTip);
        QFETCH(QString, infoItem);
        // Each row starts from the first frame again, so frmResults is four clicks away.
        Frame* frame = Reach(name);
        QCOMPARE(frame->objectName(), name);
        QCOMPARE(frame->subWindow()->windowTitle(), caption);
        QVERIFY(!(frame->subWindow()->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(frame->subWindow()->systemMenu() == nullptr);

        // Maximised as a classic child window: the frame fills the client area with no
        // caption or border of its own, and its caption is in the main window's title.
        QWidget* viewport = program->main()->mdiArea()->viewport();
        QCOMPARE(frame->subWindow()->geometry(), viewport->rect());
        // The frame's own corner and size are mapped into the viewport. Equality with the
        // viewport's rectangle shows that the child window leaves no margin around the frame,
        // which the window's geometry alone would not show.
        QCOMPARE(QRect(frame->mapTo(viewport, QPoint(0, 0)), frame->size()), viewport->rect());
        QCOMPARE(frame->toolbar()->mapTo(viewport, QPoint(0, 0)), QPoint(0, 0));
        const QString title = "Tarvello 98 - [" + caption + "]";
        QCOMPARE(program->main()->windowTitle(), title);
        QCOMPARE(QAccessible::queryAccessibleInterface(program->main())->text(QAccessible::Name), title);

        // Toolbar1: separator, Previous, Next, separator, Exit, Print, separator, Info.
        const QList<QAction*> actions = frame->toolbar()->actions();
        QCOMPARE(actions.size(), 8);
        QStringList keys;
        // Separators are written as a bar, so the grouping of the buttons is checked together with
        // their order.
        for (QAction* action : actions)
            keys << (action->isSeparator() ? QString("|") : action->data().toString());
        QCOMPARE(keys, (QStringList{"|", "Previous", "Next", "|", "Exit", "Print", "|", "Info"}));
        QCOMPARE(Button(frame, "Previous")->toolTip(), QString("Previous Frame"));
        QCOMPARE(Button(frame, "Next")->toolTip(), QString("Next Frame"));
        QCOMPARE(Button(frame, "Exit")->toolTip(), exitTip);
        QCOMPARE(Button(frame, "Print")->toolTip(), QString("Print Results"));
        QCOMPARE(Button(frame, "Info")->toolTip(), infoTip);
        for (const QString key : {"Previous", "Next", "Exit", "Print", "Info"}) {
            auto* button = qobject_cast<QToolButton*>(frame->toolbar()->widgetForAction(Button(frame, key)));
            QCOMPARE(button->accessibleName(), key);
            QVERIFY(!button->icon().isNull());
            // A button may hold a text as long as its style shows the icon alone.
            QVERIFY(button->text().isEmpty() || button->toolButtonStyle() == Qt::ToolButtonIconOnly);
        }
        QCOMPARE(frame->toolbar()->height(), Px(390));

        // The enabled states, the same on the toolbar and in the menu.
        QCOMPARE(Button(frame, "Previous")->isEnabled(), previous);
        QCOMPARE(Item(frame, "mnuPrevious")->isEnabled(), previous);
        QCOMPARE(Button(frame, "Next")->isEnabled(), next);
        QCOMPARE(Item(frame, "mnuNext")->isEnabled(), next);
        QCOMPARE(Button(frame, "Print")->isEnabled(), print);
        QCOMPARE(Item(frame, "mnuPrint")->isEnabled(), print);
        QVERIFY(Button(frame, "Exit")->isEnabled() && Button(frame, "Info")->isEnabled());

        // mnuControl: never a menu bar, only a pop-up.
        QMenu* menu = frame->controlMenu();
        QCOMPARE(menu->title(), QString("&Controls"));
        QStringList items;
        for (QAction* action : menu->actions())
            items << (action->isSeparator() ? QString("-") : action->text());
        // The menu lists Next before Previous, the reverse of the toolbar.
        QStringList expected{"&Next Frame", "&Previous Frame", "-", "E&xit", "P&rint", "-", infoItem};
        if (name == "frmResults")   // the results frame adds its own item after Print
            expected.insert(expected.indexOf("P&rint") + 1, "Save Sheet As PDF...");
        QCOMPARE(items, expected);
        QVERIFY(program->main()->menuWidget() == nullptr);
        QVERIFY(!menu->isVisible());
    }

    // Each key is compared exactly; a key no button carries does nothing.
    void keysComparedExactly()
    {
        Frame* frame = Shown();
        // The keys are handed straight to the frame, past the buttons and their enabled state. The
        // last one, Print, is spelled correctly but is disabled on the first frame.
        for (const QString key : {"next", "NEXT", "Next ", "Exit2", "", "Print"})
            frame->ToolbarButtonClick(key);
        QCOMPARE(Shown(), frame);
        QCOMPARE(program->exits(), 0);
        // The exact key does move on, which shows that the calls above were ignored for their keys
        // and not because the handler does nothing.
        frame->ToolbarButtonClick("Next");
        QCOMPARE(Shown()->objectName(), QString("frmEPR"));
        // Disabled keys of a frame have no action even when they arrive.
        Frame* results = Reach("frmResults");
        results->ToolbarButtonClick("Next");
        QCOMPARE(Shown(), results);
    }

    void exitFromEveryFrame()
    {
        // Counts the exits asked for so far. Exit is only counted here and the program keeps
        // running, so the loop can go on: the second frame brings the count to 3 and 4, the last
        // to 9 and 10.
        int expected = 0;
        for (const QString& name : kFrames) {
            Frame* frame = Reach(name);
            Click(frame, "Exit");
            QCOMPARE(program->exits(), ++expected);
            Item(frame, "mnuExit")->trigger();
            QCOMPARE(program->exits(), ++expected);
        }
    }

    void popupOnTheFrameAndItsContentArea()
    {
        for (const QString& name : kFrames) {
            Frame* frame = Reach(name);
            for (QWidget* target : {static_cast<QWidget*>(frame), frame->contentArea()}) {
                // A point of the target not covered by any child control.
                QPoint free(2, frame->height() - 2);
                if (target == frame->contentArea()) {
                    // Gives the point in the content area's coordinates, four pixels under the
                    // toolbar. With the toolbar's bottom at 25 and the area's top at 10 it is 19;
                    // with the area's top at 100 it would be -71, and the maximum below makes it
                    // 4.
                    const int belowToolbar = frame->toolbar()->geometry().bottom() - target->y() + 4;
                    free = QPoint(target->width() - 4, std::max(4, belowToolbar));
                }
                // The left button goes first, while no menu is open, so that a pop-up found after
                // the right press can only come from that press.
                LeftPress(target, free);
                QVERIFY2(!OpenPopup(), qPrintable(name + ": left button"));
                RightPress(target, free);
                QVERIFY2(OpenPopup() == frame->controlMenu(), qPrintable(name + " " + target->objectName()));
                // At the pointer: the menu's corner is where the button was pressed.
                const QPoint offset = frame->controlMenu()->pos() - target->mapToGlobal(free);
                QVERIFY2(offset.manhattanLength() <= 2, qPrintable(QString("menu %1 px away").arg(offset.manhattanLength())));
                // An open pop-up takes the mouse for itself, so it must be gone before the next
                // target is pressed.
                CloseMenus();
            }
        }
    }

    // Only the first frame's toolbar opens the menu.
    void popupOnTheToolbar()
    {
        for (const QString& name : kFrames) {
            Frame* frame = Reach(name);
            // Near the right end of the toolbar, away from the buttons that start at its left. The
            // button itself is pressed further down, since a press on a child widget takes another
            // way to the handler.
            const QPoint free(frame->toolbar()->width() - 4, frame->toolbar()->height() / 2);
            RightPress(frame->toolbar(), free);
            QCOMPARE(OpenPopup() != nullptr, name == "frmTIGTIS");
            CloseMenus();
            QWidget* exitButton = frame->toolbar()->widgetForAction(Button(frame, "Exit"));
            RightPress(exitButton);
            QCOMPARE(OpenPopup() != nullptr, name == "frmTIGTIS");
            CloseMenus();
        }
    }

    void keyboardOpensTheMenuAndMoves()
    {
        Frame* first = Shown();
        QTest::keyClick(first, Qt::Key_F10, Qt::ShiftModifier);
        QVERIFY(OpenPopup() == first->controlMenu());
        CloseMenus();
        // Sent to the native window and not to the frame, so this key passes through the window's
        // own key handling first.
        QTest::keyClick(first->window()->windowHandle(), Qt::Key_Menu);
        QVERIFY(OpenPopup() == first->controlMenu());
        CloseMenus();

        // The keys go to the main window, so the shortcuts must work without the frame being
        // addressed directly.
        QTest::keyClick(program->main(), Qt::Key_Left, Qt::AltModifier);   // disabled on the first frame
        QCOMPARE(Shown(), first);
        QTest::keyClick(program->main(), Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(Shown()->objectName(), QString("frmEPR"));
        QTest::keyClick(program->main(), Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(Shown()->objectName(), QString("frmDecorations"));
        QTest::keyClick(program->main(), Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(Shown()->objectName(), QString("frmEPR"));
    }

    // The title follows the frame shown, also to a results frame created afresh and back.
    void titleFollowsTheShownFrame()
    {
        QStringList titles;
        // Records the title and checks that a screen reader is given the same one. A failed
        // comparison leaves only this lambda; the test goes on, but is still marked as failed.
        auto note = [&] {
            titles << program->main()->windowTitle();
            QCOMPARE(QAccessible::queryAccessibleInterface(program->main())->text(QAccessible::Name), titles.last());
        };
        note();
        for (int i = 0; i < 4; ++i) {
            Click(Shown(), "Next");
            note();
        }
        Click(Shown(), "Previous");
        note();
        Click(Shown(), "Next");
        note();
        // Seven titles: the start, four times Next, then Previous and Next once more.
        QCOMPARE(titles, (QStringList{"Tarvello 98 - [Time in Grade & Time in Service]",
                                      "Tarvello 98 - [Evaluation Performance Report Points]",
                                      "Tarvello 98 - [Decorations]", "Tarvello 98 - [AFSC Testing In:]",
                                      "Tarvello 98 - [Your Results!]", "Tarvello 98 - [AFSC Testing In:]",
                                      "Tarvello 98 - [Your Results!]"}));
    }

    // The four frames centre by their outer size, which as for any maximised child window
    // takes in the caption and borders it keeps beyond the client area's edges: those of
    // a child window shown normal, measured here on one. frmDecorations centres by its
    // inner area.
    void contentAreaCentred()
    {
        auto* probe = new QWidget;
        QMdiSubWindow* normal = program->main()->mdiArea()->addSubWindow(probe, Qt::SubWindow | Qt::CustomizeWindowHint |
                                                                                    Qt::WindowTitleHint);
        normal->resize(400, 300);
        normal->showNormal();
        QCoreApplication::processEvents();
        // Outer size less inner size gives the caption and borders together. It has to be taken
        // after the events are processed, when the layout has settled, and before the window is
        // deleted, which deletes the probe inside it too.
        const QSize chrome = normal->size() - probe->size();
        delete normal;
        // Without a caption height the two ways of centring would give the same result, and the
        // test could not tell them apart.
        QVERIFY(chrome.height() > 0);
        for (const QString& name : kFrames) {
            Frame* frame = Reach(name);
            for (QSize size : {QSize(1000, 800), QSize(300, 200), TwipsSize(8295, 5535)}) {
                program->main()->resize(size);
                QCoreApplication::processEvents();
                const QWidget* area = frame->contentArea();
                const QSize measured = name == "frmDecorations" ? frame->size() : frame->size() + chrome;
                // Half the space left over, reckoned in twips and turned into pixels only for the
                // comparison, hence the tolerance of one pixel. Nothing holds the result at zero:
                // an area 500 pixels wide in a measured width of 300 is expected at about -100.
                const double left = (Tw(measured.width()) - Tw(area->width())) / 2;
                const double top = (Tw(measured.height()) - Tw(area->height())) / 2;
                QVERIFY2(std::abs(area->x() - TwipsToPixels(left, ScreenDpi())) <= 1.0, qPrintable(name));
                QVERIFY2(std::abs(area->y() - TwipsToPixels(top, ScreenDpi())) <= 1.0, qPrintable(name));
            }
        }
    }

    void informationDialogKeepsItsPlace()
    {
        Frame* frame = Shown();
        Click(frame, "Info");
        FrmTVLInfo* info = Frames::TVLInfo();
        QTRY_VERIFY(info->isVisible());
        QVERIFY(info->isModal());
        QVERIFY(info->isWindow());
        QCOMPARE(info->windowTitle(), QString("Information on TVL98"));
        // 6570 wide; its inner area holds the lowest control with the margin of its left
        // side (240) below it, taller than 3480.
        QCOMPARE(info->width(), Px(6570));
        int lowest = 0;
        for (const char* name : {"txtInfo", "Picture1", "cmdOK", "Label1", "Label2"}) {
            auto* control = info->findChild<QWidget*>(name);
            QVERIFY2(control, name);
            QVERIFY2(info->rect().contains(control->geometry()), name);
            // QRect's bottom() is the last row inside the rectangle, so one is added to get the
            // edge below it.
            lowest = std::max(lowest, control->geometry().bottom() + 1);
        }
        // The lowest edge is at 3000 + 375 = 3375 twips. With the margin of 240 the inner height
        // comes to 3615, give or take a pixel of rounding.
        QCOMPARE(lowest, TwipsRect(1560, 3000, 975, 375).bottom() + 1);
        QVERIFY(std::abs(info->height() - lowest - Px(240)) <= 1);
        auto* rights = info->findChild<QLabel*>("Label2");
        QVERIFY(rights->height() >= rights->fontMetrics().height());   // descenders whole
        QVERIFY(!(info->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(info->windowFlags() & Qt::CustomizeWindowHint);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(info->pos(), QPoint(Px((Tw(screen.width()) - Tw(info->width())) / 2),
                                     Px((Tw(screen.height()) - Tw(info->height())) / 2)));

        // Moved off the centre on purpose: were the dialog centred again on its next opening, the
        // position compared below would differ.
        info->move(info->pos() + QPoint(37, -21));
        const QPoint left = info->pos();
        QTest::mouseClick(info->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        QVERIFY(!info->isVisible());
        Click(frame, "Next");
        // Opened the second time from another frame and through the menu, to show that the frames
        // share one dialog object and its place.
        Item(Shown(), "mnuInfo")->trigger();
        QTRY_VERIFY(info->isVisible());
        QCOMPARE(Frames::TVLInfo(), info);
        QCOMPARE(info->pos(), left);
        info->hide();
    }

    // The first paragraph keeps its lines as written, and the address for reports is not
    // broken across two lines.
    void informationTextKeepsItsLines()
    {
        Click(Shown(), "Info");
        FrmTVLInfo* info = Frames::TVLInfo();
        QTRY_VERIFY(info->isVisible());
        auto* text = info->findChild<QPlainTextEdit*>("txtInfo");
        QVERIFY(text);
        QTextDocument* document = text->document();
        const auto lines = [&](const QTextBlock& block) {
            // The layout is made on demand, so the line count means nothing until the block's
            // rectangle has been asked for.
            document->documentLayout()->blockBoundingRect(block);   // lays the block out
            return block.layout()->lineCount();
        };
        for (int i = 0; i < 7; ++i)
            QVERIFY2(lines(document->findBlockByNumber(i)) == 1, qPrintable(document->findBlockByNumber(i).text()));
        const QString address = "github.com/tarvello98/tvl98/issues";
        const QTextBlock last = document->lastBlock();
        const int at = int(last.text().indexOf(address));
        QVERIFY(at >= 0);
        // Called only to lay the block out; the count is not needed.
        lines(last);
        // If the first and the last character of the address are on the same line, so is
        // everything between them.
        QCOMPARE(last.layout()->lineForTextPosition(at).lineNumber(),
                 last.layout()->lineForTextPosition(at + int(address.size()) - 1).lineNumber());
        info->hide();
    }

    // The first Next of the first frame creates the cut-off frame (it writes the rank into
    // it) before the EPR frame is created and shown.
    void firstNextCreatesTheCutOffFrameFirst()
    {
        // Notes the children given to the MDI viewport while the click is being handled. It
        // returns false, so the viewport still receives its events.
        struct Watcher : QObject {
            QList<QPointer<QObject>> added;   // child windows, in the order they come
            bool eventFilter(QObject*, QEvent* event) override
            {
                // A child can be announced while its constructor is still running, when it is no
                // more than a QObject. It is therefore only stored here and cast after the click;
                // QPointer turns null if the child is deleted meanwhile.
                if (event->type() == QEvent::ChildAdded)
                    added << static_cast<QChildEvent*>(event)->child();
                return false;
            }
        } watcher;
        program->main()->mdiArea()->viewport()->installEventFilter(&watcher);
        Click(Shown(), "Next");
        program->main()->mdiArea()->viewport()->removeEventFilter(&watcher);
        QStringList frames;
        // Keeps child windows that hold a widget, and passes over other children of the viewport
        // and any that have since gone.
        for (const QPointer<QObject>& child : watcher.added)
            if (auto* window = qobject_cast<QMdiSubWindow*>(child.data()); window && window->widget())
                frames << window->widget()->objectName();
        // A window may be announced more than once, for instance when it is given its parent
        // again. The first mention is kept, so the order of creation stands.
        frames.removeDuplicates();
        QCOMPARE(frames, (QStringList{"frmAFSC", "frmEPR"}));
        QCOMPARE(Shown()->objectName(), QString("frmEPR"));
        QVERIFY(!Frames::Get(FrameId::AFSC)->isVisible());
    }

    void framesComeIntoExistenceWhenReferred()
    {
        QVERIFY(Frames::Exists(FrameId::TIGTIS));
        QVERIFY(!Frames::Exists(FrameId::Decorations));
        QVERIFY(!Frames::Exists(FrameId::Results));
        Click(Shown(), "Next");
        QVERIFY(Frames::Exists(FrameId::EPR));
        // Going to the EPR frame must not bring the one after it into being.
        QVERIFY(!Frames::Exists(FrameId::Decorations));
    }

    // Frames are hidden, never destroyed, when the user moves on; the results frame alone
    // is created again by its Previous.
    void framesKeepWhatWasEntered()
    {
        Frame* first = Shown();
        // A dynamic property belongs to the one object it was set on, so it tells a kept frame
        // from a new one of the same name.
        first->setProperty("entered", 42);
        Frame* results = Reach("frmResults");
        results->setProperty("entered", 7);
        QPointer<Frame> old = results;
        Click(results, "Previous");
        QCOMPARE(Shown()->objectName(), QString("frmAFSC"));
        QVERIFY(Frames::Exists(FrameId::Results));
        Frame* fresh = Frames::Get(FrameId::Results);
        // The old frame may still be alive at this point, as its deletion can wait for the event
        // loop; the check on the null pointer further down gives it that time.
        QVERIFY(fresh != old.data());
        QVERIFY(!fresh->property("entered").isValid());
        QVERIFY(!fresh->isVisible());
        QTRY_VERIFY(old.isNull());
        // From frmAFSC back over frmDecorations and frmEPR to frmTIGTIS.
        for (int i = 0; i < 3; ++i)
            Click(Shown(), "Previous");
        QCOMPARE(Shown(), first);
        QCOMPARE(first->property("entered").toInt(), 42);
    }
};

QTEST_MAIN(TestFrameChrome)
#include "tst_framechrome.moc"
