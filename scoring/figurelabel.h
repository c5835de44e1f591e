#pragma once
// A value label of the results that never cuts its figure to another. A figure too wide for
// the box is drawn in smaller type, down to a least size; one too wide even then shows as
// much of its head as the box holds, followed by an ellipsis. The label's text, which a
// screen reader reads and the sheet is drawn from, stays the whole figure.
#include "screenreader/readonlytext.h"

#include <QFont>

class FigureLabel : public ValueLabel {
public:
    using ValueLabel::ValueLabel;

    struct Shown {
        QFont font;
        QString text;
    };
    // What the box shows of its text, and in which font.
    Shown ShownFigure() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
