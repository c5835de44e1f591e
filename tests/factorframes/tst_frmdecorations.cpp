// The decorations board as the user meets it: clicks add points up to 25, the pointer frames
// a medal and tells its worth, a press gives the pressed look, the keyboard works the board.
#include "factorfixture.h"

#include "factors/frmdecorations.h"
#include "factors/medalwidget.h"
#include "shell/fonts.h"
#include "shell/messagepanel.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const char* const kParts[] = {"imgMedal", "imgMedalColor", "lblMedal"};
// The medals' points in board order.
constexpr int kPoints[19] = {15, 11, 9, 9, 9, 7, 7, 7, 5, 5, 5, 5, 5, 3, 3, 3, 3, 1, 1};
// The panel's message for a medal.
QString MessageOf(int index)
{
    return QStringLiteral("This Medal is worth %1 %2!").arg(kPoints[index]).arg(kPoints[index] == 1 ? "point" : "points");
}
} // namespace

class TestFrmDecorations : public QObject {
    Q_OBJECT
    FactorProgram run;

    FrmDecorations* frame() const { return Frames::Decorations(); }
    QWidget* Part(const QString& part, int index) const
    {
        return frame()->findChild<QWidget*>(QStringLiteral("%1(%2)").arg(part).arg(index));
    }
    MedalButton* Medal(int index) const { return qobject_cast<MedalButton*>(Part("imgMedal", index)); }
    QString Total() const { return frame()->txtMedalPoints()->text(); }
    QWidget* Board() const { return frame()->findChild<QWidget*>("picDecorations"); }
    // The medals that carry the highlight border.
    QList<int> Highlighted() const
    {
        QList<int> on;
        for (int i = 0; i < 19; ++i)
            if (Medal(i)->highlighted())
                on << i;
        return on;
    }
    bool Pressed(int index) const { return Medal(index)->size() == TwipsSize(1415, 815); }
    bool Normal(int index) const { return Medal(index)->size() == TwipsSize(1455, 855); }

private slots:
    void initTestCase() { InitTestEnvironment(); }
    void init()
    {
        QVERIFY(run.Start());
        QVERIFY(run.Reach("frmDecorations"));
        run.Enlarge();
        PointAt(frame(), QPoint(2, frame()->height() - 2));   // the pointer starts on the background
    }
    void cleanup() { QVERIFY(run.Stop()); }

    void firstLoad()
    {
        QCOMPARE(Total(), QString("0"));
        QCOMPARE(frame()->HighlightedMedal(), -1);
        QVERIFY(Highlighted().isEmpty());
        for (int i = 0; i < 19; ++i)
            QVERIFY2(Normal(i), qPrintable(QString::number(i)));
        QVERIFY(frame()->txtMedalPoints()->isReadOnly());
        QCOMPARE(frame()->findChild<QLabel*>("lbl1")->text(), QString("Total Medal Points:"));
        QCOMPARE(frame()->findChild<QPushButton*>("cmdReset")->text(), QString("Zeroize"));

        // Coming to the board with the mouse, the first medal has the focus but the panel
        // stays empty until the pointer or the keyboard reaches a medal.
        ClickButton(frame(), "Previous");
        ClickButton(run.Shown(), "Next");
        QVERIFY(run.Showing("frmDecorations"));
        QCOMPARE(QApplication::focusWidget(), Medal(0));
        QCOMPARE(MessagePanelText(), QString());
    }

    // A click on any of a medal's three controls adds its points; the total stops at 25.
    void clicks_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<QList<int>>("medals");
        QTest::addColumn<QString>("total");
        for (const char* part : kParts) {
            const QString tag = QString::fromLatin1(part) + ": ";
            QTest::newRow(qPrintable(tag + "Medal of Honor")) << part << QList<int>{0} << "15";
            QTest::newRow(qPrintable(tag + "Medal of Honor twice")) << part << QList<int>{0, 0} << "25";
            QTest::newRow(qPrintable(tag + "Bronze Star, Air Medal, AFAM twice")) << part << QList<int>{9, 13, 18, 18} << "10";
        }
        QTest::newRow("Air Force Cross, Silver Star, Legion of Merit")
            << "imgMedalColor" << QList<int>{1, 4, 6} << "25";
        QTest::newRow("JSAM 26 times") << "lblMedal" << QList<int>(26, 17) << "25";
        QTest::newRow("the last row") << "lblMedal" << QList<int>{15, 16, 17, 18} << "8";
    }
    void clicks()
    {
        QFETCH(QString, part);
        QFETCH(QList<int>, medals);
        QFETCH(QString, total);
        for (int medal : medals)
            LeftPress(Part(part, medal));
        QCOMPARE(Total(), total);
        for (int medal : medals)
            QVERIFY(Normal(medal));
        // At 25 a further click leaves 25.
        if (total == "25") {
            LeftPress(Part(part, 0));
            QCOMPARE(Total(), QString("25"));
        }
        QTest::mouseClick(frame()->findChild<QPushButton*>("cmdReset"), Qt::LeftButton);
        QCOMPARE(Total(), QString("0"));
        LeftPress(Part(part, 3));
        QCOMPARE(Total(), QString("9"));
    }

    // A quick second click on a medal is a second award.
    void doubleClickCountsTwice()
    {
        for (const char* part : {"lblMedal", "imgMedal"}) {
            QWidget* control = Part(part, 5);
            const QPoint at = QString(part) == "imgMedal" ? QPoint(3, 3) : control->rect().center();
            QTest::mouseDClick(control->window()->windowHandle(), Qt::LeftButton, {}, control->mapTo(control->window(), at));
            QVERIFY(Normal(5));
        }
        QCOMPARE(Total(), QString("25"));
        QTest::mouseClick(frame()->findChild<QPushButton*>("cmdReset"), Qt::LeftButton);
        QTest::mouseDClick(Part("imgMedalColor", 17)->window()->windowHandle(), Qt::LeftButton, {},
                           Part("imgMedalColor", 17)->mapTo(frame()->window(), Part("imgMedalColor", 17)->rect().center()));
        QCOMPARE(Total(), QString("2"));
    }

    void hoverMessages_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<int>("medal");
        QTest::addColumn<QString>("message");
        QTest::newRow("Silver Star") << "imgMedal" << 4 << "This Medal is worth 9 points!";
        QTest::newRow("Air Force Achievement Medal") << "lblMedal" << 18 << "This Medal is worth 1 point!";
        QTest::newRow("Medal of Honor") << "imgMedalColor" << 0 << "This Medal is worth 15 points!";
        QTest::newRow("Airman's Medal") << "lblMedal" << 8 << "This Medal is worth 5 points!";
    }
    void hoverMessages()
    {
        QFETCH(QString, part);
        QFETCH(int, medal);
        QFETCH(QString, message);
        QWidget* control = Part(part, medal);
        // On the image area, a point of the frame not covered by the ribbon or the name.
        PointAt(control, part == "imgMedal" ? QPoint(3, 3) : control->rect().center());
        QCOMPARE(MessagePanelText(), message);
        QCOMPARE(Highlighted(), QList<int>{medal});
        QCOMPARE(frame()->HighlightedMedal(), medal);
        QCOMPARE(Total(), QString("0"));
    }

    // From one medal straight to the next, with no move reported between them, the border moves.
    void highlightMoves()
    {
        PointAt(Part("lblMedal", 2));
        PointAt(Part("imgMedalColor", 7));
        QCOMPARE(Highlighted(), QList<int>{7});
        QCOMPARE(MessagePanelText(), QString("This Medal is worth 7 points!"));
        PointAt(Part("imgMedalColor", 7), QPoint(1, 1));   // moves on the same medal repeat the message
        SetMessagePanelText("something else");
        PointAt(Part("imgMedalColor", 7), QPoint(2, 2));
        QCOMPARE(MessagePanelText(), QString("This Medal is worth 7 points!"));
        PointAt(Part("imgMedal", 13), QPoint(2, Part("imgMedal", 13)->height() - 3));
        QCOMPARE(Highlighted(), QList<int>{13});
    }

    // The pointer off the board onto its free space, the frame's background or the toolbar.
    void pointerOffTheBoard_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("free space of the board") << "picDecorations";
        QTest::newRow("between two medals") << "gap";
        QTest::newRow("frame background") << "frmDecorations";
        QTest::newRow("toolbar") << "Toolbar1";
        QTest::newRow("toolbar button") << "Exit";
    }
    void pointerOffTheBoard()
    {
        QFETCH(QString, where);
        PointAt(Part("lblMedal", 11));
        QCOMPARE(Highlighted(), QList<int>{11});
        QVERIFY(!MessagePanelText().isEmpty());
        if (where == "picDecorations")
            PointAt(Board(), QPoint(Board()->width() - 4, Board()->height() / 2));
        else if (where == "gap")   // 1455 wide from x 120, the next medal at x 1680
            PointAt(Board(), TwipsRect(1620, 1500, 0, 0).topLeft());
        else if (where == "frmDecorations")
            PointAt(frame(), QPoint(2, frame()->height() - 2));
        else if (where == "Toolbar1")
            PointAt(frame()->toolbar(), QPoint(frame()->toolbar()->width() - 4, frame()->toolbar()->height() / 2));
        else
            PointAt(frame()->toolbar()->widgetForAction(ToolbarButton(frame(), where)));
        QVERIFY(Highlighted().isEmpty());
        QCOMPARE(frame()->HighlightedMedal(), -1);
        QCOMPARE(MessagePanelText(), QString());
    }

    // A press dips the medal by 10 each way and shrinks its frame by 40; the release undoes it.
    // A second press on a pressed medal changes nothing.
    void pressAndRelease()
    {
        const int medal = 6;
        QWidget* image = Part("imgMedal", medal);
        QWidget* ribbon = Part("imgMedalColor", medal);
        QWidget* name = Part("lblMedal", medal);
        const QList<QPoint> before{image->pos(), ribbon->pos(), name->pos()};
        const QPoint dip(Px(10), Px(10));
        QVERIFY(Normal(medal));

        QTest::mousePress(name, Qt::LeftButton);
        QVERIFY(Pressed(medal));
        QCOMPARE((QList<QPoint>{image->pos(), ribbon->pos(), name->pos()}),
                 (QList<QPoint>{before[0] + dip, before[1] + dip, before[2] + dip}));
        QCOMPARE(ribbon->size(), TwipsSize(1260, 345));
        QTest::mousePress(ribbon, Qt::LeftButton);
        QVERIFY(Pressed(medal));
        QCOMPARE(image->pos(), before[0] + dip);
        QCOMPARE(Total(), QString("0"));

        QTest::mouseRelease(ribbon, Qt::LeftButton);
        QVERIFY(Normal(medal));
        QCOMPARE((QList<QPoint>{image->pos(), ribbon->pos(), name->pos()}), before);
        QCOMPARE(Total(), QString("7"));
        // A release on a medal that is not pressed changes nothing.
        QTest::mouseRelease(image, Qt::MiddleButton);
        QVERIFY(Normal(medal));
        QCOMPARE(image->pos(), before[0]);
        // A press that leaves the medal before its release gives no points.
        QTest::mousePress(image, Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(-30, -30));
        QVERIFY(Normal(medal));
        QCOMPARE(Total(), QString("7"));
    }

    // A right press on a medal gives it the pressed look and opens the pop-up; the release
    // goes to the menu, so the medal stays pressed until the next release on it.
    void rightPressOnAMedal_data()
    {
        QTest::addColumn<QString>("part");
        for (const char* part : kParts)
            QTest::newRow(part) << part;
    }
    void rightPressOnAMedal()
    {
        QFETCH(QString, part);
        const int medal = 12;
        QCOMPARE(RightClick(Part(part, medal)), frame()->controlMenu());
        QVERIFY(Pressed(medal));
        QCOMPARE(Total(), QString("0"));
        LeftPress(Part(part, medal));
        QVERIFY(Normal(medal));
        QCOMPARE(Total(), QString("5"));
    }

    void popupElsewhere_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("opens");
        QTest::newRow("picDecorations") << "picDecorations" << true;
        QTest::newRow("frame") << "frmDecorations" << true;
        QTest::newRow("lbl1") << "lbl1" << false;
        QTest::newRow("txtMedalPoints") << "txtMedalPoints" << false;
        QTest::newRow("cmdReset") << "cmdReset" << false;
        QTest::newRow("toolbar") << "Toolbar1" << false;
    }
    void popupElsewhere()
    {
        QFETCH(QString, control);
        QFETCH(bool, opens);
        QWidget* widget = control == "frmDecorations" ? frame() : frame()->findChild<QWidget*>(control);
        QVERIFY(widget);
        QPoint at = widget->rect().center();
        if (control == "picDecorations")
            at = QPoint(widget->width() - 4, widget->height() / 2);
        else if (control == "frmDecorations")
            at = QPoint(2, widget->height() - 2);
        else if (control == "Toolbar1")
            at = QPoint(widget->width() - 4, widget->height() / 2);
        QCOMPARE(RightClick(widget, at) == frame()->controlMenu(), opens);
        CloseMenus();
    }

    // Tab reaches every medal in board order; the focused medal's worth shows in the panel,
    // Space or Enter adds its points.
    void keyboard()
    {
        frame()->findChild<QPushButton*>("cmdReset")->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), frame()->findChild<QPushButton*>("cmdReset"));
        QCOMPARE(MessagePanelText(), QString());
        Medal(0)->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), Medal(0));
        QCOMPARE(MessagePanelText(), QString("This Medal is worth 15 points!"));
        for (int i = 1; i < 19; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), Medal(i));
            QCOMPARE(MessagePanelText(), MessageOf(i));
        }
        QTest::keyClick(Medal(18), Qt::Key_Space);
        QCOMPARE(Total(), QString("1"));
        QVERIFY(Normal(18));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), Medal(17));
        QTest::keyClick(Medal(17), Qt::Key_Return);
        QTest::keyClick(Medal(17), Qt::Key_Enter);
        QCOMPARE(Total(), QString("3"));
        // Space held down gives the pressed look until it is let go.
        QTest::keyPress(Medal(17), Qt::Key_Space);
        QVERIFY(Pressed(17));
        QTest::keyRelease(Medal(17), Qt::Key_Space);
        QVERIFY(Normal(17));
        QCOMPARE(Total(), QString("4"));
        // Leaving the board for the total box takes the medal's message away.
        QTest::keyClick(Medal(17), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(!qobject_cast<MedalButton*>(QApplication::focusWidget()));
        QCOMPARE(MessagePanelText(), QString());
    }

    // The panel follows the pointer, also after the user has pressed Tab: entering the board
    // leaves it empty, and a press on a medal shows that medal's worth, never the worth of the
    // medal that holds the keyboard focus.
    void messageFollowsThePointer_data()
    {
        QTest::addColumn<QString>("neighbour");   // the frame left for and come back from
        QTest::addColumn<bool>("tabThere");       // Tab pressed on that frame
        QTest::addColumn<bool>("byKeys");         // back with Alt+Left / Alt+Right
        QTest::addColumn<bool>("tabOnBoard");     // Tab pressed on the board before leaving
        QTest::newRow("Next, no Tab anywhere") << "frmEPR" << false << false << false;
        QTest::newRow("Next after a Tab on frmEPR") << "frmEPR" << true << false << false;
        QTest::newRow("Alt+Right after a Tab on frmEPR") << "frmEPR" << true << true << false;
        QTest::newRow("Previous after a Tab on frmAFSC") << "frmAFSC" << true << false << false;
        QTest::newRow("Alt+Left after a Tab on frmAFSC") << "frmAFSC" << true << true << false;
        QTest::newRow("Previous after a Tab on the board") << "frmAFSC" << false << false << true;
        QTest::newRow("Alt+Right after a Tab on the board") << "frmEPR" << false << true << true;
    }
    void messageFollowsThePointer()
    {
        QFETCH(QString, neighbour);
        QFETCH(bool, tabThere);
        QFETCH(bool, byKeys);
        QFETCH(bool, tabOnBoard);
        const bool after = neighbour == "frmAFSC";
        if (tabOnBoard) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), Medal(1));
            QCOMPARE(MessagePanelText(), QString("This Medal is worth 11 points!"));
        }
        ClickButton(frame(), after ? "Next" : "Previous");
        QVERIFY(run.Showing(qPrintable(neighbour)));
        if (tabThere)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (byKeys)
            QTest::keyClick(QApplication::focusWidget(), after ? Qt::Key_Left : Qt::Key_Right, Qt::AltModifier);
        else
            ClickButton(run.Shown(), after ? "Previous" : "Next");
        QVERIFY(run.Showing("frmDecorations"));
        QVERIFY(qobject_cast<MedalButton*>(QApplication::focusWidget()));
        QCOMPARE(MessagePanelText(), QString());

        // The pointer on a medal, a press and a click on it: that medal's worth throughout.
        for (int medal : {13, 18, 9}) {
            PointAt(Part("lblMedal", medal));
            const QString worth = MessageOf(medal);
            QCOMPARE(MessagePanelText(), worth);
            QTest::mousePress(Part("imgMedalColor", medal), Qt::LeftButton);
            QCOMPARE(MessagePanelText(), worth);
            QTest::mouseRelease(Part("imgMedalColor", medal), Qt::LeftButton);
            QCOMPARE(MessagePanelText(), worth);
            LeftPress(Part("imgMedal", medal), QPoint(3, 3));
            QCOMPARE(MessagePanelText(), worth);
        }
        QCOMPARE(Total(), QString("18"));
        // A press on the board's free space or a click on Zeroize shows no medal's worth.
        PointAt(Board(), QPoint(Board()->width() - 4, Board()->height() / 2));
        LeftPress(Board(), QPoint(Board()->width() - 4, Board()->height() / 2));
        QCOMPARE(MessagePanelText(), QString());
        QTest::mouseClick(frame()->findChild<QPushButton*>("cmdReset"), Qt::LeftButton);
        QCOMPARE(MessagePanelText(), QString());

        // A key that moves the focus to a medal shows its worth.
        Medal(4)->setFocus(Qt::OtherFocusReason);
        QCOMPARE(MessagePanelText(), QString());
        QTest::keyClick(Medal(4), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Medal(5));
        QCOMPARE(MessagePanelText(), MessageOf(5));
        QTest::keyClick(Medal(5), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(MessagePanelText(), MessageOf(4));
        // The pointer then moves onto another medal: the panel follows it, and a press there
        // keeps that medal's worth, not the focused one's.
        PointAt(Part("lblMedal", 16));
        QCOMPARE(MessagePanelText(), MessageOf(16));
        LeftPress(Part("lblMedal", 16));
        QCOMPARE(MessagePanelText(), MessageOf(16));
        QCOMPARE(QApplication::focusWidget(), Medal(4));
    }

    // Previous and Next empty the message panel; the border stays where it was.
    void leavingEmptiesThePanel_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Next button") << "Next";
        QTest::newRow("Previous button") << "Previous";
        QTest::newRow("mnuNext from a medal") << "mnuNext";
        QTest::newRow("mnuPrevious from a medal") << "mnuPrevious";
    }
    void leavingEmptiesThePanel()
    {
        QFETCH(QString, how);
        const int medal = 2;
        PointAt(Part("lblMedal", medal));
        QCOMPARE(MessagePanelText(), QString("This Medal is worth 9 points!"));
        if (how.startsWith("mnu")) {
            QWidget* name = Part("lblMedal", medal);
            RightPress(name);
            QMenu* menu = frame()->controlMenu();
            QCOMPARE(OpenPopup(), menu);
            ReleaseRightOnMenu(menu, name->mapToGlobal(name->rect().center()));
            QCOMPARE(OpenPopup(), menu);
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(MenuItem(frame(), qPrintable(how))).center());
        } else {
            ClickButton(frame(), how);
        }
        QTRY_VERIFY(!frame()->isVisible());
        QVERIFY(run.Showing(how.endsWith("Next") ? "frmAFSC" : "frmEPR"));
        QCOMPARE(MessagePanelText(), QString());

        ClickButton(run.Shown(), how.endsWith("Next") ? "Previous" : "Next");
        QVERIFY(run.Showing("frmDecorations"));
        QCOMPARE(Highlighted(), QList<int>{medal});
        PointAt(Board(), QPoint(Board()->width() - 4, Board()->height() / 2));
        QVERIFY(Highlighted().isEmpty());
    }

    void totalStaysAcrossFrames()
    {
        LeftPress(Part("imgMedalColor", 1));
        LeftPress(Part("lblMedal", 14));
        QCOMPARE(Total(), QString("14"));
        ClickButton(frame(), "Previous");
        ClickButton(run.Shown(), "Next");
        QVERIFY(run.Showing("frmDecorations"));
        QCOMPARE(Total(), QString("14"));
    }

    // The medals' places on the board: five to a row, the fourth row of four centred under them.
    void board_data()
    {
        QTest::addColumn<int>("medal");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("corner");
        QTest::newRow("row 1, column 1") << 0 << "Medal of Honor" << QPoint(120, 120);
        QTest::newRow("row 1, column 5") << 4 << "Silver Star" << QPoint(6600, 120);
        QTest::newRow("row 2, column 3") << 7 << "Distinguished Flying Cross" << QPoint(3360, 1080);
        QTest::newRow("row 3, column 4") << 13 << "Air Medal" << QPoint(5040, 2040);
        QTest::newRow("row 4, column 1") << 15 << "Joint Service Commendation Medal" << QPoint(840, 3000);
        QTest::newRow("row 4, column 4") << 18 << "Air Force Achievement Medal" << QPoint(5880, 3000);
    }
    void board()
    {
        QFETCH(int, medal);
        QFETCH(QString, name);
        QFETCH(QPoint, corner);
        QWidget* image = Part("imgMedal", medal);
        auto* ribbon = qobject_cast<QLabel*>(Part("imgMedalColor", medal));
        auto* caption = qobject_cast<QLabel*>(Part("lblMedal", medal));
        QVERIFY(image && ribbon && caption);
        for (QWidget* part : {image, static_cast<QWidget*>(ribbon), static_cast<QWidget*>(caption)})
            QCOMPARE(part->parentWidget(), Board());
        QCOMPARE(image->pos(), TwipsRect(corner.x(), corner.y(), 0, 0).topLeft());
        QCOMPARE(ribbon->geometry(), TwipsRect(corner.x() + 120, corner.y() + 120, 1260, 345));
        QCOMPARE(caption->geometry(), TwipsRect(corner.x() + 120, corner.y() + 480, 1215, 375));
        QVERIFY(!ribbon->pixmap().isNull());
        QVERIFY(ribbon->hasScaledContents());
        QCOMPARE(caption->text(), name);
        QCOMPARE(caption->font(), ClassicFont("Small Fonts", 6));
        QCOMPARE(caption->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        QVERIFY(!caption->autoFillBackground());
        // The ribbon and the name lie over the image area, so the pointer reaches them.
        QCOMPARE(Board()->childAt(ribbon->geometry().center()), ribbon);
        QCOMPARE(Board()->childAt(caption->geometry().center()), caption);
        QCOMPARE(image->accessibleName(), name);
        QCOMPARE(frame()->txtMedalPoints()->accessibleName(), QString("Total Medal Points"));
    }

    // For a screen reader each medal is a button whose press action adds its points.
    void medalIsAButton()
    {
        MedalButton* medal = Medal(16);
        QCOMPARE(medal->accessibleName(), QString("Air Force Commendation Medal"));
        QVERIFY(medal->focusPolicy() & Qt::TabFocus);
        medal->click();
        QCOMPARE(Total(), QString("3"));
        QVERIFY(Normal(16));
    }
};

QTEST_MAIN(TestFrmDecorations)
#include "tst_frmdecorations.moc"
