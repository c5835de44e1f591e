#pragma once
// A rule label: the rule of a factor in words, word-wrapped on light yellow inside a
// single-line border. A caption may open with a run of blanks; when the blanks and the
// first word do not fit on the first line together, that line stays blank and the words
// begin on the next one (a plain label would let the first word run out of the box).
#include <QLabel>

class QTextLayout;

class RuleLabel : public QLabel {
    Q_OBJECT
public:
    RuleLabel(const QString& text, QWidget* parent);

    // Whether every word of the rule fits the box, with the letters drawn as close as the
    // label draws them at the most.
    bool DrawsWhole() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Lays the words out in the box, closer where they need it; true when they fit.
    bool LayOutWords(QTextLayout& layout) const;
};
