#pragma once
// What the tests of the cut-off and results frames share: the program started and past the
// welcome frame, the frame the user sees, clicks on toolbar buttons and list entries, and
// the controls of the cut-off frame.
#include "framefixture.h"
#include "testsupport.h"

#include "factors/frmdecorations.h"
#include "factors/frmepr.h"
#include "factors/frmtigtis.h"
#include "factors/selectedrank.h"
#include "scoring/frmafsc.h"
#include "scoring/frmresults.h"
#include "shell/frame.h"
#include "shell/frames.h"
#include "shell/mdifrmwaps.h"
#include "shell/twips.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QMenu>
#include <QTest>
#include <QToolBar>

// A left click on the entry at a position of a list, scrolled into view first.
inline void ClickEntry(QListWidget* list, int position)
{
    QListWidgetItem* item = list->item(position);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// The program past its welcome frame, and what the tests of the cut-off frame do with it.
struct CutOffFrameFixture : ProgramPastWelcome {
    FrmAFSC* afsc = nullptr;

    QListWidget* List() { return afsc->findChild<QListWidget*>("lstAFSC"); }
    QLineEdit* CutOff(int index) { return afsc->findChild<QLineEdit*>(QString("txtCutOff(%1)").arg(index)); }
    QRadioButton* Option(int index) { return afsc->findChild<QRadioButton*>(QString("optChoice(%1)").arg(index)); }
    QString Afsc() { return afsc->findChild<QLabel*>("lbla")->text(); }
    QString Rank() { return afsc->lblR()->text(); }
    QStringList Boxes() { return {CutOff(0)->text(), CutOff(1)->text(), CutOff(2)->text()}; }

    // The cut-off frame comes into existence with this rank testing for, and is shown.
    void Open(const QString& rank)
    {
        SelectedRank = rank;
        afsc = Frames::AFSC();
        Frames::GoTo(Shown(), FrameId::AFSC);
        QTRY_VERIFY(afsc->isVisible());
    }
    // The factor frames' points boxes as their frames would leave them.
    bool SetFactors(const QString& tig, const QString& tis, const QString& epr, const QString& medal)
    {
        QLineEdit* boxes[] = {Frames::TIGTIS()->txtTIGPoints(), Frames::TIGTIS()->txtTISPoints(),
                              Frames::EPR()->txtEPRPoints(), Frames::Decorations()->txtMedalPoints()};
        const QString texts[] = {tig, tis, epr, medal};
        for (int i = 0; i < 4; ++i) {
            if (!boxes[i])
                return false;
            boxes[i]->setText(texts[i]);
        }
        return true;
    }
    // The user picks a text in one of the first frame's drop-down lists.
    static void Choose(QComboBox* list, const QString& text)
    {
        QVERIFY(list);
        const int index = list->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        list->setCurrentIndex(index);
        QCOMPARE(list->currentText(), text);
    }
    // The own cut-off replaced by typed keys; an empty text deletes what was there.
    void TypeOwnCutOff(const QString& text)
    {
        CutOff(2)->setFocus();
        CutOff(2)->selectAll();
        if (text.isEmpty()) {
            QTest::keyClick(CutOff(2), Qt::Key_Delete);
            return;
        }
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i).unicode() < 0x80) {
                QTest::keyClick(CutOff(2), text.at(i).toLatin1());
                continue;
            }
            // A character of another script, as a keyboard layout for it types it: a key
            // without a Latin name that carries the character.
            const qsizetype width = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QKeyEvent key(type, Qt::Key_unknown, Qt::NoModifier, text.mid(i, width));
                QApplication::sendEvent(CutOff(2), &key);
            }
            i += width - 1;
        }
    }
    // The own cut-off replaced by a text pasted from the clipboard with Ctrl+V.
    void PasteOwnCutOff(const QString& text)
    {
        CutOff(2)->setFocus();
        QApplication::clipboard()->setText(text);
        QTest::keyClick(CutOff(2), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(CutOff(2), Qt::Key_V, Qt::ControlModifier);
    }
    FrmResults* Next()
    {
        ClickButton(afsc, "Next");
        return qobject_cast<FrmResults*>(Shown());
    }
};
