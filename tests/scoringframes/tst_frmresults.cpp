// The results frame: its panel and labels, blank until the cut-off frame fills it and blank
// again after Previous. Printing it is tested in tests/print.
#include "scoringfixture.h"

#include "scoring/frmresults.h"
#include "shell/twips.h"

#include <QLabel>
#include <QMenu>

namespace {
// Checks the results frame's layout, painting, commands and life cycle. The ten value labels named
// here are the common thread: ValueTexts reads them in this order, and the tests use them to
// compare contents or to check that they lie on the panel. ReachResults walks through the program
// with Next so that the cut-off frame fills the labels, while the layout test goes to the frame
// directly and looks at it still blank.
const char* const kValueLabels[] = {"lblCycleYear", "lblRank", "lblAFSC", "lblEPR", "lblMedal",
                                    "lblTotal", "lblTIG", "lblTIS", "lblPFE", "lblSKT"};

QStringList ValueTexts(FrmResults* results)
{
    QStringList texts;
    for (const char* name : kValueLabels)
        texts << results->findChild<QLabel*>(name)->text();
    return texts;
}
} // namespace

class TestFrmResults : public QObject, ProgramPastWelcome {
    Q_OBJECT

    // Goes forward with Next to the results, which the cut-off frame fills on the way.
    FrmResults* ReachResults()
    {
        // At most four clicks, so a Next that leads nowhere ends the loop instead of hanging the
        // test. It also stops when no frame is shown.
        for (int i = 0; i < 4 && Shown() && Shown()->objectName() != "frmResults"; ++i)
            ClickButton(Shown(), "Next");
        // Null when the walk ended on another frame or on none, which is why callers verify the
        // result before using it.
        return qobject_cast<FrmResults*>(Shown());
    }

private slots:
    void initTestCase() { InitTestEnvironment(); }
    void init()
    {
        QVERIFY(Start());
    }
    void cleanup() { QVERIFY(Stop()); }

    void labelsAtTheirPlaces_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("description");
        // Position of the caption in twips. The value label is expected 1200 twips further right
        // at the same height: the year's caption is at 1440 and its value at 2640, both at 720
        // down.
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::newRow("year") << "lblYear" << "Cycle Year:" << "lblCycleYear" << "Cycle Year" << 1440.0 << 720.0;
        QTest::newRow("rank") << "Label1" << "Rank testing for:" << "lblRank" << "Rank testing for" << 1440.0 << 1200.0;
        QTest::newRow("afsc") << "Label2" << "AFSC testing in:" << "lblAFSC" << "AFSC testing in" << 1440.0 << 1680.0;
        QTest::newRow("epr") << "Label5" << "EPR Points:" << "lblEPR" << "EPR Points" << 4320.0 << 720.0;
        QTest::newRow("medal") << "Label6" << "Medal Points:" << "lblMedal" << "Medal Points" << 4320.0 << 1200.0;
        QTest::newRow("total") << "Label7" << "Total Points:" << "lblTotal" << "Total Points" << 4320.0 << 1680.0;
        QTest::newRow("tig") << "Label3" << "Time in Grade Points:" << "lblTIG" << "Time in Grade Points" << 1440.0
                             << 2400.0;
        QTest::newRow("tis") << "Label4" << "Time in Service Points:" << "lblTIS" << "Time in Service Points"
                             << 1440.0 << 3240.0;
        QTest::newRow("pfe") << "Label9" << "PFE Score Needed:" << "lblPFE" << "PFE Score Needed" << 4320.0 << 2400.0;
        QTest::newRow("skt") << "Label8" << "SKT Score Needed:" << "lblSKT" << "SKT Score Needed" << 4320.0 << 3120.0;
    }
    void labelsAtTheirPlaces()
    {
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QFETCH(QString, value);
        QFETCH(QString, description);
        QFETCH(double, x);
        QFETCH(double, y);
        FrmResults* results = Frames::Results();
        QWidget* container = results->contentArea();
        // Only direct children count, because geometry() is relative to the parent and is compared
        // with coordinates inside the content area.
        auto* captionLabel = container->findChild<QLabel*>(caption, Qt::FindDirectChildrenOnly);
        auto* valueLabel = container->findChild<QLabel*>(value, Qt::FindDirectChildrenOnly);
        QVERIFY(captionLabel && valueLabel);
        QCOMPARE(captionLabel->text(), text);
        QCOMPARE(captionLabel->geometry(), TwipsRect(x, y, 1215, 375));
        // The caption is 1215 twips wide but the value starts 1200 to its right, so they overlap
        // by 15. The caption must stay transparent, while the value paints its own white
        // background.
        QVERIFY(!captionLabel->autoFillBackground());
        QCOMPARE(valueLabel->geometry(), TwipsRect(x + 1200, y, 1095, 255));
        // Has to be looked at before anything fills the frame.
        QVERIFY(valueLabel->text().isEmpty());
        QCOMPARE(valueLabel->accessibleDescription(), description);
        QVERIFY(valueLabel->autoFillBackground());
        QCOMPARE(valueLabel->palette().color(QPalette::Window), QColor(255, 255, 255));
        QCOMPARE(valueLabel->frameShape(), QFrame::Box);
        QCOMPARE(valueLabel->alignment(), Qt::Alignment(Qt::AlignCenter));
        // A right press on either label opens the frame's menu.
        Frames::GoTo(qobject_cast<Frame*>(Shown()), FrameId::Results);
        // A child widget is visible only once its ancestors are, so this also waits for the frame
        // itself.
        QTRY_VERIFY(valueLabel->isVisible());
        for (QLabel* label : {captionLabel, valueLabel}) {
            RightPress(label, QPoint(2, 2));
            QVERIFY2(OpenPopup() == results->controlMenu(), qPrintable(label->objectName()));
            // Closed before the next label is pressed; otherwise the menu left open by the caption
            // could pass for the one the value label should open.
            CloseMenus();
        }
    }

    // The yellow panel lies over the black one, which shows as a shadow right and below;
    // the line parts the two blocks.
    void panelWithItsShadow()
    {
        FrmResults* results = ReachResults();
        QVERIFY(results);
        QWidget* container = results->contentArea();
        auto* panel = container->findChild<QWidget*>("shp1");
        auto* shadow = container->findChild<QWidget*>("Shape1");
        auto* line = container->findChild<QWidget*>("Line1");
        QVERIFY(panel && shadow && line);
        QCOMPARE(panel->geometry(), TwipsRect(240, 360, 7215, 3615));
        // Same size as the panel but 240 twips further right and down. That leaves a strip 240
        // wide along the right and bottom edges, and the samples below are taken 120 into it, at
        // its middle.
        QCOMPARE(shadow->geometry(), TwipsRect(480, 600, 7215, 3615));
        QCOMPARE(line->x(), Px(360));
        // QRect::right() is x + width - 1, one pixel short of the edge, and converting twips
        // rounds as well, so one pixel of difference is allowed.
        QVERIFY(std::abs(line->geometry().right() - Px(7320)) <= 1);
        QVERIFY(std::abs(line->y() - Px(2160)) <= 1);

        const QImage image = container->grab().toImage();
        const QColor yellow(255, 255, 192);
        // The panel's centre is at about 2167 twips, practically on the dividing line at 2160, so
        // the sample is moved 1000 down to hit plain yellow.
        const QPoint insidePanel = panel->geometry().center() + QPoint(0, Px(1000));   // no label there
        QCOMPARE(image.pixelColor(insidePanel), yellow);
        // The shadow strips below and to the right of the panel, and no shadow above it.
        QCOMPARE(image.pixelColor(panel->geometry().center().x(), panel->geometry().bottom() + Px(120)), QColor(Qt::black));
        QCOMPARE(image.pixelColor(panel->geometry().right() + Px(120), panel->geometry().center().y()), QColor(Qt::black));
        // This point is 480 twips down, level with the panel but above the shadow's top at 600, so
        // it must not be black.
        QVERIFY(image.pixelColor(panel->geometry().right() + Px(120), panel->y() + Px(120)) != QColor(Qt::black));
        QCOMPARE(image.pixelColor(panel->geometry().center().x(), line->y()), QColor(Qt::black));
        // Every label stands over the panel.
        for (const char* name : kValueLabels) {
            auto* label = container->findChild<QLabel*>(name);
            QVERIFY2(panel->geometry().contains(label->geometry()), name);
            // isVisible() stays true for a widget covered by a sibling. The visible region shows
            // whether any of the label is left uncovered, which fails if the panel is stacked
            // above it.
            QVERIFY2(label->isVisible() && !label->visibleRegion().isEmpty(), name);
        }
    }

    // Only this frame offers Print; Next stays disabled here.
    void printOfferedHereOnly()
    {
        FrmResults* results = ReachResults();
        QVERIFY(results);
        QVERIFY(ToolbarButton(results, "Print")->isEnabled());
        QVERIFY(MenuItem(results, "mnuPrint")->isEnabled());
        QVERIFY(!ToolbarButton(results, "Next")->isEnabled());
        QVERIFY(!MenuItem(results, "mnuNext")->isEnabled());
        QVERIFY(ToolbarButton(results, "Previous")->isEnabled());
        // The other frames are inspected without being shown, so their Print commands must be
        // disabled already at that point.
        for (FrameId id : {FrameId::TIGTIS, FrameId::EPR, FrameId::Decorations, FrameId::AFSC}) {
            Frame* other = Frames::Get(id);
            QVERIFY2(!ToolbarButton(other, "Print")->isEnabled(), other->objectName().toLatin1());
            QVERIFY2(!MenuItem(other, "mnuPrint")->isEnabled(), other->objectName().toLatin1());
        }
    }

    // Previous throws the results away: the frame comes back blank, and the cut-off frame
    // fills it anew on the next Next.
    void blankAfterPrevious()
    {
        FrmResults* results = ReachResults();
        QVERIFY(results);
        const QStringList filled = ValueTexts(results);
        // At least one value must hold a visible character. If all were blank, the comparison at
        // the end would prove nothing about refilling.
        QVERIFY(!filled.filter(QRegularExpression("\\S")).isEmpty());
        ClickButton(results, "Previous");
        QCOMPARE(Shown()->objectName(), QString("frmAFSC"));
        FrmResults* fresh = Frames::Results();
        // Previous must lead to a different object, not the old one emptied. The old pointer is
        // only compared here, not used to reach the frame.
        QVERIFY(fresh != results);
        QVERIFY(!fresh->isVisible());
        // Ten empty strings, one for each name in kValueLabels.
        QCOMPARE(ValueTexts(fresh), QStringList(std::size(kValueLabels), QString()));
        ClickButton(Shown(), "Next");
        QCOMPARE(Shown(), static_cast<Frame*>(fresh));
        // No input was changed between the two visits, so the refilled frame has to show the same
        // ten texts as before.
        QCOMPARE(ValueTexts(fresh), filled);
    }
};

QTEST_MAIN(TestFrmResults)
#include "tst_frmresults.moc"
