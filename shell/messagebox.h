#pragma once
// The program's message boxes: application-modal, without blocking (nothing runs after they
// close), gone once closed, and wide enough that their title shows whole where the program
// draws its own title bar (Qt's title bar on Wayland centres the title over the whole width
// and cuts it short at the minimise, maximise and close buttons it always draws).
#include <QMessageBox>

QMessageBox* ShowMessageBox(const char* name, const QString& title, const QString& text,
                            QMessageBox::StandardButtons buttons, QWidget* parent);

// The smallest width at which a title shows whole in such a title bar.
int WholeTitleWidth(const QString& title);
