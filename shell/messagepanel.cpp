/*
 * Holds the registered label weakly: once it is gone, writes are dropped and reads give an empty
 * string.
 */
#include "shell/messagepanel.h"

#include <QLabel>
#include <QPointer>

namespace {
QPointer<QLabel> g_panel;
}

void SetMessagePanel(QLabel* panel) { g_panel = panel; }

void SetMessagePanelText(const QString& text)
{
    if (g_panel)
        g_panel->setText(text);
}

QString MessagePanelText() { return g_panel ? g_panel->text() : QString(); }
