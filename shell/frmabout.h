#pragma once
// The welcome frame: a small fixed-size child window kept centred in the main window's
// client area. "&Ok" fills the cut-off table and moves on; "E&xit" ends the program.
#include <QWidget>

class QMdiArea;
class QMdiSubWindow;
class QProgressBar;

class FrmAbout : public QWidget {
    Q_OBJECT
public:
    explicit FrmAbout(QWidget* mainWindow);

    static QString CreditsText();
    static QSize PictureSize();   // the shown size of the welcome picture, inside its border

    // Puts the frame into the client area (its load runs then) and shows it.
    void ShowIn(QMdiArea* area);
    QMdiSubWindow* subWindow() const;
    QProgressBar* progressBar() const { return m_progress; }

    void cmdOk_Click();
    void cmdExit_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Center();
    QWidget* m_mainWindow;
    QProgressBar* m_progress = nullptr;
};
