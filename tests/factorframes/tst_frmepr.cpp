// The EPR frame as the user meets it: ten rating lists in two columns and the points they give.
#include "factorfixture.h"

#include "factors/frmepr.h"
#include "factors/frmtigtis.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace {
// Choices made in order: box index and rating.
using Ratings = QList<std::pair<int, int>>;
} // namespace

// Drives the running program through the EPR frame: a test picks ratings in ten combo boxes and
// reads the points text the frame shows in answer. Before a test, init starts the program and
// passes the TIG/TIS frame with Next; cleanup stops the program again, so ratings are chosen on a
// newly reached frame. The expected points follow one formula: the sum of rating times weight,
// times 27, divided by the sum of the weights used. Other tests cover the way to the neighbouring
// frames and back, places and texts, the popup menu and the accessible names.
class TestFrmEPR : public QObject {
    Q_OBJECT
    FactorProgram run;

    FrmEPR* frame() const { return Frames::EPR(); }
    // Index 0 is report 1 and index 9 is report 10. The lookup goes by object name and gives null
    // when there is no such box, which firstLoad checks for all ten.
    QComboBox* Box(int index) const { return frame()->findChild<QComboBox*>(QStringLiteral("cboEPR(%1)").arg(index)); }
    QString Points() const { return frame()->txtEPRPoints()->text(); }
    QStringList Selections() const
    {
        QStringList texts;
        for (int i = 0; i < 10; ++i)
            texts << Box(i)->currentText();
        return texts;
    }

private slots:
    void initTestCase() { InitTestEnvironment(); }
    void init()
    {
        QVERIFY(run.Start());
        // The first frame may need some turns of the event loop to appear, so this check retries.
        // The step to the EPR frame is checked once, straight after the click.
        QTRY_VERIFY(run.Showing("frmTIGTIS"));
        ClickButton(run.Shown(), "Next");
        QVERIFY(run.Showing("frmEPR"));
    }
    void cleanup() { QVERIFY(run.Stop()); }

    void firstLoad()
    {
        for (int i = 0; i < 10; ++i) {
            QComboBox* box = Box(i);
            QVERIFY(box);
            QVERIFY(!box->isEditable());
            QStringList entries;
            for (int e = 0; e < box->count(); ++e)
                entries << box->itemText(e);
            QCOMPARE(entries, (QStringList{"0", "1", "2", "3", "4", "5"}));
            QCOMPARE(box->currentIndex(), 0);
        }
        // With no rated report the text is a bare 0, not 0.00.
        QCOMPARE(Points(), QString("0"));
        QVERIFY(frame()->txtEPRPoints()->isReadOnly());
        // The mask leaves the vertical alignment flags out of the comparison.
        QCOMPARE(frame()->txtEPRPoints()->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    }

    // A box at 0 counts as no report: the weights 50, 45, 40 and so on go to the rated boxes in
    // order, and a gap uses none up. Reports 1 and 2 at 5 and 4 give (250 + 180) * 27 / 95 =
    // 122.21.
    void ratings_data()
    {
        QTest::addColumn<Ratings>("choices");
        QTest::addColumn<QString>("points");
        QTest::newRow("report 1 at 5") << Ratings{{0, 5}} << "135.00";
        QTest::newRow("report 1 at 4") << Ratings{{0, 4}} << "108.00";
        QTest::newRow("reports 1, 2 at 5, 4") << Ratings{{0, 5}, {1, 4}} << "122.21";
        // Report 2 takes weight 50 and report 3 weight 45: (200 + 225) * 27 / 95 = 120.79.
        QTest::newRow("report 1 unrated, 2, 3 at 4, 5") << Ratings{{1, 4}, {2, 5}} << "120.79";
        // Report 10 is the fourth rated one and so weighs 35: (150 + 180 + 200 + 70) * 27 / 170 =
        // 95.29.
        QTest::newRow("3, 4, 5 and report 10 at 2") << Ratings{{0, 3}, {1, 4}, {2, 5}, {9, 2}} << "95.29";
        QTest::newRow("right column alone: report 6 at 1") << Ratings{{5, 1}} << "27.00";
        // Taking report 1 back to 0 moves every later report up by one weight.
        QTest::newRow("3, 4, 5 then report 1 back to 0") << Ratings{{0, 3}, {1, 4}, {2, 5}, {0, 0}} << "120.79";
        QTest::newRow("rated, then all back to 0") << Ratings{{3, 2}, {7, 5}, {3, 0}, {7, 0}} << "0";
    }
    void ratings()
    {
        QFETCH(Ratings, choices);
        QFETCH(QString, points);
        // The choices are made in list order, so a row can rate a box and later set it back to 0.
        for (const auto& [box, rating] : choices)
            QVERIFY(Choose(Box(box), QString::number(rating)));
        QCOMPARE(Points(), points);
    }

    void allTenReports_data()
    {
        QTest::addColumn<QString>("rating");
        QTest::addColumn<QString>("points");
        // With equal ratings the weights cancel out: 1 * 275 * 27 / 275 = 27.
        QTest::newRow("all at 1") << "1" << "27.00";
        QTest::newRow("all at 5") << "5" << "135.00";
    }
    void allTenReports()
    {
        QFETCH(QString, rating);
        QFETCH(QString, points);
        for (int i = 0; i < 10; ++i)
            QVERIFY(Choose(Box(i), rating));
        QCOMPARE(Points(), points);
    }

    // Choosing the entry a box already shows changes nothing.
    void sameEntryAgain()
    {
        QVERIFY(Choose(Box(0), "5"));
        QVERIFY(Choose(Box(1), "4"));
        QVERIFY(Choose(Box(1), "4"));
        QCOMPARE(Points(), QString("122.21"));
    }

    // Moving away and back neither resets nor recomputes anything.
    void ratingsStayAcrossFrames()
    {
        const Ratings choices{{0, 3}, {4, 1}, {5, 5}, {9, 2}};
        for (const auto& [box, rating] : choices)
            QVERIFY(Choose(Box(box), QString::number(rating)));
        const QStringList chosen = Selections();
        const QString points = Points();
        QCOMPARE(chosen, (QStringList{"3", "0", "0", "0", "1", "5", "0", "0", "0", "2"}));

        // Two round trips follow, one backwards with the buttons and one forwards through the
        // menus. Both are compared with the texts read before leaving, so a reset or a changed
        // total would show.
        ClickButton(frame(), "Previous");
        QVERIFY(run.Showing("frmTIGTIS"));
        ClickButton(run.Shown(), "Next");
        QVERIFY(run.Showing("frmEPR"));
        QCOMPARE(Selections(), chosen);
        QCOMPARE(Points(), points);
        MenuItem(frame(), "mnuNext")->trigger();
        QVERIFY(run.Showing("frmDecorations"));
        MenuItem(run.Shown(), "mnuPrevious")->trigger();
        QVERIFY(run.Showing("frmEPR"));
        QCOMPARE(Selections(), chosen);
        QCOMPARE(Points(), points);
    }

    // Reports 1 to 5 down the left column, 6 to 10 down the right one.
    void layout_data()
    {
        // Rows lie 480 twips apart and the right column stands 1920 to the right of the left one.
        // Report 9 is the fourth row, so its top is 840 + 3 * 480 = 2280.
        QTest::addColumn<int>("index");
        QTest::addColumn<QRect>("label");
        QTest::addColumn<QRect>("box");
        QTest::newRow("report 1, top left") << 0 << TwipsRect(4440, 840, 495, 255) << TwipsRect(5040, 840, 630, 315);
        QTest::newRow("report 3") << 2 << TwipsRect(4440, 1800, 495, 255) << TwipsRect(5040, 1800, 630, 315);
        QTest::newRow("report 5, bottom left") << 4 << TwipsRect(4440, 2760, 495, 255) << TwipsRect(5040, 2760, 630, 315);
        QTest::newRow("report 6, top right") << 5 << TwipsRect(6360, 840, 495, 255) << TwipsRect(6960, 840, 630, 315);
        QTest::newRow("report 9") << 8 << TwipsRect(6360, 2280, 495, 255) << TwipsRect(6960, 2280, 630, 315);
        QTest::newRow("report 10, bottom right") << 9 << TwipsRect(6360, 2760, 495, 255) << TwipsRect(6960, 2760, 630, 315);
    }
    void layout()
    {
        QFETCH(int, index);
        QFETCH(QRect, label);
        QFETCH(QRect, box);
        auto* number = frame()->findChild<QLabel*>(QStringLiteral("lblEPR(%1)").arg(index));
        QVERIFY(number);
        QCOMPARE(number->text(), QString::number(index + 1));
        QCOMPARE(number->geometry(), label);
        QCOMPARE(number->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        QCOMPARE(number->font().pointSizeF(), 9.75);
        QVERIFY(!number->autoFillBackground());
        QCOMPARE(Box(index)->geometry(), box);
        // geometry() is relative to the parent widget, so the rectangles hold only together with
        // this parent.
        QCOMPARE(Box(index)->parentWidget()->objectName(), QString("fraContainer"));
    }

    void textsAndPlaces()
    {
        auto* info = frame()->findChild<QLabel*>("lblInformation");
        QCOMPARE(info->text(), QString("Information:  (AFPAM 36-2241 Vol 1)"));
        QVERIFY(info->font().bold());
        QCOMPARE(info->geometry(), TwipsRect(480, 480, 3255, 255));
        auto* rule = frame()->findChild<QLabel*>("Label1");
        QCOMPARE(rule->text(),
                 QString("EPR Pts:    Max is 135 pts.  Multiply each EPR rating that closed out within 5 years "
                         "immediately preceding the PECD, not to exceed 10 reports, by the time weighted factor for "
                         "that specific report.  The time weighted factor begins with 50 for the most recent report "
                         "and decreases in increments of five (50-45-40-35-30-25-20-15-10-5) for each report on file.  "
                         "Multiply that product by the EPR conversion factor of 27.  Repeat this step for each "
                         "report.  After calculating each report, add the total value of each report for a cum.  "
                         "Divide that sum by the sum of the time weighted factors added together for the promotion "
                         "performance factor."));
        QVERIFY(rule->wordWrap());
        QCOMPARE(rule->palette().color(rule->backgroundRole()), QColor(255, 255, 192));
        QCOMPARE(rule->frameShape(), QFrame::Box);
        QCOMPARE(rule->geometry(), TwipsRect(480, 720, 3375, 3015));
        auto* total = frame()->findChild<QLabel*>("lblPoints");
        QCOMPARE(total->text(), QString("Total Points:"));
        QCOMPARE(total->geometry(), TwipsRect(4680, 3360, 1335, 375));
        QCOMPARE(frame()->txtEPRPoints()->geometry(), TwipsRect(6120, 3360, 1455, 375));
    }

    void popupControls_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("opens");
        for (const char* name : {"Label1", "lblPoints", "lblEPR(0)", "lblEPR(4)", "lblEPR(5)", "lblEPR(9)"})
            QTest::newRow(name) << name << true;
        // These controls must not bring up the frame's own menu; lblInformation is the one label
        // among them.
        for (const char* name : {"cboEPR(0)", "cboEPR(7)", "txtEPRPoints", "lblInformation"})
            QTest::newRow(name) << name << false;
    }
    void popupControls()
    {
        QFETCH(QString, control);
        QFETCH(bool, opens);
        QWidget* widget = frame()->findChild<QWidget*>(control);
        QVERIFY(widget);
        if (qobject_cast<QLabel*>(widget)) {   // a left press on a label does nothing
            LeftPress(widget);
            QVERIFY(!OpenPopup());
        }
        // For a row with opens false, a different menu or none at all passes; what counts is that
        // it is not the frame's controlMenu.
        QCOMPARE(RightClick(widget) == frame()->controlMenu(), opens);
        CloseMenus();
    }

    void namesForScreenReaders()
    {
        for (int i = 0; i < 10; ++i)
            QCOMPARE(Box(i)->accessibleDescription(), QStringLiteral("EPR %1").arg(i + 1));
        QCOMPARE(frame()->txtEPRPoints()->accessibleName(), QString("EPR Total Points"));
    }
};

// Supplies main() with a QApplication. The moc output is included below because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_MAIN(TestFrmEPR)
#include "tst_frmepr.moc"
