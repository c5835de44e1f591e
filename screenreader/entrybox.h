#pragma once
// A single-line box the user types a figure in. A screen reader finds it as an editable text
// named by its caption, whose text is one run of text attributes: Qt gives a line box one
// empty run at each character, and a screen reader reads such a box without its last
// character when the box gets the focus.
#include <QLineEdit>

class EntryBox : public QLineEdit {
    Q_OBJECT
public:
    explicit EntryBox(QWidget* parent = nullptr);
};
