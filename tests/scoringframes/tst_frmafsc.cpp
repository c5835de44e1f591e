// The cut-off frame: the list of AFSCs, the cut-offs of the rank testing for, the choice of
// the cut-off to count with, and FillResults writing the results frame.
#include "scoringfixture.h"

#include "data/cutofftable.h"
#include "shell/fonts.h"

#include <QRegularExpression>
#include <QScrollBar>

namespace {
// An optional minus, then any number of digits, even none, a point and exactly two digits. ".00"
// and "-5.00" match, since amounts below one are written without a leading zero; a bare "7" does
// not.
const QRegularExpression kPointsPattern("^-?[0-9]*\\.[0-9]{2}$");
// What the score labels show in place of a number when the cut-off counted with comes to 0.
const QString kNoCutOff("No cut-off");
}

// QObject has to stand first among the bases, as moc requires. A test function runs once for each
// row of the _data function of the same name, and the fixture's helpers are called as the class's
// own members. Open has to come before helpers such as List, CutOff and Option, because they look
// inside the frame that afsc points to.
class TestFrmAFSC : public QObject, CutOffFrameFixture {
    Q_OBJECT

private slots:
    void initTestCase() { InitTestEnvironment(); }
    // Qt Test calls this before each test function and again before each data row, so a row begins
    // with a newly started program and inherits no text, choice or focus from the row before it.
    void init()
    {
        QVERIFY(Start());
    }
    void cleanup()
    {
        // The pointer is dropped together with the program run it came from; the next Open fetches
        // the frame anew.
        afsc = nullptr;
        QVERIFY(Stop());
    }

    // The load lists every code in table order, selects none, and shows row 1's cut-offs.
    void loadShowsRowOne_data()
    {
        // The box with index 0 holds the 1997 cut-off and the one with index 1 the 1996 cut-off.
        // Boxes() returns them by index, so the 1997 column comes first here although 1996 stands
        // on the left of the frame.
        QTest::addColumn<QString>("rank");
        QTest::addColumn<QString>("cut97");
        QTest::addColumn<QString>("cut96");
        QTest::newRow("SSgt") << "SSgt" << "317.27" << "230.58";
        QTest::newRow("TSgt") << "TSgt" << "356.6" << "281.68";
        QTest::newRow("MSgt") << "MSgt" << "346.22" << "274.7";
    }
    void loadShowsRowOne()
    {
        QFETCH(QString, rank);
        QFETCH(QString, cut97);
        QFETCH(QString, cut96);
        Open(rank);
        QListWidget* list = List();
        QCOMPARE(list->count(), 216);
        QCOMPARE(list->accessibleName(), QString("List of AFSC's"));
        for (int position = 0; position < list->count(); ++position) {
            // The table counts its rows from 1 and the list its entries from 0: position 0 shows
            // Code[1], and the last one, position 215, shows Code[216].
            const QString code = CutOffTable.Code[static_cast<std::size_t>(position + 1)];
            QCOMPARE(list->item(position)->text(), code);
            QCOMPARE(list->item(position)->data(Qt::AccessibleTextRole).toString(), code);
        }
        // These two neighbours show that the list keeps the table's order. Sorted by text, 4R0X1A
        // would come before 4R0X2, and every position used in the data rows from there on could
        // then point at another code.
        QCOMPARE(list->item(176)->text(), QString("4R0X2"));
        QCOMPARE(list->item(177)->text(), QString("4R0X1A"));
        // Row 1's code and cut-offs are shown although no entry is selected, so the labels after
        // loading cannot be taken as a sign of a selection.
        QVERIFY(list->selectedItems().isEmpty());
        QCOMPARE(Afsc(), QString("00XXX"));
        QCOMPARE(Boxes(), (QStringList{cut97, cut96, "0"}));
        QVERIFY(Rank().isEmpty());   // only the first frame's Next writes it
        QVERIFY(Option(0)->isChecked() && !Option(1)->isChecked() && !Option(2)->isChecked());
        QVERIFY(CutOff(0)->isReadOnly() && CutOff(1)->isReadOnly() && !CutOff(2)->isReadOnly());
    }

    // A rank text the table has no columns for sets nothing at load.
    void loadWithoutARank()
    {
        // The list does not depend on the rank and is filled all the same. The code label and the
        // three boxes stay blank, including the own cut-off, which starts at "0" when the rank is
        // known.
        Open(QString());
        QCOMPARE(List()->count(), 216);
        QVERIFY(Afsc().isEmpty());
        QCOMPARE(Boxes(), (QStringList{"", "", ""}));
    }

    // Every control in its container, at its place and size; the captions in bold where
    // the frame calls for it. The pairs stand under their captions: 1996 left, 1997
    // middle, own right.
    void controlPlaces_data()
    {
        // Places are in twips and relative to the container, as geometry() is relative to the
        // parent widget. The left edge of optChoice(0), for example, is 1440 within fraStuff and
        // so 240 + 1440 = 1680 within fraContainer.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("container");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<bool>("boldCaption");   // "MS Sans Serif" 8.25 pt bold
        const struct {
            const char* name;
            const char* container;
            double x, y, w, h;
            bool bold;
        } controls[] = {
            {"lblRank", "fraContainer", 360, 240, 1455, 255, true},
            {"lblR", "fraContainer", 360, 480, 1455, 375, false},
            {"lblAFSC", "fraContainer", 2520, 240, 1455, 255, true},
            {"lbla", "fraContainer", 2520, 480, 1455, 375, false},
            {"fraStuff", "fraContainer", 240, 960, 3855, 1335, false},
            {"lbl1", "fraStuff", 240, 360, 975, 375, false},
            {"lbl2", "fraStuff", 1440, 360, 975, 375, false},
            {"lbl3", "fraStuff", 2640, 360, 975, 375, false},
            {"optChoice(1)", "fraStuff", 360, 720, 255, 375, false},
            {"txtCutOff(1)", "fraStuff", 600, 720, 735, 375, false},
            {"optChoice(0)", "fraStuff", 1440, 720, 255, 375, false},
            {"txtCutOff(0)", "fraStuff", 1680, 720, 735, 375, false},
            {"optChoice(2)", "fraStuff", 2640, 720, 255, 375, false},
            {"txtCutOff(2)", "fraStuff", 2880, 720, 735, 375, false},
            {"Label1", "fraContainer", 240, 2400, 3855, 1815, false},
            {"lblTitle", "fraContainer", 4320, 360, 3615, 255, true},
            {"lstAFSC", "fraContainer", 4320, 600, 3615, 3570, false},
        };
        for (const auto& c : controls)
            QTest::newRow(c.name) << c.name << c.container << TwipsRect(c.x, c.y, c.w, c.h) << c.bold;
    }
    void controlPlaces()
    {
        QFETCH(QString, control);
        QFETCH(QString, container);
        QFETCH(QRect, place);
        QFETCH(bool, boldCaption);
        Open("SSgt");
        auto* widget = afsc->findChild<QWidget*>(control);
        QVERIFY(widget);
        // findChild searches through all levels below the frame, so it would also find a control
        // that sits in the wrong container; the parent has to be compared separately.
        QCOMPARE(widget->parentWidget()->objectName(), container);
        QCOMPARE(widget->geometry(), place);
        // A row with false makes no statement about the font; it does not demand that the caption
        // is not bold.
        if (boldCaption) {
            QCOMPARE(widget->font(), SansSerif(8.25, true));
        }
    }

    // The captions, the names read out to the user, the boxed labels, the rule text and the
    // option group.
    void controlsAndTexts()
    {
        Open("SSgt");
        auto* stuff = afsc->findChild<QWidget*>("fraStuff");
        // The number in a label's name is not the index of its controls: lbl1 belongs to index 1,
        // but lbl2 to index 0 and lbl3 to index 2. The index column ties each caption to the right
        // option and box.
        const struct {
            const char* label;
            const char* caption;
            int index;
            const char* optionName;
            const char* boxName;
        } pairs[] = {{"lbl1", "96 Cut-Off", 1, "Use 96 Cut-Off", "96 Cut-Off"},
                     {"lbl2", "97 Cut-Off", 0, "Use 97 Cut-Off", "97 Cut-Off"},
                     {"lbl3", "Your Cut-Off", 2, "Use Your Cut-Off", "Your Cut-Off"}};
        for (const auto& pair : pairs) {
            auto* label = stuff->findChild<QLabel*>(pair.label);
            QCOMPARE(label->text(), QString(pair.caption));
            // The option buttons carry no text of their own because the caption is a separate
            // label. The accessible name is therefore what tells a screen reader which cut-off the
            // button stands for.
            QVERIFY(Option(pair.index)->text().isEmpty());
            QCOMPARE(Option(pair.index)->accessibleName(), QString(pair.optionName));
            // Masking with AlignHCenter tests the horizontal part alone and leaves the vertical
            // alignment open. The boxed labels further down are compared with the whole of
            // AlignCenter instead.
            QCOMPARE(CutOff(pair.index)->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
            QCOMPARE(CutOff(pair.index)->accessibleName(), QString(pair.boxName));
        }
        QCOMPARE(afsc->findChild<QLabel*>("lblRank")->text(), QString("Rank testing for:"));
        QCOMPARE(afsc->findChild<QLabel*>("lblAFSC")->text(), QString("AFSC testing in:"));
        QCOMPARE(afsc->findChild<QLabel*>("lblTitle")->text(), QString("List of AFSC's"));
        QCOMPARE(afsc->findChild<QLabel*>("lblTitle")->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        QCOMPARE(afsc->findChild<QLabel*>("lblR")->accessibleDescription(), QString("Rank testing for"));
        QCOMPARE(afsc->findChild<QLabel*>("lbla")->accessibleDescription(), QString("AFSC testing in"));
        for (const char* name : {"lblR", "lbla"}) {
            auto* boxed = afsc->findChild<QLabel*>(name);
            QCOMPARE(boxed->frameShape(), QFrame::Box);
            QCOMPARE(boxed->alignment(), Qt::AlignCenter);
        }
        auto* rules = afsc->findChild<QLabel*>("Label1");
        // The text is compared character by character, including the two spaces after each full
        // stop, so a change of wording in the frame has to be made here too.
        QCOMPARE(rules->text(),
                 QString("Click on the AFSC you are testing in to see the Cut-Off for 1996 and 1997 in the box above.  "
                         "You may then choose which Cut-Off you would like to use to calculate what you will need to "
                         "score or you may enter your own Cut-Off.  Remember that utilizing the Cut-Off of 1997 or 1996 "
                         "will not be in anyway an accurate prediction of what a future Cut-Off will be for your AFSC.  "
                         "They are only provided so that you may see what was needed in the past!"));
        QCOMPARE(rules->palette().color(QPalette::Window), QColor(255, 255, 192));
        QVERIFY(rules->wordWrap());

        // The option group: choosing one clears the others.
        QTest::mouseClick(Option(2), Qt::LeftButton);
        QVERIFY(Option(2)->isChecked() && !Option(0)->isChecked());
        QTest::mouseClick(Option(1), Qt::LeftButton);
        QVERIFY(Option(1)->isChecked() && !Option(2)->isChecked());
    }

    // A right press opens the frame's menu on its containers and labels, and nowhere else.
    void popupControls_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("opens");
        for (const char* name : {"fraContainer", "fraStuff", "lbl1", "lbl2", "lbl3", "Label1", "lblRank", "lblAFSC",
                                 "lblR", "lbla", "lblTitle"})
            QTest::newRow(name) << name << true;
        for (const char* name : {"lstAFSC", "optChoice(0)", "optChoice(1)", "optChoice(2)", "txtCutOff(0)",
                                 "txtCutOff(1)", "txtCutOff(2)"})
            QTest::newRow(name) << name << false;
    }
    void popupControls()
    {
        QFETCH(QString, control);
        QFETCH(bool, opens);
        Open("SSgt");
        auto* widget = afsc->findChild<QWidget*>(control);
        QVERIFY(widget);
        RightPress(widget, QPoint(3, widget->height() / 2));   // clear of the toolbar and of inner controls
        // The comparison asks whether the open popup is the frame's own menu. A row that expects
        // false therefore passes when nothing opened and also when some other menu did.
        QCOMPARE(OpenPopup() == afsc->controlMenu(), opens);
        CloseMenus();
        QVERIFY(List()->selectedItems().isEmpty());   // a right press chooses no entry
        QCOMPARE(Afsc(), QString("00XXX"));
    }

    // Three columns, each a third of the list's width; the codes run down, then on to the
    // next column, and the list scrolls sideways.
    void listInThreeColumns()
    {
        Open("SSgt");
        QListWidget* list = List();
        // The division rounds up: a viewport 238, 239 or 240 pixels wide gives 80 in each case.
        // Three columns thus cover the whole width, and a fourth begins at or beyond the right
        // edge.
        const int third = (list->viewport()->width() + 2) / 3;
        const QRect first = list->visualItemRect(list->item(0));
        QCOMPARE(first.width(), third);
        QCOMPARE(list->visualItemRect(list->item(1)).x(), first.x());
        QVERIFY(list->visualItemRect(list->item(1)).y() > first.y());
        // The height of a column is measured, not assumed: entries are counted until one has
        // another x than the first. That entry heads the second column, and twice and three times
        // the count give the heads of the third and fourth.
        int perColumn = 1;
        while (list->visualItemRect(list->item(perColumn)).x() == first.x())
            ++perColumn;
        QVERIFY(perColumn > 5);
        QCOMPARE(list->visualItemRect(list->item(perColumn)).x(), first.x() + third);
        QCOMPARE(list->visualItemRect(list->item(2 * perColumn)).x(), first.x() + 2 * third);
        QVERIFY(list->visualItemRect(list->item(3 * perColumn)).x() >= list->viewport()->width());
        // The scroll bar may appear only once pending layout events have run, so this check waits.
        // The one for the vertical bar comes after it and can then look at the settled state.
        QTRY_VERIFY(list->horizontalScrollBar()->isVisible());
        QVERIFY(!list->verticalScrollBar()->isVisible());
    }

    // A click shows the entry's code and its cut-offs for the rank; the own cut-off and the
    // chosen option stay.
    void clickShowsTheCutOffs_data()
    {
        // The position counts from 0, so position 2 is row 3 of the table. Cut-offs are expected
        // without trailing zeros, as in "358.3" and "377", and a missing one shows as "0".
        QTest::addColumn<QString>("rank");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("cut97");
        QTest::addColumn<QString>("cut96");
        QTest::newRow("TSgt, row 3") << "TSgt" << 2 << "1A0X1" << "368.45" << "358.3";
        QTest::newRow("whole number") << "TSgt" << 3 << "1A1X1B" << "377" << "380.22";
        QTest::newRow("no 1997 cut-off") << "MSgt" << 18 << "1N0X2" << "0" << "341.17";
        QTest::newRow("no TSgt cut-offs") << "TSgt" << 29 << "1W0X1" << "0" << "0";
        QTest::newRow("highest") << "MSgt" << 199 << "8C000" << "400.22" << "287.47";
        QTest::newRow("last row") << "SSgt" << 215 << "9S200" << "0" << "236.27";
    }
    void clickShowsTheCutOffs()
    {
        QFETCH(QString, rank);
        QFETCH(int, position);
        QFETCH(QString, code);
        QFETCH(QString, cut97);
        QFETCH(QString, cut96);
        Open(rank);
        // Both the typed text and the chosen option differ from what the load sets, "0" and the
        // 1997 option. A click on an entry that reset either of them, or tidied "312.5x" into a
        // plain number, would be noticed.
        TypeOwnCutOff("312.5x");
        QTest::mouseClick(Option(2), Qt::LeftButton);
        ClickEntry(List(), position);
        QCOMPARE(Afsc(), code);
        // After loading, the rank label is still empty; choosing an entry is what fills it here.
        QCOMPARE(Rank(), rank);
        QCOMPARE(Boxes(), (QStringList{cut97, cut96, "312.5x"}));
        QVERIFY(Option(2)->isChecked());
        QCOMPARE(List()->selectedItems(), QList<QListWidgetItem*>{List()->item(position)});
    }

    // Next writes the ten results from the factor frames' texts and the chosen cut-off.
    void fillResults_data()
    {
        // The points still missing are split evenly between the two tests, so PFE and SKT show the
        // same text: (cut-off - total) / 2. In the worked example the total is 45.50 + 30.17 +
        // 135.00 + 7 = 217.67, and (317.27 - 217.67) / 2 = 49.80.
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("rank");
        QTest::addColumn<QStringList>("factors");   // TIG, TIS, EPR, medal texts
        QTest::addColumn<int>("position");          // entry clicked, -1 none
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("own");
        QTest::addColumn<QStringList>("shown");     // TIG, TIS, EPR, medal, total, PFE (= SKT)
        QTest::addColumn<QString>("code");
        const QStringList worked{"45.50", "30.17", "135.00", "7"};
        // These add up to exactly 200.00, which keeps the expected scores easy to follow: the 1996
        // cut-off of 230.58 leaves 30.58, half of which is 15.29.
        const QStringList exact{"40.00", "20.00", "135.00", "5"};
        QTest::newRow("worked example, 1997") << "1998" << "SSgt" << worked << -1 << 0 << "0"
                                              << QStringList{"45.50", "30.17", "135.00", "7", "217.67", "49.80"}
                                              << "00XXX";
        QTest::newRow("1996 cut-off") << "2003" << "SSgt" << exact << -1 << 1 << "0"
                                      << QStringList{"40.00", "20.00", "135.00", "5", "200.00", "15.29"} << "00XXX";
        QTest::newRow("own cut-off met exactly") << "2003" << "TSgt" << exact << 2 << 2 << "200"
                                                 << QStringList{"40.00", "20.00", "135.00", "5", "200.00", ".00"}
                                                 << "1A0X1";
        // A total above the cut-off is not cut back to zero: (200 - 210) / 2 gives -5.00.
        QTest::newRow("total above the cut-off")
            << "1990" << "SSgt" << QStringList{"40.00", "20.00", "135.00", "15"} << -1 << 2 << "200"
            << QStringList{"40.00", "20.00", "135.00", "15", "210.00", "-5.00"} << "00XXX";
        // A cut-off of 0 is none: the scores needed say so, the other labels are as always.
        QTest::newRow("own cut-off 0") << "1998" << "SSgt" << exact << -1 << 2 << "0"
                                       << QStringList{"40.00", "20.00", "135.00", "5", "200.00", kNoCutOff} << "00XXX";
        QTest::newRow("own cut-off emptied") << "1999" << "SSgt" << exact << -1 << 2 << ""
                                             << QStringList{"40.00", "20.00", "135.00", "5", "200.00", kNoCutOff}
                                             << "00XXX";
        // The number has to stand at the start of the text. "about 350" begins with a letter and
        // counts as 0, hence no cut-off, while "350abc" in the next row counts as 350 and gives
        // (350 - 200) / 2 = 75.00.
        QTest::newRow("own cut-off holds no number") << "1999" << "TSgt" << exact << 5 << 2 << "about 350"
                                                     << QStringList{"40.00", "20.00", "135.00", "5", "200.00", kNoCutOff}
                                                     << "1A2X1";
        QTest::newRow("own cut-off with letters") << "1998" << "SSgt" << exact << -1 << 2 << "350abc"
                                                  << QStringList{"40.00", "20.00", "135.00", "5", "200.00", "75.00"}
                                                  << "00XXX";
        QTest::newRow("table gives no cut-off") << "2100" << "MSgt" << exact << 18 << 0 << "0"
                                                << QStringList{"40.00", "20.00", "135.00", "5", "200.00", kNoCutOff}
                                                << "1N0X2";
        QTest::newRow("1W0X1, MSgt, 1997") << "1998" << "MSgt" << worked << 29 << 0 << "0"
                                           << QStringList{"45.50", "30.17", "135.00", "7", "217.67", kNoCutOff} << "1W0X1";
        QTest::newRow("1W0X1, MSgt, 1996") << "1998" << "MSgt" << worked << 29 << 1 << "0"
                                           << QStringList{"45.50", "30.17", "135.00", "7", "217.67", kNoCutOff} << "1W0X1";
        // The same entry and rank as in the two rows before, where the table has nothing for
        // either year. The own cut-off does not depend on the table, so scores can be worked out
        // again.
        QTest::newRow("own cut-off chosen over a table zero")
            << "1998" << "MSgt" << worked << 29 << 2 << "317.27"
            << QStringList{"45.50", "30.17", "135.00", "7", "217.67", "49.80"} << "1W0X1";
        // An EPR text of "0" is rewritten as ".00", but the medal text is passed on as it is. The
        // scores follow from (317.27 - 13.83) / 2 = 151.72.
        QTest::newRow("nothing rated, no medal")
            << "1998" << "SSgt" << QStringList{"10.50", "3.33", "0", "0"} << -1 << 0 << "0"
            << QStringList{"10.50", "3.33", ".00", "0", "13.83", "151.72"} << "00XXX";
        // Negative points lower the total like any other amount: -37.50 - 12.50 + 27.00 + 25 =
        // 2.00, and (400 - 2) / 2 = 199.00.
        QTest::newRow("negative time points")
            << "2010" << "SSgt" << QStringList{"-37.50", "-12.50", "27.00", "25"} << -1 << 2 << "400"
            << QStringList{"-37.50", "-12.50", "27.00", "25", "2.00", "199.00"} << "00XXX";
    }
    void fillResults()
    {
        QFETCH(QString, year);
        QFETCH(QString, rank);
        QFETCH(QStringList, factors);
        QFETCH(int, position);
        QFETCH(int, option);
        QFETCH(QString, own);
        QFETCH(QStringList, shown);
        QFETCH(QString, code);
        Choose(Frames::TIGTIS()->cboYear(), year);
        Choose(Frames::TIGTIS()->cboRank(), rank);
        // A failed QVERIFY or QCOMPARE inside Choose returns from Choose only, not from this
        // function. Without this check the test would carry on with the wrong year or rank and
        // report misleading failures.
        if (QTest::currentTestFailed())
            return;
        // This has to be checked before Open, which assigns SelectedRank itself and would hide a
        // drop-down list that failed to set it.
        QCOMPARE(SelectedRank, rank);
        Open(rank);
        QVERIFY(SetFactors(factors[0], factors[1], factors[2], factors[3]));
        if (position >= 0)
            ClickEntry(List(), position);
        // The own cut-off is typed in every row, also where a table cut-off is chosen, to show
        // that it is then left out of the sum. The option is clicked last, so the choice counted
        // with is the clicked one, whatever typing in the box may do.
        TypeOwnCutOff(own);
        QTest::mouseClick(Option(option), Qt::LeftButton);
        FrmResults* results = Next();
        // Next gives null when the frame now shown is not the results frame, so this also proves
        // that the button led to the right place.
        QVERIFY(results);
        QVERIFY(!afsc->isVisible());
        QCOMPARE(results->lblCycleYear()->text(), year);
        QCOMPARE(results->lblRank()->text(), rank);
        QCOMPARE(results->lblAFSC()->text(), code);
        const QStringList written{results->lblTIG()->text(), results->lblTIS()->text(), results->lblEPR()->text(),
                                  results->lblMedal()->text(), results->lblTotal()->text(),
                                  results->lblPFE()->text()};
        QCOMPARE(written, shown);
        QCOMPARE(results->lblSKT()->text(), shown[5]);
    }

    // Tab reaches the list, the option group at its chosen option, and the own cut-off;
    // the arrow keys move the choice. Showing the frame selects nothing.
    void tabReachesTheControls()
    {
        Open("TSgt");
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(List()));
        QVERIFY(List()->selectedItems().isEmpty());
        QCOMPARE(Afsc(), QString("00XXX"));
        QVERIFY(Rank().isEmpty());
        // Each Tab goes to whichever control has the focus at that moment, so the function follows
        // the real chain. Starting from the list, five steps lead back to it and the sixth repeats
        // the first, which shows that the chain is closed.
        auto tabStops = [] {
            QStringList reached;
            for (int i = 0; i < 6; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                reached << QApplication::focusWidget()->objectName();
            }
            return reached;
        };
        // Of the three options only the chosen one is a tab stop, and it comes just before its own
        // box. With 1997 chosen, optChoice(0) stands between the 1996 and the 1997 box.
        QCOMPARE(tabStops(), (QStringList{"txtCutOff(1)", "optChoice(0)", "txtCutOff(0)", "txtCutOff(2)", "lstAFSC",
                                          "txtCutOff(1)"}));
        QVERIFY(List()->selectedItems().isEmpty());
        QCOMPARE(Afsc(), QString("00XXX"));

        // From the 1997 option, Left chooses the 1996 one and Right the own one.
        Option(0)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(Option(0), Qt::Key_Left);
        QVERIFY(Option(1)->isChecked() && !Option(0)->isChecked());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Option(1)));
        QTest::keyClick(Option(1), Qt::Key_Right);
        // The focus moves along with the choice, so the second key goes to the widget that has the
        // focus now. From 1996 the first Right leads to 1997 and the second to the own cut-off.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QVERIFY(Option(2)->isChecked());
        List()->setFocus(Qt::TabFocusReason);
        // The walk starts from the list again so that it can be compared with the first one. The
        // option's stop has moved to just before the own box; the last two of the six steps, back
        // round to the start, are left out.
        QCOMPARE(tabStops().mid(0, 4), (QStringList{"txtCutOff(1)", "txtCutOff(0)", "optChoice(2)", "txtCutOff(2)"}));

        // The own cut-off is typed without the mouse.
        Option(2)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(Option(2), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(CutOff(2)));
        // The box still holds the "0" from loading. Selecting it first lets the typed text replace
        // it instead of being added to it.
        QTest::keyClick(CutOff(2), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(CutOff(2), "333.3");
        QCOMPARE(CutOff(2)->text(), QString("333.3"));
    }

    // The options stand in a row: Up and Down move the choice as Left and Right do.
    void upAndDownMoveTheChoice_data()
    {
        // On screen the options stand in the order 1, 0, 2. Up goes one to the left, from 0 to 1
        // or from 2 to 0, and Down one to the right, so the target does not follow from counting
        // the index up or down.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        QTest::newRow("97, Up") << 0 << int(Qt::Key_Up) << 1;
        QTest::newRow("97, Down") << 0 << int(Qt::Key_Down) << 2;
        QTest::newRow("own, Up") << 2 << int(Qt::Key_Up) << 0;
        QTest::newRow("96, Down") << 1 << int(Qt::Key_Down) << 0;
    }
    void upAndDownMoveTheChoice()
    {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        Open("TSgt");
        Option(from)->setChecked(true);
        Option(from)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(Option(from), Qt::Key(key));
        QVERIFY(Option(to)->isChecked());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Option(to)));
    }

    // Back from the results (or from the frame before), the focus is where the user left it;
    // the first time, on the list.
    void comingBackKeepsTheFocus_data()
    {
        QTest::addColumn<QString>("leave");
        QTest::addColumn<FrameId>("away");
        QTest::newRow("Next") << "Next" << FrameId::Results;
        QTest::newRow("Previous") << "Previous" << FrameId::Decorations;
    }
    void comingBackKeepsTheFocus()
    {
        QFETCH(QString, leave);
        QFETCH(FrameId, away);
        Open("TSgt");
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(List()));
        CutOff(2)->setFocus(Qt::TabFocusReason);
        afsc->ToolbarButtonClick(leave);
        // The frame has to be really hidden before the way back begins; otherwise the later check
        // for visibility could pass without the frame having been left at all.
        QTRY_VERIFY(!afsc->isVisible());
        Frames::GoTo(Frames::Get(away), FrameId::AFSC);
        QTRY_VERIFY(afsc->isVisible());
        // The list takes the focus on the first showing, so finding it on the own cut-off box
        // proves that the earlier place was restored and not set afresh.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(CutOff(2)));
    }

    // Typing the first characters of a code jumps to it, and that counts as a click.
    void typingJumpsToACode_data()
    {
        // An empty cut-off column means that the box is not checked in that row, not that it
        // should be empty. For "ZZ" the expected values are those of row 1 for TSgt, as nothing
        // may change.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("cut97");
        QTest::newRow("1A0") << "1A0" << "1A0X1" << "368.45";
        QTest::newRow("4R0X2 before 4R0X1A") << "4R0X2" << "4R0X2" << "";
        QTest::newRow("lower case") << "4r0x1a" << "4R0X1A" << "";
        QTest::newRow("last code") << "9S2" << "9S200" << "357.67";
        QTest::newRow("no such code") << "ZZ" << "00XXX" << "356.6";
    }
    void typingJumpsToACode()
    {
        QFETCH(QString, typed);
        QFETCH(QString, code);
        QFETCH(QString, cut97);
        Open("TSgt");
        // The characters arrive one by one and each can already move the list, so what is checked
        // is where the last one leaves it.
        QTest::keyClicks(List(), typed);
        QCOMPARE(Afsc(), code);
        const bool moved = typed != "ZZ";
        // A rank label that is still empty shows that text matching no code did not count as a
        // click.
        QCOMPARE(Rank(), moved ? QString("TSgt") : QString());
        QCOMPARE(List()->selectedItems().size(), moved ? 1 : 0);
        if (moved)
            QCOMPARE(List()->currentItem()->text(), code);
        if (!cut97.isEmpty())
            QCOMPARE(CutOff(0)->text(), cut97);
    }

    // Moving with the arrow keys, Home, Space and Enter choose entries like clicks.
    void keysChooseEntries()
    {
        Open("SSgt");
        QListWidget* list = List();
        list->setFocus(Qt::TabFocusReason);
        // No entry is selected yet, but the list has a current one, the first. Enter chooses it,
        // which shows in the rank label, since the code label reads the same before and after.
        QTest::keyClick(list, Qt::Key_Return);   // the entry the list stands on
        QCOMPARE(Afsc(), QString("00XXX"));
        QCOMPARE(Rank(), QString("SSgt"));
        QCOMPARE(list->selectedItems().size(), 1);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(Afsc(), QString("00XXXX"));
        QCOMPARE(Boxes(), (QStringList{"315.31", "232.18", "0"}));
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(Afsc(), QString("1A0X1"));
        QTest::keyClick(list, Qt::Key_Right);   // the next column
        // How far Right moves depends on how many entries fit into a column, so no fixed code is
        // expected: the row only has to lie beyond 2, and the label has to agree with the current
        // entry.
        QVERIFY(list->currentRow() > 2);
        QCOMPARE(Afsc(), list->currentItem()->text());
        QTest::keyClick(list, Qt::Key_Home);
        QCOMPARE(Afsc(), QString("00XXX"));
        QCOMPARE(Boxes(), (QStringList{"317.27", "230.58", "0"}));
        // The rank is changed behind the frame's back so that choosing the same entry again has a
        // visible effect: the 1997 box goes from 317.27 to 356.6. This shows that the rank is read
        // at each choice and that a repeated choice is not ignored.
        SelectedRank = "TSgt";
        QTest::keyClick(list, Qt::Key_Space);   // the same entry again
        QCOMPARE(Boxes(), (QStringList{"356.6", "281.68", "0"}));
        QCOMPARE(Rank(), QString("TSgt"));
    }

    // Lines pasted into the own cut-off box stay in it as they came; the cut-off is the
    // number the text begins with.
    void pastedLinesStayWhole_data()
    {
        // The factors add up to 200, so 350 needs 75.00 and 212 needs 6.00. Lines run together
        // would be read as 35012 or 212350 and give far larger scores, and the last row shows that
        // the first number counts, not the largest.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("needed");
        QTest::newRow("two lines") << "350\n12" << "75.00";
        QTest::newRow("Windows line ends") << "350\r\n12\r\n" << "75.00";
        QTest::newRow("the smaller number first") << "212\n350" << "6.00";
    }
    void pastedLinesStayWhole()
    {
        QFETCH(QString, text);
        QFETCH(QString, needed);
        Open("SSgt");
        QVERIFY(SetFactors("40.00", "20.00", "135.00", "5"));
        PasteOwnCutOff(text);
        QCOMPARE(CutOff(2)->text(), text);
        QTest::mouseClick(Option(2), Qt::LeftButton);
        FrmResults* results = Next();
        QVERIFY(results);
        QCOMPARE(results->lblPFE()->text(), needed);
        QCOMPARE(results->lblSKT()->text(), needed);
    }

    // Whatever lands in the own cut-off box, the results are points texts (or "No cut-off")
    // and nothing fails.
    void hostileOwnCutOff_data()
    {
        QTest::addColumn<QString>("text");
        // 400 digits are beyond the range of a double, which ends near 1.8 * 10^308, so a plain
        // conversion would overflow. The negative row tries the same at the other end.
        QTest::newRow("400 digits") << QString(400, '9');
        QTest::newRow("400 digits, negative") << "-" + QString(400, '9');
        QTest::newRow("digits after the point") << "." + QString(5000, '7');
        QTest::newRow("thousands of characters") << QString("350.25abc\u00e9\u4e2d ").repeated(4000);
        QTest::newRow("control characters") << QString::fromUtf8("\x01\x02\x7f" "3\x1b" "50\x08");
        QTest::newRow("non-ASCII digits") << QString::fromUtf8("\uff13\uff15\uff10 \u0663\u0665\u0660");
        QTest::newRow("right to left and emoji") << QString::fromUtf8("\u202e350\U0001F680\u200f");
        QTest::newRow("exponent") << "1e999";
        QTest::newRow("words for numbers") << "NaN inf Infinity";
        QTest::newRow("signs and points") << "--5.-.5..5";
        // Half of a surrogate pair, which is not a complete character in UTF-16, followed by
        // ordinary digits.
        QTest::newRow("lone surrogate") << QString(QChar(0xd800)) + "12";
    }
    void hostileOwnCutOff()
    {
        QFETCH(QString, text);
        Open("SSgt");
        QVERIFY(SetFactors("40.00", "20.00", "135.00", "5"));
        PasteOwnCutOff(text);
        QCOMPARE(CutOff(2)->text(), text.left(1000));   // the box holds 1,000 characters
        QTest::mouseClick(Option(2), Qt::LeftButton);
        FrmResults* results = Next();
        QVERIFY(results);
        // The medal label is left out because its text is copied unchanged: "5" has no decimals
        // and would not match the pattern. The failure message is cut to 80 characters as a label
        // may hold hundreds of digits.
        for (QLabel* label : {results->lblTIG(), results->lblTIS(), results->lblEPR(), results->lblTotal()})
            QVERIFY2(kPointsPattern.match(label->text()).hasMatch(), qPrintable(label->text().left(80)));
        const QString needed = results->lblPFE()->text();
        QVERIFY2(needed == kNoCutOff || kPointsPattern.match(needed).hasMatch(), qPrintable(needed.left(80)));
        QCOMPARE(results->lblSKT()->text(), results->lblPFE()->text());
        QCOMPARE(results->lblAFSC()->text(), QString("00XXX"));
        // The largest double has 309 digits before the point, and with ".00" that makes 312
        // characters. Half of it has 308 digits, so even with a minus sign the text stays within
        // the limit.
        QVERIFY(results->lblPFE()->text().size() <= 312);   // at most the largest double's digits
        // Back and forward again gives the same results.
        const QString pfe = results->lblPFE()->text();
        // The text in the own cut-off box and the chosen option have to survive the way back, as
        // Next works the scores out from them a second time.
        ClickButton(results, "Previous");
        QCOMPARE(Next()->lblPFE()->text(), pfe);
    }
};

// Supplies main with a QApplication, which the widgets need. The moc output is included after it
// because a class with Q_OBJECT that is defined in a .cpp file has its meta-object code compiled
// along with that file.
QTEST_MAIN(TestFrmAFSC)
#include "tst_frmafsc.moc"
