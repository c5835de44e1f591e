#pragma once
// The chrome shared by the five frames: the toolbar Toolbar1, the pop-up menu mnuControl,
// the centred content area, the right-button handling and the moves between frames.
// Each frame is the client widget of a maximised MDI child window; a frame class only
// adds its own controls and overrides the steps that are its own.
#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <initializer_list>

class QAction;
class QMdiSubWindow;
class QMenu;
class QToolBar;

enum class FrameId { TIGTIS, EPR, Decorations, AFSC, Results, None };

// What tells the five frames' chrome apart.
struct FrameChrome {
    const char* objectName;
    const char* caption;
    double widthTwips;        // size at creation
    double heightTwips;
    const char* exitTip;      // tooltip of the Exit button
    const char* infoTip;      // tooltip of the Info button
    const char* infoItem;     // caption of mnuInfo
    FrameId previous;         // FrameId::None: Previous is disabled
    FrameId next;             // FrameId::None: Next is disabled
    bool printEnabled;
    bool centreInInnerArea;   // measure the inner area, not the outer size, when centring
    bool toolbarOpensMenu;    // a right-button press on Toolbar1 opens mnuControl
};

class Frame : public QWidget {
    Q_OBJECT
public:
    explicit Frame(const FrameChrome& chrome, QWidget* parent = nullptr);
    ~Frame() override;

    const FrameChrome& chrome() const { return m_chrome; }
    QToolBar* toolbar() const { return m_toolbar; }
    QMenu* controlMenu() const { return m_menu; }
    QWidget* contentArea() const { return m_content; }
    QMdiSubWindow* subWindow() const;

    // Runs the action of a toolbar key, compared exactly; any other key does nothing.
    void ToolbarButtonClick(const QString& key);
    // Opens mnuControl as a pop-up menu at a global position.
    void OpenControlMenu(const QPoint& globalPos);

    // Centres the content area: outer size (or inner area) minus the area's size, halved.
    void CentreContentArea();

    // The caption and borders of the frame's child window, which lie beyond the client
    // area while the frame is maximised; with the frame's own size they make its outer size.
    void SetHiddenChrome(QMargins chrome) { m_hiddenChrome = chrome; }
    QSize OuterSize() const;

    // Before the frame goes out of sight: the control inside it with the keyboard focus.
    void RememberFocus();
    // As the frame comes back into sight: gives the focus back to that control, if the frame
    // does so (ReturnsFocus) and the control can take it; false when it did not.
    bool RestoreFocus();

    // Called once by the frame registry after the frame has been put into its MDI child:
    // centres the content area, then runs the frame's own set-up.
    void RunLoad();

protected:
    // The frame's own set-up, run once when the frame comes into existence.
    virtual void Load() {}
    // Toolbar and menu actions; the defaults move to the neighbouring frame.
    virtual void Previous();
    virtual void Next();
    virtual void Print() {}
    // Whether the focus comes back to where the user left the frame; by default the first
    // control takes it whenever the frame is shown.
    virtual bool ReturnsFocus() const { return false; }
    // Pointer moved over the toolbar (the decorations board clears its highlight).
    virtual void ToolbarPointerMoved() {}

    // The content area (fraContainer or picDecorations) at its design place, in twips.
    void SetContentArea(QWidget* area, double x, double y, double w, double h);
    // Controls on which a right-button press opens mnuControl. The frame itself and its
    // content area are always listed; Toolbar1 when the chrome says so.
    void AddPopupControls(std::initializer_list<QWidget*> controls);
    void AddPopupControl(QWidget* control);

    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildToolbar();
    void OpenControlMenuFromKeyboard();
    void BuildControlMenu();
    QAction* AddToolbarButton(const char* key, const char* tip, const char* picture, bool enabled);

    FrameChrome m_chrome;
    QToolBar* m_toolbar = nullptr;
    QMenu* m_menu = nullptr;
    QWidget* m_content = nullptr;
    double m_contentWidth = 0;
    double m_contentHeight = 0;
    QMargins m_hiddenChrome;
    QList<QPointer<QWidget>> m_popupControls;
    QPointer<QWidget> m_leftFocus;
};

// A control is "its own" when it carries a name of this program; Qt's internal parts of a
// control (named "qt_...") or unnamed children belong to the control that holds them.
QWidget* OwningControl(QWidget* hit, QWidget* stopAt);
