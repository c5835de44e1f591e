// The program on a real desktop: an X server with a window manager (run by desktop.sh),
// once for each desktop setting (a platform theme and its font, a font DPI, a scale, a small
// screen, a window the window manager resizes). In each, every control of every frame lies
// whole in the visible part of the client area and below the frame's toolbar, or can be
// scrolled there where the screen is too small for the window; every control's text fits
// its box in the font it is drawn in; both calendars show the last days of a six-week month;
// the year list opens a dozen rows high; and the information dialog shows its OK button and
// portrait whole. Positions come from the X server itself (xwininfo, the window manager's
// frame extents).
#include "framefixture.h"
#include "testsupport.h"
#include "textfit.h"
#include "../cli/clirun.h"
#include "edges.h"
#include "wmstate.h"

#include "shell/frames.h"
#include "shell/frmabout.h"
#include "shell/frmtvlinfo.h"
#include "shell/look.h"
#include "shell/mdifrmwaps.h"
#include "shell/twips.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

namespace {
// Output of an X utility, or an empty text when it fails or takes too long.
QString RunX(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(5000) || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished(1000);
        return {};
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

int Field(const QString& text, const QString& name)
{
    const QRegularExpression pattern(QRegularExpression::escape(name) + QStringLiteral(":\\s*(-?\\d+)"));
    const QRegularExpressionMatch match = pattern.match(text);
    return match.hasMatch() ? match.captured(1).toInt() : INT_MIN;
}

// The X server counts in device pixels; the program's geometry is in logical ones.
int Logical(int devicePixels, const QWidget* window) { return qRound(devicePixels / window->devicePixelRatioF()); }

// The window's inner rectangle on the screen, as the X server has it, in logical pixels.
QRect XClientRect(const QWidget* window)
{
    QString info;
    for (int attempt = 0; attempt < 3 && info.isEmpty(); ++attempt)   // a loaded machine may fail to start it
        info = RunX("xwininfo", {"-id", QString::number(window->winId())});
    const QRect rect(Logical(Field(info, "Absolute upper-left X"), window),
                     Logical(Field(info, "Absolute upper-left Y"), window), Logical(Field(info, "Width"), window),
                     Logical(Field(info, "Height"), window));
    return info.isEmpty() ? QRect() : rect;
}

// Two rectangles alike to the pixel that rounding device pixels to logical ones may move.
bool Near(const QRect& a, const QRect& b)
{
    return std::abs(a.left() - b.left()) <= 1 && std::abs(a.top() - b.top()) <= 1 &&
           std::abs(a.right() - b.right()) <= 1 && std::abs(a.bottom() - b.bottom()) <= 1;
}

// The window manager's frame around the window: left, top, right, bottom.
QMargins FrameExtents(const QWidget* window)
{
    const QString prop = RunX("xprop", {"-id", QString::number(window->winId()), "_NET_FRAME_EXTENTS"});
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("=\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)")).match(prop);
    if (!match.hasMatch())
        return QMargins(-1, -1, -1, -1);
    // _NET_FRAME_EXTENTS lists left, right, top, bottom.
    return QMargins(Logical(match.captured(1).toInt(), window), Logical(match.captured(3).toInt(), window),
                    Logical(match.captured(2).toInt(), window), Logical(match.captured(4).toInt(), window));
}

// The window's _NET_WM_STATE, as the window manager has set it.
QString XState(const QWidget* window)
{
    return RunX("xprop", {"-id", QString::number(window->winId()), "_NET_WM_STATE"});
}

QRect GlobalRect(const QWidget* widget) { return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()); }

// What of a widget can be seen: its rectangle cut by every widget that holds it.
QRect Unclipped(const QWidget* widget)
{
    QRect seen = GlobalRect(widget);
    for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget())
        seen &= GlobalRect(w);
    return seen;
}

QString Describe(const QRect& r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The program's own controls in a frame: named widgets that are shown with it, without
// the parts Qt builds inside a control.
QList<QWidget*> Controls(QWidget* frame)
{
    QList<QWidget*> controls;
    for (QWidget* w : frame->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || !w->isVisibleTo(frame))
            continue;
        if (OwningControl(w, frame) != w)
            continue;
        controls << w;
    }
    return controls;
}
} // namespace

class TestDesktop : public QObject, ProgramAtStart {
    Q_OBJECT

    MDIFrmWAPS* Main() const { return program->main(); }

    QScrollArea* Scroller() const { return Main()->findChild<QScrollArea*>("MDIScroller"); }
    // Whether the client area scrolls: the screen is too small for the window.
    bool Scrolls() const
    {
        const QScrollArea* scroller = Scroller();
        return scroller && (scroller->horizontalScrollBar()->isVisible() || scroller->verticalScrollBar()->isVisible());
    }

    // Scrolls the client area so that the control is whole in sight, as far as the control
    // fits the part of the client area on the screen; false where it does not fit.
    bool ScrollTo(QWidget* control)
    {
        // A control of a frame: below the frame's toolbar, which stays at the top of the part
        // of the client area in sight.
        Frame* frame = ShownFrame(Main());
        const int toolbar = frame && frame->isAncestorOf(control) ? frame->toolbar()->height() : 0;
        QRect rect(control->mapTo(Main()->mdiArea(), QPoint(0, 0)), control->size());
        rect.setTop(rect.top() - toolbar);
        const QSize sight = Scroller()->viewport()->size();
        for (auto [bar, start, length, room] :
             {std::tuple{Scroller()->horizontalScrollBar(), rect.left(), rect.width(), sight.width()},
              std::tuple{Scroller()->verticalScrollBar(), rect.top(), rect.height(), sight.height()}}) {
            if (length > room)
                return false;
            if (start + length > bar->value() + room)
                bar->setValue(start + length - room);
            if (start < bar->value())
                bar->setValue(start);
        }
        QCoreApplication::processEvents();
        return true;
    }

    // The part of the client area the user can see: inside the window as the X server
    // places it, inside the screen, and not under the status bar or a scroll bar.
    QRect VisibleClientArea(const QRect& x) const
    {
        const QRect screen = Main()->screen()->geometry();
        return Unclipped(Main()->mdiArea()->viewport()) & (Near(x, Main()->geometry()) ? Main()->geometry() : x) & screen;
    }
    QRect VisibleClientArea() const { return VisibleClientArea(XClientRect(Main())); }

    // Checks that every control lies whole in the visible client area and not under the
    // frame's toolbar, each failure named. Where the client area scrolls, each control is
    // scrolled into sight first, as the user would.
    QStringList Cut(const QList<QWidget*>& controls, QWidget* toolbar)
    {
        QStringList cut;
        const QRect window = XClientRect(Main());   // where the X server has the window
        for (QWidget* control : controls) {
            if (Scrolls() && !ScrollTo(control)) {
                // Larger than the part of the client area on the screen: it lies in the client
                // area, so each part of it comes into sight by scrolling.
                const QRect inArea(control->mapTo(Main()->mdiArea(), QPoint(0, 0)), control->size());
                if (!Main()->mdiArea()->rect().contains(inArea))
                    cut << control->objectName() + " out of the client area " + Describe(inArea);
                qInfo("%s: %dx%d, reached in parts", qPrintable(control->objectName()), control->width(), control->height());
                continue;
            }
            const QRect area = VisibleClientArea(window);
            const QRect bar = toolbar ? Unclipped(toolbar) & area : QRect();
            const int below = bar.isEmpty() ? INT_MIN : bar.bottom() + 1;
            const QRect rect = GlobalRect(control);
            const QRect seen = Unclipped(control) & area;
            if (seen != rect || rect.top() < below)
                cut << control->objectName() + ' ' + Describe(rect) + " seen " + Describe(seen);
        }
        if (Scrolls()) {
            Scroller()->horizontalScrollBar()->setValue(0);
            Scroller()->verticalScrollBar()->setValue(0);
        }
        return cut;
    }

    // Every widget of a window whose text is its own: not those of a pop-up menu, nor the
    // parts of a calendar, a drop-down list or a scroll area (measured with it).
    static QList<QWidget*> Texts(QWidget* window)
    {
        QList<QWidget*> found;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            bool part = false;
            for (QWidget* up = w->parentWidget(); up && up != window; up = up->parentWidget())
                part = part || qobject_cast<QMenu*>(up) || qobject_cast<QCalendarWidget*>(up) ||
                       qobject_cast<QComboBox*>(up) || qobject_cast<QAbstractItemView*>(up) ||
                       qobject_cast<QPlainTextEdit*>(up) || qobject_cast<QTextEdit*>(up) || up->isWindow();
            if (!part && !qobject_cast<QMenu*>(w))
                found << w;
        }
        return found;
    }

    // Shows the named frame the way a user gets there: "&Ok" on the welcome frame, then
    // Previous or Next on the toolbar.
    bool Reach(const QString& name)
    {
        if (Main()->about()->subWindow()->isVisible())
            program->PressOk();
        if (!QTest::qWaitFor([this] { return ShownFrame(Main()) != nullptr; }))
            return false;
        const QStringList order{"frmTIGTIS", "frmEPR", "frmDecorations", "frmAFSC", "frmResults"};
        for (int i = 0; i < order.size(); ++i) {
            Frame* shown = ShownFrame(Main());
            if (!shown || shown->objectName() == name)
                break;
            ClickButton(shown, order.indexOf(name) < order.indexOf(shown->objectName()) ? "Previous" : "Next");
        }
        return QTest::qWaitFor([&] { return ShownFrame(Main()) && ShownFrame(Main())->objectName() == name; }) &&
               QTest::qWaitForWindowExposed(Main(), 20000);
    }

private slots:
    void initTestCase()
    {
        InitTestEnvironment();
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        Start();
        QVERIFY(QTest::qWaitForWindowExposed(Main(), 20000));
        // The window manager has framed the window, the program knows the frame (and has
        // fitted the window to it), and the X server has the window where the program has it.
        QTRY_VERIFY_WITH_TIMEOUT(FrameExtents(Main()).top() > 0, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(Main()->frameGeometry() != Main()->geometry(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(Near(XClientRect(Main()), Main()->geometry()), 10000);
        // TVL_DESKTOP_RESIZE=WxH: the window manager is asked to give the window that inner
        // size, as when the user drags its border; it keeps to the window's smallest size.
        const QString resize = qEnvironmentVariable("TVL_DESKTOP_RESIZE");
        if (!resize.isEmpty()) {
            const QSize asked(resize.section('x', 0, 0).toInt(), resize.section('x', 1, 1).toInt());
            qputenv("TVL98_DESKTOP_RESIZED", "1");
            Main()->windowHandle()->resize(asked);
            QTest::qWait(300);   // the window manager's answer, if any
            QTRY_VERIFY_WITH_TIMEOUT(Near(XClientRect(Main()), Main()->geometry()), 10000);
            qInfo("asked for %dx%d, the window is %dx%d", asked.width(), asked.height(), Main()->width(), Main()->height());
            QVERIFY(Main()->width() >= Main()->minimumWidth() && Main()->height() >= Main()->minimumHeight());
        }
    }
    void cleanupTestCase()
    {
        QVERIFY(Stop());
    }

    // The main window at its start size, with the window manager's frame on the screen.
    void startSize()
    {
        const QMargins extents = FrameExtents(Main());
        const QRect client = XClientRect(Main());
        const QRect outer = client.marginsAdded(extents);
        qInfo("screen %s, window %s, frame extents l%d t%d r%d b%d, outer %s, client area %s",
              qPrintable(Describe(Main()->screen()->geometry())), qPrintable(Describe(client)), extents.left(),
              extents.top(), extents.right(), extents.bottom(), qPrintable(Describe(outer)),
              qPrintable(Describe(GlobalRect(Main()->mdiArea()->viewport()))));
        const QRect available = Main()->screen()->availableGeometry();
        QVERIFY2(available.contains(outer), qPrintable(Describe(outer) + " on " + Describe(available)));
        QVERIFY2(Near(Main()->frameGeometry(), outer), qPrintable(Describe(Main()->frameGeometry())));
        const int statusBar = Main()->statusBar()->height();
        // The smallest size the user can give the window: that at which the frames' client
        // area (8190 x 5115) and the status bar are whole, where the screen has room for it.
        // (Rounded up, so that at any DPI the first row of medals lies below the toolbar.)
        const auto up = [](double twips) { return int(std::ceil(TwipsToPixels(twips, ScreenDpi()))); };
        const QSize whole(up(8190), up(5115) + statusBar);
        const QSize room = available.size() - (Main()->frameGeometry().size() - Main()->size());
        qInfo("minimum size %dx%d, room %dx%d", Main()->minimumWidth(), Main()->minimumHeight(), room.width(),
              room.height());
        QCOMPARE(Main()->minimumSize(), whole.boundedTo(room));
        if (const QScrollArea* scroller = Scroller())
            qInfo("scroll area %s, its view %dx%d, ranges %d and %d, bars %d and %d", qPrintable(Describe(GlobalRect(scroller))),
                  scroller->viewport()->width(), scroller->viewport()->height(), scroller->horizontalScrollBar()->maximum(),
                  scroller->verticalScrollBar()->maximum(), scroller->horizontalScrollBar()->isVisible(),
                  scroller->verticalScrollBar()->isVisible());
        // Only a screen too small for that makes the client area scroll.
        QCOMPARE(Scrolls(), room.width() < whole.width() || room.height() < whole.height());
        if (Scrolls() || !qEnvironmentVariableIsEmpty("TVL98_DESKTOP_RESIZED"))
            return;
        // 8295 wide outside, and as high as 5535 or, where that leaves too little, as a
        // client area of 5115 under the status bar needs; centred on the screen.
        QVERIFY(std::abs(outer.width() - std::max(Px(8295), whole.width() + outer.width() - client.width())) <= 1);
        QVERIFY(std::abs(Main()->mdiArea()->viewport()->height() -
                         std::max(Px(5115), Px(5535) - extents.top() - extents.bottom() - statusBar)) <= 1);
        const QRect screen = Main()->screen()->geometry();
        QVERIFY(std::abs(outer.left() - (screen.width() - outer.width()) / 2.0) <= 1.5);
        QVERIFY(std::abs(outer.top() - (screen.height() - outer.height()) / 2.0) <= 1.5);
    }

    void welcomeFrame()
    {
        FrmAbout* about = Main()->about();
        QMdiSubWindow* welcome = about->subWindow();
        QVERIFY(welcome->isVisible());
        QList<QWidget*> controls = Controls(about);
        // The rule runs across the whole frame, from its left edge to beyond its right one.
        QWidget* rule = about->findChild<QWidget*>("Line1");
        QVERIFY(controls.removeOne(rule));
        QCOMPARE(Unclipped(rule).left(), GlobalRect(about).left());
        QCOMPARE(Unclipped(rule).right(), GlobalRect(about).right());
        // As the window opens, before any scrolling: the welcome frame whole in sight.
        QStringList unseen;
        const QRect sight = VisibleClientArea();
        QList<QWidget*> whole = controls;
        whole << welcome;
        for (QWidget* control : whole)
            if ((Unclipped(control) & sight) != GlobalRect(control))
                unseen << control->objectName() + ' ' + Describe(GlobalRect(control));
        QVERIFY2(unseen.isEmpty(), qPrintable("out of sight of " + Describe(sight) + ": " + unseen.join("; ")));
        const QStringList cut = Cut(controls << welcome, nullptr);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join("; ")));
        // The photograph's border, whole on the screen.
        QWidget* photograph = about->findChild<QWidget*>("Image1");
        if (Scrolls())
            QVERIFY(ScrollTo(photograph));
        QStringList missing;
        if (!QTest::qWaitFor([&] { return (missing = MissingEdges(photograph)).isEmpty(); }, 2000))
            qInfo("photograph: %s", qPrintable(missing.join(", ")));
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    }

    void frames_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"frmTIGTIS", "frmEPR", "frmDecorations", "frmAFSC", "frmResults"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void frames()
    {
        QFETCH(QString, name);
        QVERIFY(Reach(name));
        Frame* frame = ShownFrame(Main());
        QVERIFY(frame);
        const QRect area = VisibleClientArea();
        const QRect toolbar = GlobalRect(frame->toolbar());
        qInfo("%s: client area %s, toolbar %s", qPrintable(name), qPrintable(Describe(area)),
              qPrintable(Describe(toolbar)));
        // The toolbar is whole; on a screen too small for the window, its buttons are, at the
        // top of the frame as the window opens.
        if (!Scrolls()) {
            QVERIFY2((Unclipped(frame->toolbar()) & area) == toolbar, qPrintable(Describe(toolbar)));
        } else {
            for (QWidget* button : frame->toolbar()->findChildren<QToolButton*>())
                if (button->isVisibleTo(frame->toolbar()))
                    QVERIFY2((Unclipped(button) & area) == GlobalRect(button), qPrintable(Describe(GlobalRect(button))));
        }
        // The content area holds the controls; its edges may pass under the toolbar.
        QList<QWidget*> controls = Controls(frame);
        controls.removeOne(frame->toolbar());
        controls.removeOne(frame->contentArea());
        QVERIFY(controls.size() > 5);
        const QStringList cut = Cut(controls, frame->toolbar());
        QVERIFY2(cut.isEmpty(), qPrintable(QString("%1 of %2 controls cut: ").arg(cut.size()).arg(controls.size()) +
                                           cut.join("; ")));
    }

    // Tab through each frame from the keyboard: the control with the focus is always in
    // sight below the toolbar, whole where it fits the visible part of the client area, as
    // much of it as fits where it does not; and the toolbar's buttons are in sight throughout.
    void tabKeepsFocusInSight_data() { frames_data(); }
    void tabKeepsFocusInSight()
    {
        QFETCH(QString, name);
        QVERIFY(Reach(name));
        Frame* frame = ShownFrame(Main());
        int stops = 0;
        for (QWidget* control : Controls(frame))
            stops += control->isEnabled() && (control->focusPolicy() & Qt::TabFocus) ? 1 : 0;
        QVERIFY(stops > 1);
        QStringList unseen;
        for (int press = 0; press <= stops; ++press) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY2(focus && frame->isAncestorOf(focus), focus ? qPrintable(focus->objectName()) : "no focus");
            QTest::keyClick(focus, Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            QVERIFY(now);
            QCoreApplication::processEvents();
            // What the toolbar leaves in sight below it.
            QRect area = VisibleClientArea();
            if (const QRect bar = Unclipped(frame->toolbar()) & area; !bar.isEmpty())
                area.setTop(bar.bottom() + 1);
            // The toolbar's buttons stay in sight as well, wherever the focus has taken the view.
            for (QWidget* button : frame->toolbar()->findChildren<QToolButton*>())
                if (button->isVisibleTo(frame->toolbar()) && (Unclipped(button) & VisibleClientArea()) != GlobalRect(button))
                    unseen << button->objectName() + " of the toolbar, after " + now->objectName();
            const QRect rect = GlobalRect(now);
            const QRect seen = Unclipped(now) & area;
            if (seen.width() < std::min(rect.width(), area.width()) || seen.height() < std::min(rect.height(), area.height()))
                unseen << OwningControl(now, frame)->objectName() + ' ' + Describe(rect) + " seen " + Describe(seen);
        }
        qInfo("%s: %d stops, %d out of sight", qPrintable(name), stops + 1, int(unseen.size()));
        QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join("; ")));
    }

    // The window manager's maximise makes the window a maximised one, as large as the screen
    // leaves it, and its restore gives back the window the user had, within a few pixels.
    void maximiseAndRestore()
    {
        QVERIFY(Reach("frmTIGTIS"));
        const QRect before = XClientRect(Main());
        const QRect available = Main()->screen()->availableGeometry();
        for (int round = 1; round <= 2; ++round) {
            AskWindowManagerToMaximise(Main(), true);
            QTRY_VERIFY_WITH_TIMEOUT(XState(Main()).contains("_NET_WM_STATE_MAXIMIZED_HORZ"), 10000);
            QTRY_VERIFY2_WITH_TIMEOUT(Main()->isMaximized(),
                                      qPrintable(XState(Main()) + " " + Describe(XClientRect(Main()))), 5000);
            QTRY_VERIFY_WITH_TIMEOUT(Near(XClientRect(Main()), Main()->geometry()), 10000);
            const QRect outer = XClientRect(Main()).marginsAdded(FrameExtents(Main()));
            qInfo("round %d: before %s, maximised %s on %s", round, qPrintable(Describe(before)),
                  qPrintable(Describe(outer)), qPrintable(Describe(available)));
            QVERIFY2(outer.width() >= available.width() - 4 && outer.height() >= available.height() - 4,
                     qPrintable(Describe(outer)));
            AskWindowManagerToMaximise(Main(), false);
            QTRY_VERIFY_WITH_TIMEOUT(!XState(Main()).contains("_NET_WM_STATE_MAXIMIZED"), 10000);
            QTRY_VERIFY_WITH_TIMEOUT(!Main()->isMaximized(), 5000);
            QRect after;
            const bool back = QTest::qWaitFor(
                [&] {
                    after = XClientRect(Main());
                    return std::abs(after.width() - before.width()) <= 3 &&
                           std::abs(after.height() - before.height()) <= 3 && Near(after, Main()->geometry());
                },
                5000);
            QVERIFY2(back, qPrintable(QString("round %1: %2 restored as %3 (the program has %4)")
                                          .arg(round)
                                          .arg(Describe(before), Describe(after), Describe(Main()->geometry()))));
        }
    }

    // Both calendars show the last days of March 1997, a month over six weeks, whole.
    void calendarsShowEveryDay_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("date of rank") << QString("calTIG");
        QTest::newRow("TAFMS date") << QString("calTIS");
    }
    void calendarsShowEveryDay()
    {
        QFETCH(QString, name);
        QVERIFY(Reach("frmTIGTIS"));
        Frame* frame = ShownFrame(Main());
        auto* calendar = frame->findChild<QCalendarWidget*>(name);
        QVERIFY(calendar);
        calendar->setSelectedDate(QDate(1997, 3, 15));
        if (Scrolls())
            QVERIFY(ScrollTo(calendar));
        QCOMPARE(calendar->monthShown(), 3);
        auto* view = calendar->findChild<QAbstractItemView*>();
        QVERIFY(view);
        QCoreApplication::processEvents();
        const QRect area = VisibleClientArea() & Unclipped(view->viewport());
        const int below = GlobalRect(frame->toolbar()).bottom() + 1;
        const QAbstractItemModel* model = view->model();
        for (const QString day : {"30", "31"}) {
            int found = 0;
            for (int row = 0; row < model->rowCount(); ++row) {
                for (int column = 0; column < model->columnCount(); ++column) {
                    const QModelIndex index = model->index(row, column);
                    if (model->data(index, Qt::DisplayRole).toString() != day)
                        continue;
                    ++found;
                    const QRect cell(view->viewport()->mapToGlobal(view->visualRect(index).topLeft()),
                                     view->visualRect(index).size());
                    QVERIFY2(!cell.isEmpty() && (cell & area) == cell && cell.top() >= below,
                             qPrintable(QString("%1 March 1997 at %2, seen %3 of the calendar")
                                            .arg(day, Describe(cell), Describe(area))));
                }
            }
            QCOMPARE(found, 1);
        }
    }

    // The information dialog, as the window manager shows it: every control whole, and no
    // minimise or maximise button.
    void informationDialog()
    {
        QVERIFY(Reach("frmTIGTIS"));
        guard->Expect("Information on TVL98");
        ClickButton(ShownFrame(Main()), "Info");
        FrmTVLInfo* info = Frames::TVLInfo();
        QVERIFY(QTest::qWaitForWindowExposed(info, 20000));
        QTRY_VERIFY_WITH_TIMEOUT(FrameExtents(info).top() > 0, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(info->frameGeometry() != info->geometry(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(Near(XClientRect(info), info->geometry()), 10000);
        const QRect client = XClientRect(info);
        const QRect outer = client.marginsAdded(FrameExtents(info));
        qInfo("information dialog: inner area %s, outer %s", qPrintable(Describe(client)), qPrintable(Describe(outer)));
        QVERIFY2(info->screen()->geometry().contains(outer), qPrintable(Describe(outer)));

        const QList<QWidget*> controls = Controls(info);
        for (const char* name : {"cmdOK", "Picture1", "txtInfo", "Label1", "Label2"})
            QVERIFY2(controls.contains(info->findChild<QWidget*>(name)), name);
        QStringList cut;
        for (QWidget* control : controls) {
            const QRect rect = GlobalRect(control);
            if ((Unclipped(control) & client & info->screen()->geometry()) != rect)
                cut << control->objectName() + ' ' + Describe(rect);
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join("; ")));
        auto* rights = info->findChild<QWidget*>("Label2");
        QVERIFY(rights->height() >= rights->fontMetrics().height());

        // The window asks for a close box and no minimise or maximise button (Motif hints:
        // flags, functions, decorations), and being of fixed size it cannot be maximised.
        const QStringList hints = RunX("xprop", {"-id", QString::number(info->winId()), "_MOTIF_WM_HINTS"})
                                      .section('=', 1)
                                      .split(',');
        QVERIFY2(hints.size() >= 3, qPrintable(hints.join(',')));
        const uint functions = hints[1].trimmed().toUInt(nullptr, 0);
        const uint decorations = hints[2].trimmed().toUInt(nullptr, 0);
        enum { FuncAll = 1, FuncMinimize = 8, FuncMaximize = 16, FuncClose = 32 };
        enum { DecorAll = 1, DecorMinimize = 32, DecorMaximize = 64 };
        QVERIFY2(!(functions & (FuncAll | FuncMinimize | FuncMaximize)) && (functions & FuncClose),
                 qPrintable(hints.join(',')));
        QVERIFY2(!(decorations & (DecorAll | DecorMinimize | DecorMaximize)), qPrintable(hints.join(',')));
        const QString actions = RunX("xprop", {"-id", QString::number(info->winId()), "_NET_WM_ALLOWED_ACTIONS"});
        QVERIFY2(actions.contains("_NET_WM_ACTION_CLOSE"), qPrintable(actions));
        QVERIFY2(!actions.contains("_NET_WM_ACTION_MAXIMIZE"), qPrintable(actions));

        QTest::mouseClick(info->findChild<QWidget*>("cmdOK"), Qt::LeftButton);
        QTRY_VERIFY(!info->isVisible());
    }

    // Every text of every control of the welcome frame, the five frames (filled with the
    // widest values of a use: the cut-offs 368.45 and 358.3, the results) and the
    // information dialog fits its box in the font it is drawn in.
    void textsFitTheirBoxes()
    {
        QVERIFY(Reach("frmTIGTIS"));
        auto* rank = ShownFrame(Main())->findChild<QComboBox*>("cboRank");
        rank->setCurrentIndex(rank->findText("TSgt"));
        QVERIFY(Reach("frmAFSC"));
        auto* list = ShownFrame(Main())->findChild<QListWidget*>("lstAFSC");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
        QCOMPARE(ShownFrame(Main())->findChild<QLineEdit*>("txtCutOff(0)")->text(), QString("368.45"));
        QVERIFY(Reach("frmResults"));
        QStringList cuts;
        int measured = 0;
        const auto measure = [&](QWidget* window) {
            for (QWidget* control : Texts(window)) {
                cuts << TextCuts(control);
                ++measured;
            }
        };
        measure(Main());
        // The dialog as the user opens it, laid out and shown.
        QVERIFY(Reach("frmTIGTIS"));
        guard->Expect("Information on TVL98");
        ClickButton(ShownFrame(Main()), "Info");
        FrmTVLInfo* info = Frames::TVLInfo();
        QVERIFY(QTest::qWaitForWindowExposed(info, 20000));
        measure(info);
        QTest::mouseClick(info->findChild<QWidget*>("cmdOK"), Qt::LeftButton);
        QTRY_VERIFY(!info->isVisible());
        qInfo("%d controls measured, %d texts cut", measured, int(cuts.size()));
        QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join("; ")));
    }

    // Every caption of every frame ends at least 2 pixels before the box that stands level
    // with it, whatever the font DPI: it never runs into its box nor touches it.
    void captionsKeepAGapFromTheirBoxes_data() { frames_data(); }
    void captionsKeepAGapFromTheirBoxes()
    {
        QFETCH(QString, name);
        QVERIFY(Reach(name));
        Frame* frame = ShownFrame(Main());
        QVERIFY(frame);
        double nearest = 1e9;
        const QStringList near = CaptionGaps(frame, 2, &nearest);
        if (nearest < 1e9)
            qInfo("%s: the nearest caption ends %.1f px before its box", qPrintable(name), nearest);
        else
            qInfo("%s: no caption stands level with a box", qPrintable(name));
        QVERIFY2(near.isEmpty(), qPrintable(near.join("; ")));
    }

    // Every border and outline is drawn whole on the screen, at the control's place: the
    // welcome photograph's border, the ribbons' outlines, the medal highlight, the list of
    // AFSCs, the results panel and its shadow.
    void edgesOnScreen()
    {
        QStringList missing;
        // Waits for the control to be drawn, then reads what the screen shows. A control
        // larger than the part of the client area on the screen is not seen whole.
        const auto check = [&](QWidget* control, const QStringList& sides) {
            if (Scrolls() && !ScrollTo(control))
                return;
            QStringList absent;
            const bool whole = QTest::qWaitFor(
                [&] {
                    absent.clear();
                    for (const QString& side : MissingEdges(control))
                        if (sides.contains(side.section(' ', -1)))
                            absent << side;
                    return absent.isEmpty();
                },
                2000);
            if (!whole)
                missing << absent;
        };
        const QStringList all{"top", "bottom", "left", "right"};
        // The pointer rests on the status bar, where no tooltip comes up over the controls.
        QWidget* bar = Main()->statusBar();
        QTest::mouseMove(Main()->windowHandle(), bar->mapTo(Main(), bar->rect().center()));
        QToolTip::hideText();
        QVERIFY(Reach("frmDecorations"));
        QTest::mouseMove(Main()->windowHandle(), bar->mapTo(Main(), bar->rect().center()));
        QToolTip::hideText();
        Frame* board = ShownFrame(Main());
        // Every ribbon, and the highlight on every medal: each place rounds to device pixels
        // its own way.
        int medals = 0;
        while (board->findChild<QWidget*>(QString("imgMedalColor(%1)").arg(medals)))
            ++medals;
        QCOMPARE(medals, 19);
        for (int medal = 0; medal < medals; ++medal)
            check(board->findChild<QWidget*>(QString("imgMedalColor(%1)").arg(medal)), all);
        for (int medal = 0; medal < medals; ++medal) {
            QWidget* highlighted = board->findChild<QWidget*>(QString("imgMedal(%1)").arg(medal));
            if (Scrolls())
                QVERIFY(ScrollTo(highlighted));
            QTest::mouseMove(Main()->windowHandle(), highlighted->mapTo(Main(), highlighted->rect().center()));
            check(highlighted, all);
        }
        QVERIFY(Reach("frmAFSC"));
        QTest::mouseMove(Main()->windowHandle(), bar->mapTo(Main(), bar->rect().center()));
        QToolTip::hideText();
        check(ShownFrame(Main())->findChild<QWidget*>("lstAFSC"), all);
        QVERIFY(Reach("frmResults"));
        QTest::mouseMove(Main()->windowHandle(), bar->mapTo(Main(), bar->rect().center()));
        QToolTip::hideText();
        check(ShownFrame(Main())->findChild<QWidget*>("shp1"), all);
        // The shadow shows to the right of the panel and below it.
        check(ShownFrame(Main())->findChild<QWidget*>("Shape1"), {"right", "bottom"});
        QVERIFY2(missing.isEmpty(), qPrintable("not on the screen: " + missing.join(", ")));
    }

    // The year list opens below its box as a list of at most a dozen rows, on the screen.
    void yearListOpensADozenRows()
    {
        QVERIFY(Reach("frmTIGTIS"));
        auto* year = ShownFrame(Main())->findChild<QComboBox*>("cboYear");
        if (Scrolls())
            QVERIFY(ScrollTo(year));
        QTest::mouseClick(year, Qt::LeftButton);
        QAbstractItemView* view = year->view();
        QVERIFY(QTest::qWaitForWindowExposed(view->window(), 20000));
        const QRect popup = view->window()->frameGeometry();
        const int rows = view->viewport()->height() / view->sizeHintForRow(0);
        qInfo("year list %s, %d rows", qPrintable(Describe(popup)), rows);
        QVERIFY2(rows <= 12 && rows >= 8, qPrintable(QString::number(rows)));
        QVERIFY(view->verticalScrollBar()->isVisible());
        QVERIFY2(Main()->screen()->geometry().contains(popup), qPrintable(Describe(popup)));
        year->hidePopup();
        QTRY_VERIFY(!view->window()->isVisible());
    }

    // The year message on fresh starts of the program as shipped ("&Ok", then "<-- Info"): it
    // never crashes, it takes the desktop theme's dialog settings and timings (desktop.sh's
    // qt6ct: the GNOME button order, 431 ms double-click, 1187 ms cursor flash, 5 wheel lines;
    // with no theme, Qt's own), and its message box, a pop-up menu and a tooltip are drawn in
    // the same fonts and colours as with no theme at all.
    void yearMessageOnFreshStarts()
    {
        const QProcessEnvironment asSet = QProcessEnvironment::systemEnvironment();
        QProcessEnvironment noTheme = asSet;
        noTheme.remove("QT_QPA_PLATFORMTHEME");
        const bool themed = !asSet.value("QT_QPA_PLATFORMTHEME").isEmpty();
        const CliRun plain = RunProgram(QStringLiteral(TVL98_YEAR_MESSAGE_PROGRAM), {}, noTheme, 30000);
        QVERIFY2(plain.finished && plain.status == 0, plain.err.constData());
        const QByteArray plainLook = plain.out.mid(plain.out.indexOf("\nlook "));
        QVERIFY2(plain.out.startsWith("dialog OK,Cancel double-click 400 flash 1000 wheel 3 "), plain.out.constData());
        if (!themed)
            return;
        const int starts = 20;
        int crashes = 0;
        QStringList wrong;
        for (int start = 0; start < starts; ++start) {
            const CliRun run = RunProgram(QStringLiteral(TVL98_YEAR_MESSAGE_PROGRAM), {}, asSet, 30000);
            if (!run.finished || run.status != 0)
                ++crashes;
            else if (!run.out.startsWith("dialog Cancel,OK double-click 431 flash 1187 wheel 5 ") ||
                     run.out.mid(run.out.indexOf("\nlook ")) != plainLook)
                wrong << QString::fromLocal8Bit(run.out).simplified();
        }
        qInfo("%d starts, %d crashed, %d with other settings", starts, crashes, int(wrong.size()));
        QCOMPARE(crashes, 0);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("; ") + " against " + QString::fromLocal8Bit(plainLook)));
        // TVL_DESKTOP_VALGRIND=1: one more start under valgrind, in which nothing of what the
        // theme gives is read before it is set.
        if (qEnvironmentVariableIsEmpty("TVL_DESKTOP_VALGRIND"))
            return;
        const CliRun checked =
            RunProgram("valgrind", {"--num-callers=40", QStringLiteral(TVL98_YEAR_MESSAGE_PROGRAM)}, asSet, 90000);
        QVERIFY2(checked.finished && checked.status == 0, checked.err.constData());
        QStringList unset;
        const QRegularExpression report(QStringLiteral("==\\d+== \\n"));
        for (const QString& error : QString::fromLocal8Bit(checked.err).split(report))
            if (error.contains("uninitialised") &&
                QRegularExpression("qt6ct|QPlatformDialogHelper|QPlatformTheme|QStyleHints").match(error).hasMatch())
                unset << error.section('\n', 0, 3);
        QVERIFY2(unset.isEmpty(), qPrintable(unset.join("\n")));
    }

    // Escape from the keyboard closes the open year list every time: two fresh starts of the
    // program as shipped, each opening the list and pressing Escape a dozen times.
    void escapeClosesTheYearList()
    {
        int closed = 0, open = 0;
        for (int start = 0; start < 2; ++start) {
            const CliRun run = RunProgram(QStringLiteral(TVL98_ESCAPE_LIST_PROGRAM), {},
                                          QProcessEnvironment::systemEnvironment(), 60000);
            QVERIFY2(run.finished && run.status == 0, run.err.constData());
            closed += int(run.out.count("closed\n"));
            open += int(run.out.count("open\n"));
        }
        qInfo("the year list closed %d times, stayed open %d times", closed, open);
        QCOMPARE(open, 0);
        QCOMPARE(closed, 24);
    }

    // The program as shipped, its own main() and all, keeps its look whatever the desktop's
    // theme: the same font for every control, the same colours and style and no style sheet
    // as it has with no theme at all.
    void shippedStartKeepsItsLook()
    {
        const QProcessEnvironment asSet = QProcessEnvironment::systemEnvironment();
        QProcessEnvironment noTheme = asSet;
        noTheme.remove("QT_QPA_PLATFORMTHEME");
        const CliRun plain = RunProgram(QStringLiteral(TVL98_REPORTING_PROGRAM), {}, noTheme, 30000);
        // Where the setting has no theme, the start without one is the start as set.
        const CliRun themed = asSet.value("QT_QPA_PLATFORMTHEME").isEmpty()
                                  ? plain
                                  : RunProgram(QStringLiteral(TVL98_REPORTING_PROGRAM), {}, asSet, 30000);
        QVERIFY2(themed.finished && themed.status == 0, themed.err.constData());
        QVERIFY2(plain.finished && plain.status == 0, plain.err.constData());
        QVERIFY2(plain.out.contains("\nlook ") && plain.out.contains("sheet=0"), plain.out.constData());
        QCOMPARE(themed.out, plain.out);
    }
};

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    TestDesktop test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_desktop.moc"
