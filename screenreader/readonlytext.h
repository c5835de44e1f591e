#pragma once
// The texts a frame writes and the user only reads: the points, dates and cut-off boxes,
// and the value labels of the results. A screen reader finds each as a read-only text
// named by its caption, holding the value.
#include <QLabel>
#include <QLineEdit>

// A read-only text box; the Tab key stops on it.
class ReadOnlyBox : public QLineEdit {
    Q_OBJECT
public:
    explicit ReadOnlyBox(QWidget* parent = nullptr);
};

// A label that shows a value. The Tab key stops on it, which shows nothing on the screen.
class ValueLabel : public QLabel {
    Q_OBJECT
public:
    explicit ValueLabel(QWidget* parent = nullptr);
};
