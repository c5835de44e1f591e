#pragma once
// The main window: a multiple-document parent whose client area holds the frames, with
// the status bar StatusBar1 along its bottom edge and no menu bar.
#include <QMainWindow>
#include <QPointer>

class QLabel;
class QMdiArea;
class QScrollArea;
class FrmAbout;
class Frame;

class MDIFrmWAPS : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIFrmWAPS(QWidget* parent = nullptr);
    ~MDIFrmWAPS() override;

    // Places the window centred on the screen and shows the welcome frame; run before the
    // window is first shown.
    void Load();

    QMdiArea* mdiArea() const { return m_area; }
    FrmAbout* about() const;
    QLabel* panel(int position) const;   // StatusBar1's panels, counted from 1

    // Moves the welcome frame to the centre of the client area (halves to even).
    void CenterInMdiClient(QWidget* frameWindow);

    // The caption of the maximised frame now shown goes into the window's title, as
    // "Tarvello 98 - [caption]"; an empty caption leaves "Tarvello 98". The window's
    // accessible name follows its title.
    void ShowFrameCaption(const QString& caption);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildStatusBar();
    void CentreOnScreen();   // (screen - outer size) / 2 on both axes
    // Keeps the window inside its screen's available area: a start size larger than that
    // area gives way to it (the client area then scrolls); otherwise the size at which
    // every control of every frame is whole is the smallest the user can give the window.
    void FitToScreen();
    // Where the client area scrolls: brings the welcome frame while it is shown, and the
    // control with the keyboard focus, into sight, whole where it fits (a larger one from its
    // top left corner) and below the toolbar, which stays at the top of the part in sight.
    void KeepFocusInSight();
    void BringIntoSight(const QWidget* widget);
    void PinToolbar();
    Frame* ShownFrame() const;   // the frame of the active MDI child, if it is a frame
    // Maximised, full screen or minimised: the window manager has the window's size.
    bool SizedByWindowManager() const;

    QScrollArea* m_scroller = nullptr;
    QMdiArea* m_area = nullptr;
    QPointer<FrmAbout> m_about;
    QList<QLabel*> m_panels;
    QSize m_fittedFrame;   // the window manager's frame (its width and height) FitToScreen used
};
