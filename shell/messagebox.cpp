#include "shell/messagebox.h"

#include "shell/fonts.h"

#include <QFontMetrics>
#include <QGridLayout>

namespace {
// Qt's Wayland title bar: the title in a 14-pixel font, centred over the window's width; at
// the right three buttons 18 pixels wide, 5 apart, 8 from the edge, and 5 more before them.
constexpr int kTitlePixels = 14;
constexpr int kButtonsWidth = 8 + 3 * 18 + 2 * 5 + 5;
} // namespace

int WholeTitleWidth(const QString& title)
{
    QFont font;
    font.setPixelSize(kTitlePixels);
    return QFontMetrics(font).horizontalAdvance(title) + 2 * kButtonsWidth;
}

QMessageBox* ShowMessageBox(const char* name, const QString& title, const QString& text,
                            QMessageBox::StandardButtons buttons, QWidget* parent)
{
    auto* box = new QMessageBox(QMessageBox::NoIcon, title, text, buttons, parent);
    box->setObjectName(name);
    box->setFont(ProgramFont());   // not the font a platform theme gives message boxes
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    // A message box takes the width its layout needs: a row as wide as the title needs.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(WholeTitleWidth(title) - grid->contentsMargins().left() -
                                          grid->contentsMargins().right(),
                                      0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    box->show();
    return box;
}
