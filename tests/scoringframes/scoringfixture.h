#pragma once
// What the tests of the cut-off and results frames share: the program started and past the
// welcome frame, the frame the user sees, clicks on toolbar buttons and list entries.
#include "framefixture.h"
#include "testsupport.h"

#include "shell/frame.h"
#include "shell/frames.h"
#include "shell/mdifrmwaps.h"
#include "shell/twips.h"

#include <QAction>
#include <QListWidget>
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
