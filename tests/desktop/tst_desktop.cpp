// The program on a real desktop: an X server with a window manager (run by desktop.sh).
// At the start size every control of every frame lies whole in the visible part of the
// client area and below the frame's toolbar, both calendars show the last days of a
// six-week month, and the information dialog shows its OK button and portrait whole.
// Positions come from the X server itself (xwininfo, the window manager's frame extents).
#include "framefixture.h"
#include "testsupport.h"

#include "shell/frames.h"
#include "shell/frmabout.h"
#include "shell/frmtvlinfo.h"
#include "shell/mdifrmwaps.h"
#include "shell/twips.h"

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

// The window's inner rectangle on the screen, as the X server has it.
QRect XClientRect(const QWidget* window)
{
    const QString info = RunX("xwininfo", {"-id", QString::number(window->winId())});
    const QRect rect(Field(info, "Absolute upper-left X"), Field(info, "Absolute upper-left Y"), Field(info, "Width"),
                     Field(info, "Height"));
    return info.isEmpty() ? QRect() : rect;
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
    return QMargins(match.captured(1).toInt(), match.captured(3).toInt(), match.captured(2).toInt(),
                    match.captured(4).toInt());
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

class TestDesktop : public QObject {
    Q_OBJECT
    std::unique_ptr<ModalGuard> m_guard;
    std::unique_ptr<RunningProgram> m_program;

    MDIFrmWAPS* Main() const { return m_program->main(); }

    // The part of the client area the user can see: inside the window as the X server
    // places it, inside the screen, and not under the status bar.
    QRect VisibleClientArea() const
    {
        const QRect screen = Main()->screen()->geometry();
        return GlobalRect(Main()->mdiArea()->viewport()) & XClientRect(Main()) & screen;
    }

    // Checks that every control lies whole in the area, each failure named.
    static QStringList Cut(const QList<QWidget*>& controls, const QRect& area, int below)
    {
        QStringList cut;
        for (QWidget* control : controls) {
            const QRect rect = GlobalRect(control);
            const QRect seen = Unclipped(control) & area;
            if (seen != rect || rect.top() < below)
                cut << control->objectName() + ' ' + Describe(rect) + " seen " + Describe(seen);
        }
        return cut;
    }

    // Shows the named frame the way a user gets there: "&Ok" on the welcome frame, then
    // Previous or Next on the toolbar.
    bool Reach(const QString& name)
    {
        if (Main()->about()->subWindow()->isVisible())
            m_program->PressOk();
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
        m_guard = std::make_unique<ModalGuard>();
        m_program = std::make_unique<RunningProgram>();
        QVERIFY(QTest::qWaitForWindowExposed(Main(), 20000));
        // The window manager has framed the window, the program knows the frame (and has
        // fitted the window to it), and the X server has the window where the program has it.
        QTRY_VERIFY_WITH_TIMEOUT(FrameExtents(Main()).top() > 0, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(Main()->frameGeometry() != Main()->geometry(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(XClientRect(Main()), Main()->geometry(), 10000);
    }
    void cleanupTestCase()
    {
        m_program.reset();
        QVERIFY(m_guard->Check());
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
        QVERIFY2(Main()->screen()->geometry().contains(outer), qPrintable(Describe(outer)));
        QCOMPARE(Main()->frameGeometry(), outer);
        // 8295 wide outside, and as high as 5535 or, where that leaves too little, as a
        // client area of 5115 under the status bar needs; centred on the screen.
        QCOMPARE(outer.width(), Px(8295));
        const int statusBar = Main()->statusBar()->height();
        QCOMPARE(Main()->mdiArea()->viewport()->height(),
                 std::max(Px(5115), Px(5535) - extents.top() - extents.bottom() - statusBar));
        const QRect screen = Main()->screen()->geometry();
        QVERIFY(std::abs(outer.left() - (screen.width() - outer.width()) / 2.0) <= 1);
        QVERIFY(std::abs(outer.top() - (screen.height() - outer.height()) / 2.0) <= 1);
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
        const QStringList cut = Cut(controls << welcome, VisibleClientArea(), INT_MIN);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join("; ")));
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
        QVERIFY2((Unclipped(frame->toolbar()) & area) == toolbar, qPrintable(Describe(toolbar)));
        // The content area holds the controls; its edges may pass under the toolbar.
        QList<QWidget*> controls = Controls(frame);
        controls.removeOne(frame->toolbar());
        controls.removeOne(frame->contentArea());
        QVERIFY(controls.size() > 5);
        const QStringList cut = Cut(controls, area, toolbar.bottom() + 1);
        QVERIFY2(cut.isEmpty(), qPrintable(QString("%1 of %2 controls cut: ").arg(cut.size()).arg(controls.size()) +
                                           cut.join("; ")));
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
        m_guard->Expect("Information on TVL98");
        ClickButton(ShownFrame(Main()), "Info");
        FrmTVLInfo* info = Frames::TVLInfo();
        QVERIFY(QTest::qWaitForWindowExposed(info, 20000));
        QTRY_VERIFY_WITH_TIMEOUT(FrameExtents(info).top() > 0, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(info->frameGeometry() != info->geometry(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(XClientRect(info), info->geometry(), 10000);
        const QRect client = XClientRect(info);
        const QRect outer = client.marginsAdded(FrameExtents(info));
        qInfo("information dialog: inner area %s, outer %s", qPrintable(Describe(client)), qPrintable(Describe(outer)));
        QVERIFY2(info->screen()->geometry().contains(outer), qPrintable(Describe(outer)));

        const QList<QWidget*> controls = Controls(info);
        for (const char* name : {"cmdOK", "Picture1", "txtInfo", "Label1", "Label2"})
            QVERIFY2(controls.contains(info->findChild<QWidget*>(name)), name);
        const QStringList cut = Cut(controls, client & info->screen()->geometry(), INT_MIN);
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
};

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
