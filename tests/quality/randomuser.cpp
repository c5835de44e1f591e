/*
 * Drives the running program the way an unpredictable user would, one action per Step, with mouse
 * and key events mostly sent through the top-level windows so that focus, pop-ups and modal
 * windows take their usual effect. Step answers an open pop-up first, then a modal window, and
 * otherwise lets Act draw a weighted action; it returns a text when something unexpected happened.
 * An event may open a menu or message box that runs its own event loop and does not return, so a
 * zero-interval timer is armed before sending and answers from inside that loop. Choices come from
 * the seeded generator, and Note records an action before it is carried out.
 */
#include "randomuser.h"

#include "hostiletext.h"
#include "invariants.h"
#include "qualitysupport.h"

#include "scoring/printjob.h"
#include "shell/twips.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QFile>
#include <QTest>
#include <QThread>
#include <QWindow>

#include <limits>

namespace {
// Note keeps this many of the latest actions and drops the oldest beyond that; the counts by kind
// go on for the whole run.
constexpr int kRecentActions = 30;

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// The keys a user presses anywhere, shortcuts and hostile ones included.
const Key kKeys[] = {
    {Qt::Key_Tab, Qt::NoModifier},          {Qt::Key_Backtab, Qt::ShiftModifier},   {Qt::Key_Left, {}},
    {Qt::Key_Right, {}},                    {Qt::Key_Up, {}},                       {Qt::Key_Down, {}},
    {Qt::Key_PageUp, {}},                   {Qt::Key_PageDown, {}},                 {Qt::Key_Home, {}},
    {Qt::Key_End, {}},                      {Qt::Key_Space, {}},                    {Qt::Key_Return, {}},
    {Qt::Key_Enter, Qt::KeypadModifier},    {Qt::Key_Escape, {}},                   {Qt::Key_Left, Qt::AltModifier},
    {Qt::Key_Right, Qt::AltModifier},       {Qt::Key_F10, Qt::ShiftModifier},       {Qt::Key_Menu, {}},
    {Qt::Key_F4, {}},                       {Qt::Key_Down, Qt::AltModifier},        {Qt::Key_PageUp, Qt::ControlModifier},
    {Qt::Key_PageDown, Qt::ControlModifier}, {Qt::Key_Delete, {}},                  {Qt::Key_Backspace, {}},
    {Qt::Key_A, Qt::ControlModifier},       {Qt::Key_C, Qt::ControlModifier},       {Qt::Key_V, Qt::ControlModifier},
    {Qt::Key_X, Qt::ControlModifier},       {Qt::Key_Z, Qt::ControlModifier},       {Qt::Key_Tab, Qt::ControlModifier},
    {Qt::Key_F4, Qt::ControlModifier},      {Qt::Key_W, Qt::ControlModifier},       {Qt::Key_F1, {}},
    {Qt::Key_Home, Qt::ControlModifier},    {Qt::Key_End, Qt::ShiftModifier},
};
// Keys that move within a list, a calendar or a pop-up.
const Key kListKeys[] = {
    {Qt::Key_Up, {}},   {Qt::Key_Down, {}},  {Qt::Key_Left, {}},   {Qt::Key_Right, {}},
    {Qt::Key_Home, {}}, {Qt::Key_End, {}},   {Qt::Key_PageUp, {}}, {Qt::Key_PageDown, {}},
    {Qt::Key_Space, {}}, {Qt::Key_Return, {}}, {Qt::Key_PageUp, Qt::ControlModifier}, {Qt::Key_PageDown, Qt::ControlModifier},
};
// The array holds a closing null after the last space, so callers pick from std::size minus one;
// picking from the full size would now and then type a null character.
const char kTypedCharacters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.- ";

// Armed before every event sent, so that a pop-up running its own loop gets answered.
QTimer* g_nestedLoop = nullptr;

// Starting a timer that is already running restarts it, so arming twice for one event still gives
// a single timeout.
void ArmNestedLoop()
{
    // Null while no RandomUser lives; events sent then simply go unanswered.
    if (g_nestedLoop)
        g_nestedLoop->start();
}

// Sends a mouse action to a point of a widget through its top-level window, as the window
// system does; false when the point lies outside the window (one shrunk to nothing).
bool SendMouse(QTest::MouseAction action, Qt::MouseButton button, QWidget* widget, QPoint pos)
{
    QWidget* top = widget->window();
    QWindow* handle = top->windowHandle();
    if (!handle || !top->isVisible())
        return false;   // the window system sends nothing to a window that is not shown
    // QTest::mouseEvent on a QWindow takes window coordinates, so the widget's own point is
    // translated first. What receives the event is whatever lies at that point, which may be
    // another widget covering this one.
    const QPoint at = widget->mapTo(top, pos);
    if (!QRect(QPoint(0, 0), handle->size()).contains(at))
        return false;
    // Must come before the event: if the click opens a menu with exec, mouseEvent returns only
    // once the menu has closed, and the timer is what gets it closed.
    ArmNestedLoop();
    QTest::mouseEvent(action, handle, button, {}, at);
    return true;
}

// The key goes to the window and not to a widget, so shortcuts are tried and the widget with the
// focus gets it, as with a real keyboard.
void KeyThrough(QWindow* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    ArmNestedLoop();
    QTest::keyClick(window, key, modifiers);
}

// A list or drop-down list joins the characters typed within the keyboard input interval into
// one search, so what it found would hang on the machine's speed. Here a character joins the
// one before only when the two are typed in one go (joins); any other starts a search anew:
// the interval is 0 then, and the millisecond clock the list reads has moved on.
void CharacterThrough(QWindow* window, char c, bool joins = false)
{
    // Shared by all calls and not valid until the first character has been sent, so that one never
    // waits.
    static QElapsedTimer sinceLast;
    if (!joins)
        while (sinceLast.isValid() && sinceLast.elapsed() < 2)
            QThread::yieldCurrentThread();
    QApplication::setKeyboardInputInterval(joins ? std::numeric_limits<int>::max() : 0);
    ArmNestedLoop();
    QTest::keyClick(window, c);
    sinceLast.start();
}

// Names a widget for the notes by walking up at most three levels and stopping at the first name
// that is not one of Qt's own "qt_" names. An unnamed QWidget directly inside frmAFSC gives
// "frmAFSC/QWidget"; a widget with a name of its own gives just that name.
QString Describe(const QWidget* widget)
{
    QStringList path;
    for (const QWidget* w = widget; w && path.size() < 3; w = w->parentWidget()) {
        const QString name = w->objectName();
        path.prepend(name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name);
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            break;
    }
    return path.join('/');
}

// The keypad flag is taken out for the text only, so that keypad Enter reads "Enter"; the key
// event itself still carries the flag.
QString KeyName(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    return QKeySequence(QKeyCombination(modifiers & ~Qt::KeypadModifier, key)).toString();
}
} // namespace

// Installs two hooks that outlive a single call, the print submitter and the nested loop timer;
// both point into this object and are taken back in the destructor. The seed alone feeds m_rng, so
// the same seed draws the same choices.
RandomUser::RandomUser(RunningProgram& program, quint32 seed)
    : m_program(program), m_main(program.main()), m_rng(seed), m_files(std::make_unique<QTemporaryDir>())
{
    // Printing goes to a file or finds no printer, as the run decides; never to paper.
    const QString path = printedSheet();
    // The choice is made before the job starts its worker, and read there only.
    SetPrintSubmitter([this, path](const QByteArray& pdf, const QString&, int) {
        // Returning false stands for a printer that cannot be had; PressToolbarButton sets the
        // flag before each Print click.
        if (!m_printToFile)
            return false;
        QFile file(path);
        // Counts as printed only when the whole PDF was written; a short write is reported as a
        // failure.
        return file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size();
    });
    // Ctrl+V is among the random keys, so text left over from before would make two runs with one
    // seed differ.
    QGuiApplication::clipboard()->clear();
    // Single shot with interval 0: it fires once, as soon as some event loop gets to its timers,
    // and has to be started again for each further answer.
    m_nested.setSingleShot(true);
    m_nested.setInterval(0);
    QObject::connect(&m_nested, &QTimer::timeout, [this] { AnswerNestedLoop(); });
    g_nestedLoop = &m_nested;
}

// Both hooks are cleared before the members go, else a later event or print would reach a timer or
// flag that no longer exists.
RandomUser::~RandomUser()
{
    g_nestedLoop = nullptr;
    SetPrintSubmitter({});
}

// Runs from the timer inside whatever loop is turning and gives one answer to the pop-up or modal
// window on top. It starts itself again after each answer, so a loop that stays open keeps getting
// actions until it ends.
void RandomUser::AnswerNestedLoop()
{
    // The level counts loops entered through exec; processEvents does not raise it. A timeout
    // during Settle with no such loop therefore stops here, and the next Step deals with any
    // window still open.
    const int level = QThread::currentThread()->loopLevel();
    if (level == 0)
        return;
    if (level <= m_answeringLevel) {
        // Fired while an answer of this loop is still being given: the loop takes the next
        // action when that one is over, as the window system would hand it over.
        m_nested.start();
        return;
    }
    // Kept so that answers can nest. While a menu at level 1 is being answered, the level noted is
    // 1; if that answer opens a message box at level 2, 2 is greater than 1 and the box is
    // answered too, after which the 1 is put back.
    const int outer = m_answeringLevel;
    m_answeringLevel = level;
    bool answered = true;
    if (QWidget* popup = QApplication::activePopupWidget())
        ActOnPopup(popup);
    else if (QWidget* modal = QApplication::activeModalWidget())
        ActOnModal(modal);
    else
        answered = false;
    m_answeringLevel = outer;
    if (answered)
        m_nested.start();
}

// The first word of the text is the key for counting: "toolbar Next on frmAFSC" counts under
// "toolbar". Keep that word free of spaces when adding an action. m_noted also counts the actions
// that m_recent has dropped.
void RandomUser::Note(const QString& action)
{
    ++m_noted;
    m_recent << action;
    if (m_recent.size() > kRecentActions)
        m_recent.removeFirst();
    ++m_counts[action.section(' ', 0, 0)];
}

// Null when no frame or more than one is shown; callers then fall back to PressKey or treat the
// window as unexpected.
QWidget* RandomUser::ShownFrame() const { return TheShownFrame(m_main); }

// The widget passed in is itself a candidate, so the list is never empty. Children that are
// windows are left out because their points do not belong to this window, and children without
// width or height because callers pick a point inside the control.
QWidget* RandomUser::RandomControl(QWidget* within)
{
    QList<QWidget*> candidates{within};
    for (QWidget* w : within->findChildren<QWidget*>()) {
        if (!w->isWindow() && w->isVisible() && w->width() > 0 && w->height() > 0)
            candidates << w;
    }
    return candidates[Pick(int(candidates.size()))];
}

// Carries out one action, waits for what it set off, and returns an empty text or a description of
// what went wrong. The order matters: the print has to end and the posted events have to run
// before the check for an unexpected window can be relied on.
QString RandomUser::Step()
{
    m_trouble.clear();
    if (QWidget* popup = QApplication::activePopupWidget()) {
        ActOnPopup(popup);
    } else if (QWidget* modal = QApplication::activeModalWidget()) {
        ActOnModal(modal);
    } else {
        // The window system hands the keyboard back to the main window when a pop-up or
        // a message box has gone.
        if (QGuiApplication::focusWindow() != m_main->windowHandle())
            m_main->activateWindow();
        Act();
    }
    // A print started by this step ends within it (its worker answers at once), so that a
    // run is the same each time it is replayed. The job's own wait limit bounds this.
    while (PrintJob::Running())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Comes after the print has ended, so that a message the job posts at its end is handled
    // within this step as well.
    Settle();
    // Trouble found during the action itself is more exact and is kept; the window check only
    // fills an empty text.
    if (m_trouble.isEmpty()) {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && !ExpectedModal(modal->windowTitle()))
            m_trouble = "an unexpected window came up: " + modal->windowTitle();
    }
    return m_trouble;
}

// Title and frame must fit together: "Save Sheet As PDF" is expected over frmResults and
// unexpected over frmAFSC. With no single frame shown, no title is accepted. A new dialog in the
// program needs its own line here.
bool RandomUser::ExpectedModal(const QString& title) const
{
    QWidget* frame = ShownFrame();
    const QString shown = frame ? frame->objectName() : QString();
    if (title == QLatin1String("Information on TVL98"))   // Info, on every frame
        return frame != nullptr;
    if (title == QLatin1String("Information on Year Testing"))   // "<-- Info" on the first frame
        return shown == QLatin1String("frmTIGTIS");
    if (title == QLatin1String("TVL98"))   // printing or saving the results failed
        return shown == QLatin1String("frmResults");
    if (title == QLatin1String("Save Sheet As PDF"))   // the results' Save Sheet As PDF...
        return shown == QLatin1String("frmResults");
    return false;
}

// One draw from 0 to 99 decides: below 50 an entry is clicked, below 80 a key is pressed, below 90
// the pop-up is closed, and the rest click outside it. When no entry can be clicked, a draw below
// 50 falls through to the key press.
void RandomUser::ActOnPopup(QWidget* popup)
{
    auto* menu = qobject_cast<QMenu*>(popup);
    const QString owner = popup->parentWidget() ? Describe(popup->parentWidget()) : QString();
    // Adds to the counts without a Note, so these lines show which pop-ups were met but do not
    // appear among the recent actions.
    ++m_counts[menu ? "pop-up " + (menu->objectName().isEmpty() ? "menu of " + owner : menu->objectName())
                    : "pop-up list of " + owner];
    const int how = Pick(100);
    if (menu && how < 50) {
        const QList<QAction*> actions = menu->actions();
        if (!actions.isEmpty()) {
            QAction* action = actions[Pick(int(actions.size()))];
            const QRect area = menu->actionGeometry(action);
            // An action that takes no place in the menu has no valid area, and there is nothing to
            // click.
            if (area.isValid()) {
                Note("menu-item " + (action->objectName().isEmpty() ? action->text() : action->objectName()));
                // The pointer passes over the entry before clicking, as a real one does, so the
                // menu makes it the current entry first.
                SendMouse(QTest::MouseMove, Qt::NoButton, menu, area.center());
                SendMouse(QTest::MouseClick, Qt::LeftButton, menu, area.center());
                return;
            }
        }
    }
    if (!menu && how < 50) {
        if (auto* view = popup->findChild<QAbstractItemView*>(); view && view->model()->rowCount() > 0) {
            const QModelIndex entry = view->model()->index(Pick(view->model()->rowCount()), 0);
            // The area is asked for after scrolling, since a long list shows only some of its
            // entries and a click on a hidden one would miss.
            view->scrollTo(entry);
            const QRect area = view->visualRect(entry);
            if (area.isValid()) {
                Note("pop-up-entry " + entry.data().toString());
                SendMouse(QTest::MouseMove, Qt::NoButton, view->viewport(), area.center());
                SendMouse(QTest::MouseClick, Qt::LeftButton, view->viewport(), area.center());
                return;
            }
        }
    }
    if (how < 80) {
        // Escape is not in kListKeys, so it gets its own quarter of the key presses here.
        const Key& key = Chance(25) ? Key{Qt::Key_Escape, {}} : kListKeys[Pick(int(std::size(kListKeys)))];
        Note("pop-up-key " + KeyName(key.key, key.modifiers));
        PressKeyOn(nullptr, key.key, key.modifiers);
    } else if (how < 90) {
        Note("pop-up-close");
        popup->close();
    } else {
        // The click is sent to the main window although a pop-up is open; QApplication passes it
        // to the pop-up, which sees a point outside itself.
        QWidget* behind = RandomControl(m_main);
        Note("pop-up-click-outside " + Describe(behind));
        SendMouse(QTest::MouseClick, Qt::LeftButton, behind, QPoint(Pick(behind->width()), Pick(behind->height())));
    }
}

// Gives one random answer to a modal window. Called from Step for a window found open and from
// AnswerNestedLoop for one that runs its own loop.
void RandomUser::ActOnModal(QWidget* modal)
{
    const QString title = modal->windowTitle();
    ++m_counts["modal " + title];
    // An unexpected window is closed, not explored, so that its loop can end and Step can return
    // the trouble noted here.
    if (!ExpectedModal(title)) {
        m_trouble = "an unexpected window came up: " + title;
        modal->close();
        return;
    }
    // The file dialog is only ever cancelled: a random user there would write, rename or
    // delete files of the machine's.
    if (title == QLatin1String("Save Sheet As PDF")) {
        Note("modal-key Esc");
        KeyThrough(modal->windowHandle(), Qt::Key_Escape);
        return;
    }
    const int how = Pick(100);
    if (how < 25) {
        Note("modal-key Esc");
        KeyThrough(modal->windowHandle(), Qt::Key_Escape);
    } else if (how < 40) {
        Note("modal-key Return");
        KeyThrough(modal->windowHandle(), Qt::Key_Return);
    } else if (how < 65) {
        QList<QAbstractButton*> buttons;
        for (QAbstractButton* button : modal->findChildren<QAbstractButton*>())
            if (button->isVisible())
                buttons << button;
        // Leaves without a Note, since nothing was done; the window stays open and the next answer
        // draws again.
        if (buttons.isEmpty())
            return;
        QAbstractButton* button = buttons[Pick(int(buttons.size()))];
        Note("modal-button " + button->text());
        SendMouse(QTest::MouseClick, Qt::LeftButton, button, QPoint(Pick(button->width()), Pick(button->height())));
    } else if (how < 75) {
        Note("modal-close");
        modal->close();
    } else if (how < 85) {
        QWidget* control = RandomControl(modal);
        Note("modal-click " + Describe(control));
        SendMouse(QTest::MouseClick, Qt::LeftButton, control, QPoint(Pick(control->width()), Pick(control->height())));
    } else if (how < 92) {
        const Key& key = kKeys[Pick(int(std::size(kKeys)))];
        Note("modal-key " + KeyName(key.key, key.modifiers));
        KeyThrough(modal->windowHandle(), key.key, key.modifiers);
    } else {
        // Behind a modal window the program takes no clicks.
        const QString before = EnteredState(m_main);
        QWidget* behind = RandomControl(m_main);
        Note("modal-click-behind " + Describe(behind));
        SendMouse(QTest::MouseClick, Qt::LeftButton, behind, QPoint(Pick(behind->width()), Pick(behind->height())));
        // EnteredState puts the entries and the shown frame in one text, so a difference means the
        // click got past the modal window.
        if (EnteredState(m_main) != before)
            m_trouble = "a click behind \"" + title + "\" changed the program";
    }
}

// The weights are relative and need not add up to 100; here they make 98. A roll of 33 loses 24
// and then 8, and the remaining 1 is below 2, so DoubleClickControl runs. Several actions turn
// into PressKey when what they need is not shown, so keys come up more often than their weight
// says.
void RandomUser::Act()
{
    struct Choice {
        int weight;
        void (RandomUser::*act)();
    };
    static const Choice kChoices[] = {
        {24, &RandomUser::ClickControl},   {8, &RandomUser::RightClickControl}, {2, &RandomUser::DoubleClickControl},
        {7, &RandomUser::HoverControl},    {10, &RandomUser::PressToolbarButton}, {20, &RandomUser::PressKey},
        {5, &RandomUser::MoveByKeys},      {7, &RandomUser::ChooseInList},       {6, &RandomUser::ChooseOnCalendar},
        {4, &RandomUser::TypeOwnCutOff},   {3, &RandomUser::PasteOwnCutOff},     {2, &RandomUser::ResizeMainWindow},
    };
    int total = 0;
    for (const Choice& choice : kChoices)
        total += choice.weight;
    int roll = Pick(total);
    for (const Choice& choice : kChoices) {
        if (roll < choice.weight) {
            (this->*choice.act)();
            return;
        }
        roll -= choice.weight;
    }
}

void RandomUser::ClickControl()
{
    QWidget* control = RandomControl(m_main);
    const QPoint at(Pick(control->width()), Pick(control->height()));
    // Noted before sending: a click that opens a nested loop has further actions noted before
    // SendMouse returns, and the notes would otherwise be out of order.
    Note(QString("click %1 (%2,%3)").arg(Describe(control)).arg(at.x()).arg(at.y()));
    SendMouse(QTest::MouseClick, Qt::LeftButton, control, at);
}

void RandomUser::DoubleClickControl()
{
    QWidget* control = RandomControl(m_main);
    const QPoint at(Pick(control->width()), Pick(control->height()));
    Note(QString("double-click %1 (%2,%3)").arg(Describe(control)).arg(at.x()).arg(at.y()));
    SendMouse(QTest::MouseDClick, Qt::LeftButton, control, at);
}

void RandomUser::RightClickControl()
{
    // Held in a QPointer because the press may open a menu that is answered before SendMouse
    // returns, and that answer may do away with the control.
    QPointer<QWidget> control = RandomControl(m_main);
    const QPoint at(Pick(control->width()), Pick(control->height()));
    Note(QString("right-click %1 (%2,%3)").arg(Describe(control)).arg(at.x()).arg(at.y()));
    // Worked out before the press, while the control is sure to exist and to stand where it was
    // clicked.
    const QPoint global = control->mapToGlobal(at);
    if (!SendMouse(QTest::MousePress, Qt::RightButton, control, at))
        return;
    if (QWidget* popup = QApplication::activePopupWidget()) {
        // The release lands on the pop-up that the press opened, where the pointer is.
        const QRect inside(QPoint(0, 0), popup->size() - QSize(1, 1));
        // The release point is moved inside the pop-up when it lies beyond its edge. For a pop-up
        // 100 wide, inside.right() is 98, so a local x of 150 becomes 98 and one of -5 becomes 0.
        const QPoint local = popup->mapFromGlobal(global);
        const QPoint clamped(std::clamp(local.x(), 0, inside.right()), std::clamp(local.y(), 0, inside.bottom()));
        QTest::mouseRelease(popup->windowHandle(), Qt::RightButton, {}, clamped);
    } else if (control) {
        // If the point can no longer be reached, say because the control was hidden, the release
        // goes to the corner of the main window, so that the right button does not stay down for
        // the actions that follow.
        if (!SendMouse(QTest::MouseRelease, Qt::RightButton, control, at))
            QTest::mouseRelease(m_main->windowHandle(), Qt::RightButton, {}, QPoint(0, 0));
    }
}

void RandomUser::HoverControl()
{
    QWidget* control = RandomControl(m_main);
    const QPoint at(Pick(control->width()), Pick(control->height()));
    Note(QString("hover %1 (%2,%3)").arg(Describe(control)).arg(at.x()).arg(at.y()));
    SendMouse(QTest::MouseMove, Qt::NoButton, control, at);
}

// Clicks a toolbar button of the shown frame by its key, and for Exit checks that the program
// counted exactly one exit.
void RandomUser::PressToolbarButton()
{
    auto* frame = qobject_cast<Frame*>(ShownFrame());
    if (!frame) {
        PressKey();
        return;
    }
    // Repeated names serve as weights: of ten draws, three each are for Next and Previous, two for
    // Print, one each for Info and Exit. A key added here needs an action with that data on every
    // frame's toolbar.
    static const char* const kButtons[] = {"Next", "Next", "Next", "Previous", "Previous", "Previous",
                                           "Print", "Print", "Info", "Exit"};
    const QString key = QString::fromLatin1(kButtons[Pick(int(std::size(kButtons)))]);
    QAction* action = ToolbarAction(frame, key);
    QWidget* button = frame->toolbar()->widgetForAction(action);
    // Decided before the click, because the click may start the print job that reads it.
    if (key == "Print")
        m_printToFile = Chance(30);
    const QPoint at(Pick(button->width()), Pick(button->height()));
    Note(QString("toolbar %1 on %2%3").arg(key, frame->objectName(), key == "Print" ? (m_printToFile ? " (file)" : " (no printer)") : ""));
    QWidget* top = button->window();
    // In a shrunken window something else may cover the button or it may be cut off. The Exit
    // check below holds only when the click really landed on the button, so this is found out
    // before the click changes anything.
    const bool onTop = top->childAt(button->mapTo(top, at)) == button;
    const int exitsBefore = m_program.exits();
    const bool delivered = SendMouse(QTest::MouseClick, Qt::LeftButton, button, at);
    if (key == "Exit" && delivered && onTop && m_program.exits() != exitsBefore + 1)
        m_trouble = QString("Exit on %1 ended the program %2 times").arg(frame->objectName()).arg(m_program.exits() - exitsBefore);
}

void RandomUser::PressKeyOn(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    ArmNestedLoop();
    if (target) {
        QTest::keyClick(target, key, modifiers);
        return;
    }
    // Where the window system sends it: the window with the keyboard focus.
    QWindow* window = QGuiApplication::focusWindow();
    // With no focus window, or one that is hidden, the key goes to the main window, so a key press
    // always has a receiver.
    KeyThrough(window && window->isVisible() ? window : m_main->windowHandle(), key, modifiers);
}

// One press in five types a character, which starts a new list search each time; the others come
// from kKeys. This is also what other actions fall back on.
void RandomUser::PressKey()
{
    if (Chance(20)) {
        const char c = kTypedCharacters[Pick(int(std::size(kTypedCharacters)) - 1)];
        Note(QString("type '%1'").arg(QLatin1Char(c)));
        QWindow* window = QGuiApplication::focusWindow();
        CharacterThrough(window ? window : m_main->windowHandle(), c);
        return;
    }
    const Key& key = kKeys[Pick(int(std::size(kKeys)))];
    Note("key " + KeyName(key.key, key.modifiers));
    PressKeyOn(nullptr, key.key, key.modifiers);
}

void RandomUser::MoveByKeys()
{
    // Both keys are in kKeys too; as an action of their own they come up more often.
    const bool forward = Chance(50);
    Note(forward ? "key Alt+Right" : "key Alt+Left");
    PressKeyOn(nullptr, forward ? Qt::Key_Right : Qt::Key_Left, Qt::AltModifier);
}

// Works on one visible combo box or list of the shown frame, by direct choice, by mouse or by
// keys, so that each way of changing the value is tried.
void RandomUser::ChooseInList()
{
    QWidget* frame = ShownFrame();
    QList<QWidget*> lists;
    if (frame) {
        for (QWidget* w : frame->findChildren<QWidget*>())
            if ((qobject_cast<QComboBox*>(w) || qobject_cast<QListWidget*>(w)) && w->isVisible())
                lists << w;
    }
    if (lists.isEmpty()) {
        PressKey();
        return;
    }
    QWidget* list = lists[Pick(int(lists.size()))];
    if (auto* combo = qobject_cast<QComboBox*>(list)) {
        const int how = Pick(100);
        if (how < 40) {
            const int index = Pick(combo->count());
            Note(QString("choose %1 = %2").arg(combo->objectName(), combo->itemText(index)));
            // Sets the entry without opening the list. Qt then reports the changed index but sends
            // no activated signal, unlike the mouse and key ways below.
            combo->setCurrentIndex(index);
        } else if (how < 70) {
            Note("open " + combo->objectName());
            SendMouse(QTest::MouseClick, Qt::LeftButton, combo, QPoint(Pick(combo->width()), Pick(combo->height())));
        } else {
            // Keys go to the window and from there to the focus widget, so the box needs the focus
            // first.
            combo->setFocus(Qt::TabFocusReason);
            for (int i = 1 + Pick(3); i > 0; --i) {
                if (Chance(30)) {
                    const char c = kTypedCharacters[Pick(int(std::size(kTypedCharacters)) - 1)];
                    Note(QString("list-type %1 '%2'").arg(combo->objectName()).arg(QLatin1Char(c)));
                    CharacterThrough(m_main->windowHandle(), c);
                } else {
                    // Only the first eight of kListKeys, which just move; Space and Return come
                    // after them. The order of that table therefore matters.
                    const Key& key = kListKeys[Pick(8)];
                    Note(QString("list-key %1 %2").arg(combo->objectName(), KeyName(key.key, key.modifiers)));
                    PressKeyOn(nullptr, key.key, key.modifiers);
                }
            }
        }
        return;
    }
    // Only combo boxes and list widgets were collected, and the combo boxes have returned above,
    // so the cast holds.
    auto* afsc = static_cast<QListWidget*>(list);
    if (Chance(50) && afsc->count() > 0) {
        QListWidgetItem* entry = afsc->item(Pick(afsc->count()));
        // Scrolled first, because visualItemRect is relative to the viewport and an entry scrolled
        // away lies outside it.
        afsc->scrollToItem(entry);
        const QRect area = afsc->visualItemRect(entry);
        Note(QString("list-click %1 %2").arg(afsc->objectName(), entry->text()));
        SendMouse(QTest::MouseClick, Qt::LeftButton, afsc->viewport(), area.center());
        return;
    }
    afsc->setFocus(Qt::TabFocusReason);
    if (Chance(25)) {
        // The first characters of a code, typed in one go.
        const QString code = afsc->item(Pick(afsc->count()))->text().left(1 + Pick(3));
        Note(QString("list-type %1 '%2'").arg(afsc->objectName(), code));
        // The first character starts a new search and the others join it: for three characters,
        // joins is false, true, true. The list then looks for the whole beginning and not for
        // three single characters.
        for (int i = 0; i < code.size(); ++i)
            CharacterThrough(m_main->windowHandle(), code[i].toLatin1(), i > 0);
        return;
    }
    for (int i = 1 + Pick(3); i > 0; --i) {
        // Ten keys here, so Space and Return are included and the two with Ctrl are left out.
        const Key& key = kListKeys[Pick(10)];
        Note(QString("list-key %1 %2").arg(afsc->objectName(), KeyName(key.key, key.modifiers)));
        PressKeyOn(nullptr, key.key, key.modifiers);
    }
}

// Of 100 draws, 45 press one to six keys, 35 click in the day grid and 20 set a date outright.
void RandomUser::ChooseOnCalendar()
{
    QWidget* frame = ShownFrame();
    QList<QCalendarWidget*> calendars;
    if (frame) {
        for (QCalendarWidget* calendar : frame->findChildren<QCalendarWidget*>())
            if (calendar->isVisible())
                calendars << calendar;
    }
    if (calendars.isEmpty()) {
        PressKey();
        return;
    }
    QCalendarWidget* calendar = calendars[Pick(int(calendars.size()))];
    const int how = Pick(100);
    if (how < 45) {
        calendar->setFocus(Qt::TabFocusReason);
        for (int i = 1 + Pick(6); i > 0; --i) {
            const Key& key = kListKeys[Pick(int(std::size(kListKeys)))];
            Note(QString("calendar-key %1 %2").arg(calendar->objectName(), KeyName(key.key, key.modifiers)));
            PressKeyOn(nullptr, key.key, key.modifiers);
        }
    } else if (how < 80) {
        // Qt's own object name for the day grid inside the calendar; if it is not found, the step
        // does nothing.
        auto* view = calendar->findChild<QAbstractItemView*>("qt_calendar_calendarview");
        if (!view)
            return;
        QWidget* days = view->viewport();
        const QPoint at(Pick(days->width()), Pick(days->height()));
        const bool twice = Chance(20);
        Note(QString("calendar-%1 %2 (%3,%4)").arg(twice ? "double-click" : "click", calendar->objectName()).arg(at.x()).arg(at.y()));
        SendMouse(twice ? QTest::MouseDClick : QTest::MouseClick, Qt::LeftButton, days, at);
    } else {
        // A year typed into the calendar's year box, then a day clicked.
        const int year = Chance(70) ? 1960 + Pick(150) : 1900 + Pick(301);
        const int month = 1 + Pick(12);
        // The day is drawn from the length of that month, so the date is valid: February 2000
        // allows 1 to 29. Years run from 1960 to 2109 in most draws and from 1900 to 2200 in the
        // others.
        const QDate date(year, month, 1 + Pick(QDate(year, month, 1).daysInMonth()));
        Note(QString("calendar-date %1 %2").arg(calendar->objectName(), date.toString(Qt::ISODate)));
        calendar->setSelectedDate(date);
    }
}

// Null unless frmAFSC is the one frame shown; the callers press a key instead then.
QWidget* RandomUser::OwnCutOff()
{
    QWidget* frame = ShownFrame();
    if (!frame || frame->objectName() != QLatin1String("frmAFSC"))
        return nullptr;
    return frame->findChild<QLineEdit*>("txtCutOff(2)");
}

// Sends one key event per character straight to the box. A surrogate pair goes as one event, since
// half a pair is no character; ASCII letters and digits get their key code, and everything else
// goes as Key_unknown with only its text. "A", a pair and "7" are four units but three events.
void RandomUser::TypeText(QWidget* box, const QString& text)
{
    for (int i = 0; i < text.size(); ++i) {
        QString piece(text[i]);
        if (text[i].isHighSurrogate() && i + 1 < text.size())
            piece += text[++i];
        const char16_t c = piece[0].unicode();
        Qt::Key key = Qt::Key_unknown;
        if (c >= u'a' && c <= u'z')
            key = Qt::Key(Qt::Key_A + (c - u'a'));
        else if (c >= u'A' && c <= u'Z')
            key = Qt::Key(Qt::Key_A + (c - u'A'));
        else if (c >= u'0' && c <= u'9')
            key = Qt::Key(Qt::Key_0 + (c - u'0'));
        QTest::sendKeyEvent(QTest::Click, box, key, piece, Qt::NoModifier);
    }
}

void RandomUser::TypeOwnCutOff()
{
    QWidget* box = OwnCutOff();
    if (!box) {
        PressKey();
        return;
    }
    QString text = HostileText(m_rng, false).left(40);
    // Cutting at 40 units can split a surrogate pair; if the last unit is a first half, it is
    // dropped and 39 remain.
    if (!text.isEmpty() && text.back().isHighSurrogate())
        text.chop(1);
    // Percent encoding keeps control characters and other scripts readable in the notes; space,
    // dot and minus stay as they are.
    Note("type-cut-off " + text.toUtf8().toPercentEncoding(" .-"));
    if (!ClickInto(box))
        return;
    // In 40 of 100 cases the old text is selected and so replaced; in 18 more, up to five
    // characters are deleted; otherwise the text goes in at the clicked place.
    if (Chance(40))
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    else if (Chance(30))
        for (int i = Pick(6); i > 0; --i)
            QTest::keyClick(box, Qt::Key_Backspace);
    TypeText(box, text);
    // Typing may have led to the box being hidden, and then there is no option to click beside it.
    if (Chance(50) && box->isVisible())
        ChooseCutOffOption(box->parentWidget());
}

void RandomUser::PasteOwnCutOff()
{
    auto* box = qobject_cast<QLineEdit*>(OwnCutOff());
    if (!box) {
        PressKey();
        return;
    }
    const QString text = HostileText(m_rng, true);
    Note(QString("paste-cut-off %1 characters: %2").arg(text.size()).arg(QString(text.left(30).toUtf8().toPercentEncoding(" .-"))));
    // The text stays on the clipboard, so a later random Ctrl+V may paste it elsewhere too.
    QGuiApplication::clipboard()->setText(text);
    if (!ClickInto(box))
        return;
    // Past 100000 characters the old text is always replaced; without this, pastes could pile up
    // and slow down every later step.
    if (Chance(60) || box->text().size() > 100000)
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    if (Chance(50) && box->isVisible())
        ChooseCutOffOption(box->parentWidget());
}

// The options are looked up in the box's parent, which must hold optChoice(0) to optChoice(2).
void RandomUser::ChooseCutOffOption(QWidget* choices)
{
    auto* option = choices->findChild<QWidget*>(QStringLiteral("optChoice(%1)").arg(Pick(3)));
    Note("click " + option->objectName());
    SendMouse(QTest::MouseClick, Qt::LeftButton, option, option->rect().center());
}

bool RandomUser::ClickInto(QWidget* box)
{
    // The click goes where the box is seen; in a shrunken window the toolbar or nothing may
    // be there, and then the user types nowhere.
    SendMouse(QTest::MouseClick, Qt::LeftButton, box, QPoint(Pick(box->width()), Pick(box->height())));
    // Typing goes straight to the box, so this makes sure a user could type there: the box has the
    // focus and no pop-up or modal window stands in front of it.
    return box->isVisible() && box->hasFocus() && !QApplication::activePopupWidget() && !QApplication::activeModalWidget();
}

// Includes sizes down to nothing, in which most controls cannot be reached and SendMouse returns
// false.
void RandomUser::ResizeMainWindow()
{
    int how = Pick(6);
    // Below 200 wide, half the draws go straight to restoring the size, which makes it 7 in 12
    // instead of 1 in 6. Otherwise long stretches of a run would click on nothing.
    if (m_main->width() < 200 && Chance(50))
        how = 5;
    QWindow* handle = m_main->windowHandle();
    switch (how) {
    case 0:
        Note("resize 0x0");
        m_main->resize(0, 0);
        break;
    case 1:
        Note("resize-window 0x0");
        // Resizes the window itself and not the widget, so the widget learns of its new size from
        // the window, as when a user drags the edge.
        handle->resize(0, 0);
        break;
    case 2: {
        const QSize size(Pick(1921), Pick(1081));
        Note(QString("resize %1x%2").arg(size.width()).arg(size.height()));
        m_main->resize(size);
        break;
    }
    case 3: {
        const QSize size(Pick(400), Pick(300));
        Note(QString("resize-window %1x%2").arg(size.width()).arg(size.height()));
        handle->resize(size);
        break;
    }
    case 4:
        Note("resize 1920x1080");
        m_main->resize(1920, 1080);
        break;
    default:
        Note("resize back");
        m_main->resize(TwipsSize(8295, 5535));
        break;
    }
}
