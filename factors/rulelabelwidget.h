#pragma once
// A rule label: the rule of a factor in words, word-wrapped on light yellow inside a
// single-line border. A caption may open with a run of blanks; when the blanks and the
// first word do not fit on the first line together, that line stays blank and the words
// begin on the next one (a plain label would let the first word run out of the box).
#include <QLabel>

class RuleLabel : public QLabel {
    Q_OBJECT
public:
    RuleLabel(const QString& text, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
