// The whole road without a mouse: from the welcome frame to the results and back, with
// nothing but keys. Tab and Shift+Tab move the focus, the arrow, page, Home and End keys
// and Space and Enter work the lists, the calendars and the medals, Alt+Right and Alt+Left
// move between the frames. Every expected value is worked out by hand below.
#include "qualitysupport.h"

#include "factors/frmdecorations.h"
#include "factors/frmtigtis.h"
#include "scoring/frmafsc.h"
#include "shell/frames.h"
#include "shell/messagepanel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>

namespace {
// Counts every mouse event that reaches a widget of the program.
class MouseWatch : public QObject {
public:
    int events = 0;
    QStringList seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            if (watched->isWidgetType()) {
                ++events;
                seen << QString("%1 on %2").arg(int(event->type())).arg(watched->objectName());
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

// A key pressed where the keyboard focus is: the window system hands it to the focus
// window, or to the pop-up that holds the keyboard.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int times = 1)
{
    for (int i = 0; i < times; ++i)
        QTest::keyClick(static_cast<QWidget*>(nullptr), key, modifiers);
}

void Type(const QString& text)
{
    for (QChar c : text)
        QTest::keyClick(static_cast<QWidget*>(nullptr), c.toLatin1());
}

// The control of the program that has the keyboard focus (a calendar for its day grid).
QString FocusedControl()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return {};
    QWidget* owner = OwningControl(focus, nullptr);
    return owner ? owner->objectName() : focus->objectName();
}

// Moves the focus with Tab (or Shift+Tab) until the named control has it.
bool TabTo(const QString& name, bool backwards = false)
{
    for (int i = 0; i < 40 && FocusedControl() != name; ++i)
        Press(backwards ? Qt::Key_Backtab : Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    return FocusedControl() == name;
}
} // namespace

class TestKeyboardRoad : public QObject, ProgramAtStart {
    Q_OBJECT
    MouseWatch mice;

    Frame* Shown() const { return TheShownFrame(program->main()); }
    bool At(const char* name) const { return Shown() && Shown()->objectName() == QLatin1String(name); }
    template <class T> T* Control(const char* name) const { return Shown()->findChild<T*>(QLatin1String(name)); }
    QString Text(const char* name) const { return Control<QLineEdit>(name)->text(); }

private slots:
    void initTestCase() { InitTestEnvironment(); }
    void init()
    {
        Start();
        mice.events = 0;
        mice.seen.clear();
        qApp->installEventFilter(&mice);
    }
    void cleanup()
    {
        qApp->removeEventFilter(&mice);
        QVERIFY(Stop());
    }

    void wholeRoadByKeys()
    {
        // The welcome frame: Alt+O is "&Ok".
        QCOMPARE(FocusedControl(), QString("cmdOk"));
        Press(Qt::Key_O, Qt::AltModifier);
        QTRY_VERIFY(At("frmTIGTIS"));

        // Testing for TSgt in 1999: the cycle ends in July 2000. The year list has the focus.
        QCOMPARE(FocusedControl(), QString("cboYear"));
        Press(Qt::Key_Down);
        QCOMPARE(Control<QComboBox>("cboYear")->currentText(), QString("1999"));
        QVERIFY(TabTo("cboRank"));
        Press(Qt::Key_Up);   // "MSgt", "TSgt", "SSgt": one up from "SSgt"
        QCOMPARE(Control<QComboBox>("cboRank")->currentText(), QString("TSgt"));

        // Date of rank 16 June 1994, from 21 December 1997: three years back with Ctrl+Page Up,
        // six months with Page Up, five days with Left. 6 whole years and 1 month (June to
        // July), and the 16th earns the half point: 6 x 6 + 1/2 + 1/2 = 37.00.
        QVERIFY(TabTo("calTIG"));
        Press(Qt::Key_PageUp, Qt::ControlModifier, 3);
        Press(Qt::Key_PageUp, Qt::NoModifier, 6);
        Press(Qt::Key_Left, Qt::NoModifier, 5);
        QCOMPARE(Control<QCalendarWidget>("calTIG")->selectedDate(), QDate(1994, 6, 16));
        QCOMPARE(Text("txtTIGDate"), QString("6/16/1994"));
        QCOMPARE(Text("txtTIGPoints"), QString("37.00"));
        // TAFMS date 3 September 1986: September lies after July, so it counts from 1987 with
        // 19 - 9 = 10 months: 13 whole years; 31 - 3 = 28 days left earn the sixth:
        // 13 x 2 + 10/6 + 1/6 = 27.83.
        QVERIFY(TabTo("calTIS"));
        Press(Qt::Key_PageUp, Qt::ControlModifier, 11);
        Press(Qt::Key_PageUp, Qt::NoModifier, 3);
        Press(Qt::Key_Home);
        Press(Qt::Key_Right, Qt::NoModifier, 2);
        QCOMPARE(Control<QCalendarWidget>("calTIS")->selectedDate(), QDate(1986, 9, 3));
        QCOMPARE(Text("txtTISPoints"), QString("27.83"));
        QCOMPARE(Text("txtTIGPoints"), QString("37.00"));
        Press(Qt::Key_Right, Qt::AltModifier);

        // EPRs 5, 4, none, 3, none, none, 2: weights 50, 45, 40 and 35 (170 in all);
        // (250 + 180 + 120 + 70) x 27 / 170 = 98.47.
        QVERIFY(At("frmEPR"));
        QCOMPARE(FocusedControl(), QString("cboEPR(0)"));
        Press(Qt::Key_End);
        QVERIFY(TabTo("cboEPR(1)"));
        Press(Qt::Key_Down, Qt::NoModifier, 4);
        QVERIFY(TabTo("cboEPR(3)"));
        Press(Qt::Key_PageDown, Qt::NoModifier, 3);
        QVERIFY(TabTo("cboEPR(6)"));
        Press(Qt::Key_Space);   // the list drops down; Down twice and Enter pick "2"
        auto* list = Control<QComboBox>("cboEPR(6)");
        QTRY_VERIFY(list->view()->isVisible());
        Press(Qt::Key_Down, Qt::NoModifier, 2);
        Press(Qt::Key_Return);
        QTRY_VERIFY(!list->view()->isVisible());
        // The offscreen platform does not hand the activation back when a pop-up closes, as
        // a window system does.
        if (QApplication::activeWindow() != program->main()) {
            program->main()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(program->main()));
        }
        QStringList ratings;
        for (int i = 0; i < 10; ++i)
            ratings << Control<QComboBox>(qPrintable(QString("cboEPR(%1)").arg(i)))->currentText();
        QCOMPARE(ratings, (QStringList{"5", "4", "0", "3", "0", "0", "2", "0", "0", "0"}));
        QCOMPARE(Text("txtEPRPoints"), QString("98.47"));
        Press(Qt::Key_Right, Qt::AltModifier);

        // Medals: Silver Star 9 (Space), Air Medal 3 (Enter), Meritorious Service Medal 5
        // (back one with Shift+Tab), Joint Service Achievement Medal 1 twice: 19.
        QVERIFY(At("frmDecorations"));
        QCOMPARE(FocusedControl(), QString("imgMedal(0)"));
        QVERIFY(TabTo("imgMedal(4)"));
        Press(Qt::Key_Space);
        QCOMPARE(Text("txtMedalPoints"), QString("9"));
        QVERIFY(TabTo("imgMedal(13)"));
        Press(Qt::Key_Return);
        QCOMPARE(Text("txtMedalPoints"), QString("12"));
        QVERIFY(TabTo("imgMedal(12)", true));
        Press(Qt::Key_Space);
        QCOMPARE(Text("txtMedalPoints"), QString("17"));
        QVERIFY(TabTo("imgMedal(17)"));
        QCOMPARE(MessagePanelText(), QString("This Medal is worth 1 point!"));
        Press(Qt::Key_Space, Qt::NoModifier, 2);
        QCOMPARE(Text("txtMedalPoints"), QString("19"));
        Press(Qt::Key_Right, Qt::AltModifier);

        // The cut-off frame: the rank came along; typing "2A0X1" finds 2A0X1A, Down goes on
        // to 2A0X1B, whose TSgt cut-offs are 330.61 (1997) and 315.06 (1996).
        QVERIFY(At("frmAFSC"));
        QCOMPARE(MessagePanelText(), QString());
        auto* afsc = qobject_cast<FrmAFSC*>(Shown());
        QCOMPARE(afsc->lblR()->text(), QString("TSgt"));
        QCOMPARE(FocusedControl(), QString("lstAFSC"));
        Type("2A0X1");
        QCOMPARE(Control<QLabel>("lbla")->text(), QString("2A0X1A"));
        Press(Qt::Key_Down);
        QCOMPARE(Control<QLabel>("lbla")->text(), QString("2A0X1B"));
        QCOMPARE(Text("txtCutOff(0)"), QString("330.61"));
        QCOMPARE(Text("txtCutOff(1)"), QString("315.06"));
        // The options stand 96, 97, own from left to right; Left moves the choice from the
        // 1997 cut-off to the 1996 one.
        QVERIFY(TabTo("optChoice(0)"));
        Press(Qt::Key_Left);
        QVERIFY(Control<QRadioButton>("optChoice(1)")->isChecked());
        Press(Qt::Key_Right, Qt::AltModifier);

        // 19 + 98.47 + 37 + 27.83 = 182.30; (315.06 - 182.30) / 2 = 66.38.
        QVERIFY(At("frmResults"));
        QCOMPARE(ResultsShown(Frames::Results()), (QStringList{"1999", "TSgt", "2A0X1B", "98.47", "19", "182.30",
                                                               "37.00", "27.83", "66.38", "66.38"}));

        // Back: the results go blank, the cut-off frame is as it was left.
        Press(Qt::Key_Left, Qt::AltModifier);
        QVERIFY(At("frmAFSC"));
        QCOMPARE(ResultsShown(Frames::Results()), QStringList(10, QString()));
        QCOMPARE(Control<QLabel>("lbla")->text(), QString("2A0X1B"));
        QVERIFY(Control<QRadioButton>("optChoice(1)")->isChecked());

        // An own cut-off of 350, typed with words after it, chooses it (the group's tab stop
        // moves along): (350 - 182.30) / 2 = 83.85.
        QVERIFY(TabTo("txtCutOff(2)"));
        Press(Qt::Key_A, Qt::ControlModifier);
        Type("350 points");
        QCOMPARE(Text("txtCutOff(2)"), QString("350 points"));
        QVERIFY(Control<QRadioButton>("optChoice(2)")->isChecked());
        QVERIFY(!Control<QRadioButton>("optChoice(1)")->isChecked());
        QVERIFY(TabTo("optChoice(2)", true));
        Press(Qt::Key_Right, Qt::AltModifier);
        QVERIFY(At("frmResults"));
        QCOMPARE(ResultsShown(Frames::Results()), (QStringList{"1999", "TSgt", "2A0X1B", "98.47", "19", "182.30",
                                                               "37.00", "27.83", "83.85", "83.85"}));

        QCOMPARE(program->exits(), 0);
        QVERIFY2(mice.events == 0, qPrintable(mice.seen.join(", ")));
    }
};

QTEST_MAIN(TestKeyboardRoad)
#include "tst_keyboardroad.moc"
