#pragma once
// The message panel: panel 4 of the main window's status bar.
#include <QString>

class QLabel;

void SetMessagePanel(QLabel* panel);   // the main window registers its panel
void SetMessagePanelText(const QString& text);
QString MessagePanelText();
