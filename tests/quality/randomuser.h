#pragma once
// A random user, driven by a seed: clicks and right-clicks at random points of random
// controls, hovering, key presses, choices in the drop-down lists and on the calendars,
// text typed and pasted into the own cut-off box, the toolbar and the pop-up menu, and
// resizes of the main window down to nothing and back. Pop-up menus and message boxes
// that come up are answered like any other control, with a click or a key.
#include <QMap>
#include <QPointer>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

class MDIFrmWAPS;
class QWidget;
class RunningProgram;

class RandomUser {
public:
    RandomUser(RunningProgram& program, quint32 seed);
    ~RandomUser();

    // One action. Afterwards the program has caught up with it (events processed, windows
    // let go of deleted). An empty text, or what went wrong that no later check could see.
    QString Step();
    // The last actions, oldest first, for a failure report.
    QStringList RecentActions() const { return m_recent; }
    int noted() const { return m_noted; }   // actions so far
    // How often each kind of action and each window that came up was seen.
    const QMap<QString, int>& counts() const { return m_counts; }
    // Where a Print that went to a file put the sheet (no file when none did).
    QString printedSheet() const { return m_files->filePath("results.pdf"); }

private:
    // The windows that may come up over the frame shown: the information dialog on any
    // frame, the year message on the first, the message that printing failed on the results.
    bool ExpectedModal(const QString& title) const;
    void ActOnPopup(QWidget* popup);
    void ActOnModal(QWidget* modal);
    // Some controls (a calendar's month button, the toolbar's extension button) run their
    // pop-up in a loop of their own; the user answers it from inside that loop.
    void AnswerNestedLoop();
    void Act();

    void ClickControl();
    void RightClickControl();
    void DoubleClickControl();
    void HoverControl();
    void PressToolbarButton();
    void PressKey();
    void MoveByKeys();
    void ChooseInList();
    void ChooseOnCalendar();
    void TypeOwnCutOff();
    void PasteOwnCutOff();
    void ResizeMainWindow();

    QWidget* RandomControl(QWidget* within);
    QWidget* ShownFrame() const;
    QWidget* OwnCutOff();
    void TypeText(QWidget* box, const QString& text);
    void ChooseCutOffOption(QWidget* choices);
    // A click into a text box; true when the box has the keyboard focus then.
    bool ClickInto(QWidget* box);
    // A key on a widget, or (nullptr) where the window system sends it.
    void PressKeyOn(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers);
    void Note(const QString& action);

    int Pick(int n) { return n > 0 ? int(m_rng.bounded(n)) : 0; }
    bool Chance(int percent) { return Pick(100) < percent; }

    RunningProgram& m_program;
    MDIFrmWAPS* m_main;
    QRandomGenerator m_rng;
    QStringList m_recent;
    int m_noted = 0;
    QMap<QString, int> m_counts;
    QString m_trouble;
    bool m_printToFile = false;
    std::unique_ptr<QTemporaryDir> m_files;
    QTimer m_nested;
    int m_answeringLevel = 0;   // the nested loop being answered, 0 for none
};
