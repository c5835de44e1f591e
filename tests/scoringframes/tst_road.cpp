// The whole road, as a user goes it: the welcome frame, the three factor frames, the cut-off
// frame and the results; then back, a change, and forward again to new results. Every
// expected value is worked out by hand below from the program's rules.
#include "scoringfixture.h"

#include "data/cutofftable.h"
#include "factors/frmdecorations.h"
#include "factors/frmepr.h"
#include "factors/frmtigtis.h"
#include "scoring/frmafsc.h"
#include "scoring/frmresults.h"
#include "shell/frmabout.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace {
// What the results frame shows, in its reading order: year, rank, AFSC, EPR, medal, total,
// TIG, TIS, PFE, SKT.
QStringList Results(FrmResults* results)
{
    return {results->lblCycleYear()->text(), results->lblRank()->text(), results->lblAFSC()->text(),
            results->lblEPR()->text(),       results->lblMedal()->text(), results->lblTotal()->text(),
            results->lblTIG()->text(),       results->lblTIS()->text(),   results->lblPFE()->text(),
            results->lblSKT()->text()};
}

// Presses keys on whatever has the keyboard focus.
void Keys(Qt::Key key, int times = 1)
{
    for (int i = 0; i < times; ++i)
        QTest::keyClick(QApplication::focusWidget(), key);
}

// A choice in a drop-down list from the keyboard: the list takes the focus and the user
// types the first character of the entry.
void ChooseByKey(QComboBox* list, const QString& first)
{
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(list, first);
}
} // namespace

class TestRoad : public QObject, ProgramAtStart {
    Q_OBJECT

    Frame* Shown() { return ShownFrame(program->main()); }
    template <class T> T* Control(const QString& name) { return Shown()->findChild<T*>(name); }
    void Next() { ClickButton(Shown(), "Next"); }
    void Previous() { ClickButton(Shown(), "Previous"); }
    bool At(const char* frame) { return Shown() && Shown()->objectName() == QLatin1String(frame); }
    // A left click on a medal where the user sees it, its ribbon.
    void ClickMedal(int index)
    {
        LeftPress(Control<QWidget>(QString("imgMedalColor(%1)").arg(index)));
    }

private slots:
    void initTestCase() { InitTestEnvironment(); }
    void init() { Start(); }
    void cleanup() { QVERIFY(Stop()); }

    void fromStartToResultsAndBack()
    {
        // The welcome frame: "&Ok" fills the table while the bar runs to its end.
        auto* bar = program->main()->about()->findChild<QProgressBar*>("pbar1");
        QVERIFY(bar);
        program->PressOk();
        QCOMPARE(bar->value(), 215);
        QCOMPARE(bar->maximum(), 215);
        QCOMPARE(CutOffTable.RowCount, std::int16_t(216));
        QTRY_VERIFY(At("frmTIGTIS"));
        QVERIFY(!program->main()->about()->isVisible());

        // The first frame starts on "1998" and "SSgt", both calendars on 21 December 1997.
        auto* year = Control<QComboBox>("cboYear");
        auto* rank = Control<QComboBox>("cboRank");
        auto* tigPoints = Control<QLineEdit>("txtTIGPoints");
        auto* tisPoints = Control<QLineEdit>("txtTISPoints");
        QVERIFY(year && rank && tigPoints && tisPoints);
        QCOMPARE(year->currentText(), QString("1998"));
        QCOMPARE(rank->currentText(), QString("SSgt"));
        // The SSgt cycle of 1998 ends in August 1999.
        // Date of rank 10 January 1992: 7 years and 7 months, the 10th earns no day credit:
        // 7 x 6 + 7 x 1/2 = 45.50. The calendar goes back 71 months (to 21 January 1992),
        // to the 1st and nine days on.
        Control<QCalendarWidget>("calTIG")->setFocus(Qt::TabFocusReason);
        Keys(Qt::Key_PageUp, 71);
        Keys(Qt::Key_Home);
        Keys(Qt::Key_Right, 9);
        QCOMPARE(Control<QCalendarWidget>("calTIG")->selectedDate(), QDate(1992, 1, 10));
        QCOMPARE(tigPoints->text(), QString("45.50"));
        // TAFMS date 1 August 1984: 15 years and 0 months, and 31 - 1 = 30 days left earn
        // the sixth: 15 x 2 + 1/6 = 30.17.
        Control<QCalendarWidget>("calTIS")->setFocus(Qt::TabFocusReason);
        Keys(Qt::Key_PageUp, 160);
        Keys(Qt::Key_Home);
        QCOMPARE(Control<QCalendarWidget>("calTIS")->selectedDate(), QDate(1984, 8, 1));
        QCOMPARE(tisPoints->text(), QString("30.17"));
        QCOMPARE(tigPoints->text(), QString("45.50"));
        Next();

        // EPRs: the latest report rated 5 alone gives 5 x 27 = 135.00.
        QVERIFY(At("frmEPR"));
        QCOMPARE(Control<QLineEdit>("txtEPRPoints")->text(), QString("0"));
        ChooseByKey(Control<QComboBox>("cboEPR(0)"), "5");
        QCOMPARE(Control<QLineEdit>("txtEPRPoints")->text(), QString("135.00"));
        Next();

        // Decorations: the Legion of Merit is worth 7.
        QVERIFY(At("frmDecorations"));
        QCOMPARE(Control<QLineEdit>("txtMedalPoints")->text(), QString("0"));
        ClickMedal(6);
        QCOMPARE(Control<QLineEdit>("txtMedalPoints")->text(), QString("7"));
        Next();

        // The cut-off frame: SSgt cut-offs of 00XXX, 1997 chosen.
        QVERIFY(At("frmAFSC"));
        auto* afsc = qobject_cast<FrmAFSC*>(Shown());
        auto* list = Control<QListWidget>("lstAFSC");
        QCOMPARE(afsc->lblR()->text(), QString("SSgt"));
        ClickEntry(list, 0);
        QCOMPARE(Control<QLabel>("lbla")->text(), QString("00XXX"));
        QCOMPARE(Control<QLineEdit>("txtCutOff(0)")->text(), QString("317.27"));
        QCOMPARE(Control<QLineEdit>("txtCutOff(1)")->text(), QString("230.58"));
        QVERIFY(Control<QRadioButton>("optChoice(0)")->isChecked());
        Next();

        // 7 + 135 + 45.5 + 30.17 = 217.67; (317.27 - 217.67) / 2 = 49.80.
        QVERIFY(At("frmResults"));
        auto* results = qobject_cast<FrmResults*>(Shown());
        QCOMPARE(Results(results), (QStringList{"1998", "SSgt", "00XXX", "135.00", "7", "217.67", "45.50", "30.17",
                                                "49.80", "49.80"}));

        // Back: the results go blank; the cut-off frame is as it was left.
        Previous();
        QVERIFY(At("frmAFSC"));
        QCOMPARE(Results(Frames::Results()), QStringList(10, QString()));
        QCOMPARE(Control<QLabel>("lbla")->text(), QString("00XXX"));
        QCOMPARE(list->currentRow(), 0);

        // A Medal of Honor in place of the Legion of Merit: 15 + 135 + 45.5 + 30.17 = 225.67,
        // (317.27 - 225.67) / 2 = 45.80.
        Previous();
        QVERIFY(At("frmDecorations"));
        QTest::mouseClick(Control<QPushButton>("cmdReset"), Qt::LeftButton);
        ClickMedal(0);
        QCOMPARE(Control<QLineEdit>("txtMedalPoints")->text(), QString("15"));
        Next();
        Next();
        QVERIFY(At("frmResults"));
        QCOMPARE(Results(qobject_cast<FrmResults*>(Shown())),
                 (QStringList{"1998", "SSgt", "00XXX", "135.00", "15", "225.67", "45.50", "30.17", "45.80",
                              "45.80"}));

        // All the way back to the first frame: testing for TSgt, the cycle ends in July 1999.
        for (const char* frame : {"frmAFSC", "frmDecorations", "frmEPR", "frmTIGTIS"}) {
            Previous();
            QVERIFY2(At(frame), frame);
        }
        ChooseByKey(rank, "T");
        QCOMPARE(rank->currentText(), QString("TSgt"));
        // TIG: 10 January 1992 gives 7 years and 6 months: 42 + 3 = 45.00. TIS: August lies
        // after July, so 1 August 1984 counts from 1985 with 19 - 8 = 11 months: 14 x 2 +
        // 11/6 + 1/6 = 30.00.
        QCOMPARE(tigPoints->text(), QString("45.00"));
        QCOMPARE(tisPoints->text(), QString("30.00"));
        Next();
        // Report 2 rated 3: (5 x 50 + 3 x 45) x 27 / 95 = 109.42.
        ChooseByKey(Control<QComboBox>("cboEPR(1)"), "3");
        QCOMPARE(Control<QLineEdit>("txtEPRPoints")->text(), QString("109.42"));
        Next();
        Next();

        // The rank moved on to lblR, and the cut-offs of 00XXX with it: the TSgt ones.
        QVERIFY(At("frmAFSC"));
        QCOMPARE(afsc->lblR()->text(), QString("TSgt"));
        QCOMPARE(Control<QLabel>("lbla")->text(), QString("00XXX"));
        QCOMPARE(Control<QLineEdit>("txtCutOff(0)")->text(), QString("356.6"));
        QCOMPARE(Control<QLineEdit>("txtCutOff(1)")->text(), QString("281.68"));
        ClickEntry(list, 2);
        QCOMPARE(Control<QLabel>("lbla")->text(), QString("1A0X1"));
        QCOMPARE(Control<QLineEdit>("txtCutOff(0)")->text(), QString("368.45"));
        QCOMPARE(Control<QLineEdit>("txtCutOff(1)")->text(), QString("358.3"));
        QTest::mouseClick(Control<QRadioButton>("optChoice(1)"), Qt::LeftButton);
        Next();
        // 15 + 109.42 + 45 + 30 = 199.42; (358.3 - 199.42) / 2 = 79.44.
        QVERIFY(At("frmResults"));
        QCOMPARE(Results(qobject_cast<FrmResults*>(Shown())),
                 (QStringList{"1998", "TSgt", "1A0X1", "109.42", "15", "199.42", "45.00", "30.00", "79.44",
                              "79.44"}));

        // An own cut-off typed as 350 and letters counts as 350: (350 - 199.42) / 2 = 75.29.
        Previous();
        auto* own = Control<QLineEdit>("txtCutOff(2)");
        own->setFocus(Qt::TabFocusReason);
        QTest::keyClick(own, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(own, "350abc");
        QTest::mouseClick(Control<QRadioButton>("optChoice(2)"), Qt::LeftButton);
        Next();
        QCOMPARE(Results(qobject_cast<FrmResults*>(Shown())),
                 (QStringList{"1998", "TSgt", "1A0X1", "109.42", "15", "199.42", "45.00", "30.00", "75.29",
                              "75.29"}));
        QCOMPARE(program->exits(), 0);
    }
};

QTEST_MAIN(TestRoad)
#include "tst_road.moc"
