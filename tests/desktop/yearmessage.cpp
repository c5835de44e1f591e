// Linked into the desktop check's build of the program (tvl98-yearmessage): once the window
// is shown, the program presses "&Ok" on the welcome frame and "<-- Info" on the first frame,
// as a user does, and writes what the desktop's platform theme gave the year message and the
// program: "dialog Cancel,OK double-click 400 flash 1000 wheel 3 effects 0", then the fonts
// and colours of the message box, a pop-up menu and tooltips ("look ...", "tooltip ...").
// Then it closes the message and ends. A platform theme left half set up crashes it there, or
// gives values the desktop's settings do not hold.
#include "shell/mdifrmwaps.h"
#include "shell/windowshown.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleHints>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
constexpr int kPollMs = 20;
constexpr int kGiveUpMs = 20000;

// Runs `then` once `found` gives a widget, looking every few milliseconds; gives up (and ends
// the program with status 3) after a while.
void WhenFound(QObject* context, std::function<QWidget*()> found, std::function<void(QWidget*)> then, int waited = 0)
{
    if (QWidget* widget = found(); widget && widget->isVisible()) {
        then(widget);
        return;
    }
    if (waited > kGiveUpMs) {
        std::fprintf(stderr, "nothing came after %d ms\n", waited);
        QCoreApplication::exit(3);
        return;
    }
    QTimer::singleShot(kPollMs, context, [=] { WhenFound(context, found, then, waited + kPollMs); });
}

// The message box's buttons from left to right.
QString ButtonOrder(QWidget* box)
{
    QList<QAbstractButton*> buttons = box->findChild<QDialogButtonBox*>()->buttons();
    std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
    QStringList texts;
    for (QAbstractButton* button : buttons)
        texts << button->text().remove(QLatin1Char('&'));
    return texts.join(QLatin1Char(','));
}

void Report(QWidget* box)
{
    const QStyleHints* hints = QGuiApplication::styleHints();
    std::printf("dialog %s double-click %d flash %d wheel %d effects %d\n", qPrintable(ButtonOrder(box)),
                hints->mouseDoubleClickInterval(), hints->cursorFlashTime(), hints->wheelScrollLines(),
                int(QApplication::isEffectEnabled(Qt::UI_AnimateCombo)));
    // What the message box, a menu and a tooltip are drawn in.
    QMenu menu;
    std::printf("look %s %s %s %s %s %s\n", qPrintable(box->findChild<QLabel*>("qt_msgbox_label")->font().toString()),
                qPrintable(box->findChild<QDialogButtonBox*>()->buttons().first()->font().toString()),
                qPrintable(box->palette().color(QPalette::Window).name()), qPrintable(menu.font().toString()),
                qPrintable(menu.palette().color(QPalette::Window).name()),
                qPrintable(QToolTip::palette().color(QPalette::ToolTipBase).name()));
    std::printf("tooltip %s\n", qPrintable(QToolTip::font().toString()));
    std::fflush(stdout);
}

void PressInfo(MDIFrmWAPS& window)
{
    WhenFound(
        &window, [&window] { return window.findChild<QPushButton*>("cmdOk"); },
        [&window](QWidget* ok) {
            static_cast<QPushButton*>(ok)->click();
            WhenFound(
                &window, [&window] { return window.findChild<QPushButton*>("cmdInfo"); },
                [&window](QWidget* info) {
                    static_cast<QPushButton*>(info)->click();
                    WhenFound(
                        &window, [&window] { return window.findChild<QMessageBox*>("msgYearTesting"); },
                        [](QWidget* box) {
                            Report(box);
                            static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
                            QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
                        });
                });
        });
}

} // namespace

void WindowShown(MDIFrmWAPS& window) { PressInfo(window); }
