// Choosing an AFSC in the cut-off frame's list with the mouse and the keyboard: whatever
// the user does, the entry highlighted is the one whose code and cut-offs the frame shows.
#include "scoringfixture.h"

#include "data/cutofftable.h"
#include "factors/selectedrank.h"
#include "scoring/cutofftext.h"
#include "scoring/frmafsc.h"

#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>

// Drives the cut-off frame's list with short scripts of mouse and keyboard actions and checks
// after every one that the highlight and the rest of the frame agree. Open shows the frame for a
// rank, Perform turns one action string into Qt test events, and CheckAgreement fails with the
// whole action history when Disagreement finds a mismatch. The held flag carries an unfinished
// press from one action to the next, so a drag can span several. One test runs fixed scripts with
// a known outcome; the other runs seeded random ones.
class TestAfscListChoice : public QObject, ProgramPastWelcome {
    Q_OBJECT
    FrmAFSC* afsc = nullptr;
    bool held = false;   // the left button is down
    QPoint heldAt;
    QStringList done;    // the actions so far, for failure messages

    QListWidget* List() { return afsc->findChild<QListWidget*>("lstAFSC"); }
    QWidget* Viewport() { return List()->viewport(); }
    QString Shown(const char* name) { return afsc->findChild<QLabel*>(name)->text(); }
    QString Box(int index) { return afsc->findChild<QLineEdit*>(QString("txtCutOff(%1)").arg(index))->text(); }
    // Gives the 0-based position when exactly one entry is selected. Any other number of
    // selections maps to a negative value: none gives -1, two give -3, so a failure message still
    // tells how many there were.
    int Highlighted()
    {
        const QList<QListWidgetItem*> selected = List()->selectedItems();
        return selected.size() == 1 ? List()->row(selected.first()) : -static_cast<int>(selected.size()) - 1;
    }

    void Open(const QString& rank)
    {
        // The rank is set before the frame is fetched and shown, and Disagreement later reads the
        // same variable for the expected cut-offs.
        SelectedRank = rank;
        afsc = Frames::AFSC();
        Frames::GoTo(ShownFrame(program->main()), FrameId::AFSC);
        QTRY_VERIFY(afsc->isVisible());
    }

    // Empty when the frame shows what the highlight says; otherwise what differs.
    QString Disagreement()
    {
        // List positions start at 0 and the table rows used here at 1, so position 4 is compared
        // with row 5 of CutOffTable.
        const QList<QListWidgetItem*> selected = List()->selectedItems();
        int row = 1;   // what the load shows while nothing is chosen
        if (selected.size() > 1)
            return QString("%1 entries highlighted").arg(selected.size());
        // A blank lblR is taken to mean that no choice was made yet, and then the frame is checked
        // against row 1. With a rank in lblR, an empty selection means the highlight was lost.
        if (selected.isEmpty() && !Shown("lblR").isEmpty())
            return "the highlight is gone after a choice";
        if (selected.size() == 1) {
            row = List()->row(selected.first()) + 1;
            if (Shown("lblR") != SelectedRank)
                return "lblR shows " + Shown("lblR");
        }
        float cut97 = -1;
        float cut96 = -1;
        if (!CutOffsForRank(CutOffTable, row, SelectedRank, cut97, cut96))
            return "no cut-offs for the rank";
        // The order matters, because the lists are compared element by element: the code with
        // lbla, the 97 cut-off with box 0, the 96 cut-off with box 1.
        const QStringList expected{CutOffTable.Code[static_cast<std::size_t>(row)], CutOffText(cut97), CutOffText(cut96)};
        const QStringList shown{Shown("lbla"), Box(0), Box(1)};
        if (shown != expected)
            return QString("row %1 highlighted (%2), shown %3").arg(row).arg(expected.join(' '), shown.join(' '));
        return QString();
    }

    QPoint Centre(int position) { return List()->visualItemRect(List()->item(position)).center(); }
    // Where the pointer goes for a target: an entry's position, or "off" below the list.
    QPoint PointFor(const QString& target)
    {
        // A point 40 pixels under the viewport's bottom edge, so it is outside the list however
        // far that is scrolled.
        if (target == "off")
            return QPoint(Viewport()->width() / 2, Viewport()->height() + 40);
        return Centre(target.toInt());
    }
    // Strips the prefixes from the verb itself, so the caller is left with the bare name. Ctrl is
    // tried before Shift: "ctrl-shift-click" becomes "shift-click", then "click". Written the
    // other way round, "shift-ctrl-click" would keep its "ctrl-" and end as an unknown action.
    static Qt::KeyboardModifiers ModifiersOf(QString& verb)
    {
        Qt::KeyboardModifiers modifiers;
        for (const auto& [prefix, modifier] : {std::pair{QString("ctrl-"), Qt::ControlModifier},
                                               std::pair{QString("shift-"), Qt::ShiftModifier}}) {
            if (verb.startsWith(prefix)) {
                modifiers |= modifier;
                verb.remove(0, prefix.size());
            }
        }
        return modifiers;
    }

    // One user action: [ctrl-][shift-]press|click|dclick N, move N|off, release N|off,
    // right N (a right-button drag), key <sequence>, type <text>. Entries are scrolled into view
    // before a press, never while the button is down.
    void Perform(const QString& action)
    {
        done << action;
        QString verb = action.section(' ', 0, 0);
        // Everything after the first space, so text to be typed may contain spaces of its own.
        const QString argument = action.section(' ', 1);
        const Qt::KeyboardModifiers modifiers = ModifiersOf(verb);
        const bool press = verb == "press" || verb == "click" || verb == "dclick" || verb == "right";
        // A failing QVERIFY2 or QFAIL returns from this method only. The test methods therefore
        // ask currentTestFailed after each call before they go on.
        QVERIFY2(!(press && held), "a press while the button is down");
        if (press) {
            List()->scrollToItem(List()->item(argument.toInt()));
            // Taken after the scrolling, since an entry's rectangle in the viewport moves with the
            // scroll position. It is kept in heldAt for the release in cleanup.
            heldAt = Centre(argument.toInt());
        }
        if (verb == "press" || verb == "click" || verb == "dclick") {
            QTest::mousePress(Viewport(), Qt::LeftButton, modifiers, heldAt);
            held = true;
        }
        // A double click reaches a widget as press, release, double click, release. The press was
        // sent above and the last release follows below, so only the middle two are sent here.
        if (verb == "dclick") {
            QTest::mouseRelease(Viewport(), Qt::LeftButton, modifiers, heldAt);
            QTest::mouseDClick(Viewport(), Qt::LeftButton, modifiers, heldAt);
        }
        if (verb == "click" || verb == "dclick") {
            QTest::mouseRelease(Viewport(), Qt::LeftButton, modifiers, heldAt);
            held = false;
        } else if (verb == "right") {
            // Pressed, dragged over the next entries and released there.
            const QPoint further = Centre(std::min(argument.toInt() + 3, List()->count() - 1));
            QTest::mousePress(Viewport(), Qt::RightButton, modifiers, heldAt);
            QTest::mouseMove(Viewport(), further);
            QTest::mouseRelease(Viewport(), Qt::RightButton, modifiers, further);
            QVERIFY2(!OpenPopup(), "a right press on the list opened a menu");
        } else if (verb == "move") {
            QVERIFY2(held, "move is a drag with the button down");
            QTest::mouseMove(Viewport(), PointFor(argument));
        } else if (verb == "release") {
            QVERIFY2(held, "release without a press");
            QTest::mouseRelease(Viewport(), Qt::LeftButton, modifiers, PointFor(argument));
            held = false;
        } else if (verb == "key") {
            // A key sequence can hold several combinations; only the first is sent. "Ctrl+Space"
            // gives the Space key with the Control modifier.
            const QKeyCombination key = QKeySequence::fromString(argument)[0];
            QTest::keyClick(List(), key.key(), key.keyboardModifiers());
        } else if (verb == "type") {
            QTest::keyClicks(List(), argument);
        } else if (!press) {
            // A plain "press" also falls through to this last branch, having been dealt with
            // above; the condition keeps it from being reported as unknown.
            QFAIL(qPrintable("unknown action " + action));
        }
    }

    void CheckAgreement()
    {
        const QString disagreement = Disagreement();
        QVERIFY2(disagreement.isEmpty(), qPrintable(disagreement + " after " + done.join(", ")));
    }

private slots:
    void initTestCase() { InitTestEnvironment(); }
    void init()
    {
        QVERIFY(Start());
        done.clear();
    }
    void cleanup()
    {
        // A script that failed or ended in mid-drag leaves held set. The release needs the
        // viewport, so it comes before afsc is cleared and the program stopped.
        if (held)   // leave no button down for the next test
            QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, heldAt);
        held = false;
        CloseMenus();
        afsc = nullptr;
        QVERIFY(Stop());
    }

    // A left press chooses the entry under the pointer; a drag, a release elsewhere, the
    // Ctrl and Shift keys and the right button change the choice no further.
    void pressChoosesTheEntry_data()
    {
        QTest::addColumn<QStringList>("actions");
        // Positions count from 0, as in the action strings.
        QTest::addColumn<int>("chosen");   // the entry highlighted and shown at the end, -1 none
        QTest::newRow("click") << QStringList{"click 4"} << 4;
        QTest::newRow("pressed, not yet released") << QStringList{"press 2"} << 2;
        QTest::newRow("drag down a column") << QStringList{"press 1", "move 2", "move 3", "move 5", "release 5"} << 1;
        QTest::newRow("drag across the columns") << QStringList{"press 2", "move 20", "move 35", "release 35"} << 2;
        QTest::newRow("drag back over the pressed entry") << QStringList{"press 3", "move 6", "move 3", "move 0", "release 0"}
                                                          << 3;
        QTest::newRow("1A1X1C, released off the list") << QStringList{"press 4", "move off", "release off"} << 4;
        // The drag ends on the entry chosen earlier, so a list that followed the pointer would
        // finish on 9 instead of 6.
        QTest::newRow("drag after an earlier choice") << QStringList{"click 9", "press 6", "move 9", "release 9"} << 6;
        QTest::newRow("Ctrl+click on the chosen entry") << QStringList{"click 6", "ctrl-click 6"} << 6;
        QTest::newRow("Ctrl+click on another") << QStringList{"click 6", "ctrl-click 10"} << 10;
        QTest::newRow("Shift+click") << QStringList{"click 2", "shift-click 7"} << 7;
        QTest::newRow("Ctrl+Shift+click on the chosen entry") << QStringList{"click 7", "ctrl-shift-click 7"} << 7;
        QTest::newRow("Ctrl+drag") << QStringList{"click 1", "ctrl-press 3", "move 8", "release 8"} << 3;
        QTest::newRow("Shift+drag") << QStringList{"click 1", "shift-press 3", "move 8", "release 8"} << 3;
        QTest::newRow("double click") << QStringList{"click 1", "dclick 5"} << 5;
        QTest::newRow("Ctrl+double click on the chosen entry") << QStringList{"click 5", "ctrl-dclick 5"} << 5;
        QTest::newRow("right press") << QStringList{"right 4"} << -1;
        QTest::newRow("right press after a choice") << QStringList{"click 3", "right 8"} << 3;
        QTest::newRow("Ctrl+Space on the chosen entry") << QStringList{"click 3", "key Ctrl+Space"} << 3;
        QTest::newRow("keys, then a drag") << QStringList{"click 3", "key Down", "press 10", "move 1", "release 1"} << 10;
        // Shows where the keyboard continues after a drag: Down from the pressed entry 10 gives
        // 11, while a current entry that had moved along to 1 would give 2.
        QTest::newRow("drag, then keys") << QStringList{"press 10", "move 1", "release 1", "key Down"} << 11;
    }
    void pressChoosesTheEntry()
    {
        QFETCH(QStringList, actions);
        QFETCH(int, chosen);
        Open("TSgt");
        auto* ownCutOff = afsc->findChild<QLineEdit*>("txtCutOff(2)");
        // Focus starts outside the list, so the focus check at the end proves that the actions
        // moved it there.
        ownCutOff->setFocus();
        for (const QString& action : actions) {
            Perform(action);
            if (QTest::currentTestFailed())
                return;
            // Checked after each action, not just at the end, so a mismatch in the middle of a
            // drag is caught even if a later action would hide it.
            CheckAgreement();
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(Highlighted(), chosen);
        if (chosen >= 0)   // the keys go on from the entry chosen
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(List()));
        // Position to table row again: chosen 4 expects Code[5], and -1 expects Code[1], which the
        // frame shows before any choice.
        QCOMPARE(Shown("lbla"), CutOffTable.Code[static_cast<std::size_t>(chosen < 0 ? 1 : chosen + 1)]);
        QCOMPARE(Shown("lblR"), chosen < 0 ? QString() : QString("TSgt"));
    }

    // Any run of mouse and keyboard actions keeps the highlight and the frame in step; a
    // left press always leaves its entry highlighted until the next press or key.
    void anySequenceAgrees_data()
    {
        QTest::addColumn<QString>("rank");
        QTest::addColumn<quint32>("seed");
        // The remainder spreads the ranks evenly: seeds 1 and 4 run with SSgt, 2 and 5 with TSgt,
        // 3 and 6 with MSgt.
        for (quint32 seed = 1; seed <= 6; ++seed)
            QTest::newRow(qPrintable(QString("seed %1").arg(seed))) << (seed % 3 == 0 ? "MSgt" : seed % 3 == 1 ? "SSgt" : "TSgt")
                                                                  << seed;
    }
    void anySequenceAgrees()
    {
        QFETCH(QString, rank);
        QFETCH(quint32, seed);
        Open(rank);
        // A fixed seed gives the same draws on each run, so a failing row can be repeated. Adding,
        // removing or reordering a draw below changes the scripts of the seeds.
        QRandomGenerator random(seed);
        const QStringList keys{"Down", "Up", "Left", "Right", "Home", "End", "PgDown", "PgUp", "Space", "Return",
                               "Ctrl+Space", "Shift+Down", "Ctrl+Down", "Ctrl+Up", "Shift+End", "Ctrl+Home", "Ctrl+A"};
        // The empty string is listed twice, so two out of five left presses carry no modifier.
        const QStringList modifiers{"", "", "ctrl-", "shift-", "ctrl-shift-"};
        int pressed = -1;
        for (int step = 0; step < 120; ++step) {
            QString action;
            const int entry = static_cast<int>(random.bounded(List()->count()));
            if (held) {
                // While the button is down the pointer wanders over the entries in view or off the list.
                QList<int> inView;
                // Perform does not scroll while the button is down, so a move may only aim at
                // entries whose centre is inside the viewport now.
                for (int position = 0; position < List()->count(); ++position)
                    if (Viewport()->rect().contains(Centre(position)))
                        inView << position;
                const QString target = random.bounded(5) == 0 ? QString("off") : QString::number(inView[random.bounded(inView.size())]);
                // One draw in three ends the drag, so it usually lasts a few steps.
                action = (random.bounded(3) == 0 ? "release " : "move ") + target;
            } else {
                const QString modifier = modifiers[random.bounded(modifiers.size())];
                // Out of seven, two draws give a click and one each gives the other kinds. Only
                // "press" leaves the button down for the next step.
                switch (random.bounded(7)) {
                case 0: action = modifier + "press " + QString::number(entry); break;
                case 1: case 2: action = modifier + "click " + QString::number(entry); break;
                case 3: action = modifier + "dclick " + QString::number(entry); break;
                case 4: action = "right " + QString::number(entry); break;
                case 5: action = "type " + List()->item(entry)->text().left(1 + static_cast<int>(random.bounded(3))); break;
                default: action = "key " + keys[random.bounded(keys.size())]; break;
                }
            }
            // Both this and mouse are worked out before Perform, which changes held. Read
            // afterwards, a release would no longer count as part of the drag.
            const bool leftPress = !held && !action.startsWith("right") && !action.startsWith("type") && !action.startsWith("key");
            if (leftPress)
                pressed = entry;
            const bool mouse = held || leftPress;
            Perform(action);
            if (QTest::currentTestFailed())
                return;
            CheckAgreement();
            if (QTest::currentTestFailed())
                return;
            // Applies to left presses, moves and releases, where the highlight must still be on
            // the entry last pressed. Keys and typing may move it, so for them the agreement check
            // alone counts; right drags are treated likewise.
            if (mouse)
                QVERIFY2(Highlighted() == pressed, qPrintable(QString("entry %1 pressed, %2 highlighted after %3")
                                                                 .arg(pressed).arg(Highlighted()).arg(done.join(", "))));
        }
    }
};

QTEST_MAIN(TestAfscListChoice)
#include "tst_frmafsc_list.moc"
