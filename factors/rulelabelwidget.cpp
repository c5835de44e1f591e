#include "factors/rulelabelwidget.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace {
constexpr int kPadding = 1;   // between the border and the text, in pixels

// Where the words of a caption begin: a caption that opens with blanks keeps its first line
// blank when the blanks and the first word do not fit on it together, as the font at hand
// sets them. Returns the words to lay out and sets the height of the lines left blank.
QString Opening(const QString& caption, const QFont& font, qreal width, qreal* blankHeight)
{
    *blankHeight = 0;
    qsizetype blanks = 0;
    while (blanks < caption.size() && caption.at(blanks) == QLatin1Char(' '))
        ++blanks;
    if (blanks == 0)
        return caption;
    const QFontMetricsF metrics(font);
    const qsizetype wordEnd = caption.indexOf(QLatin1Char(' '), blanks);
    if (metrics.horizontalAdvance(caption.left(wordEnd < 0 ? caption.size() : wordEnd)) <= width)
        return caption;
    *blankHeight = metrics.lineSpacing();
    return caption.mid(blanks);
}

// Lays the words out in lines of the given width below the blank top; returns the height.
qreal LayOut(QTextLayout& layout, const QString& words, const QFont& font, qreal width, qreal top)
{
    const QFontMetricsF metrics(font);
    layout.clearLayout();
    layout.setText(words);
    layout.setFont(font);
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    qreal y = top;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += metrics.lineSpacing();
    }
    layout.endLayout();
    return y;
}
} // namespace

RuleLabel::RuleLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(255, 255, 192));
    setPalette(colours);
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
    setAutoFillBackground(true);
}

// The rule is drawn in full: where the font at hand is a little wider than the box was made
// for, the letters are drawn a little closer together until the words fit.
bool RuleLabel::LayOutWords(QTextLayout& layout) const
{
    const QRectF area = contentsRect().adjusted(kPadding, kPadding, -kPadding, -kPadding);
    qreal blankHeight = 0;
    const QString words = Opening(text(), font(), area.width(), &blankHeight);
    QFont tight = font();
    for (int step = 0; step <= 4; ++step) {
        tight.setLetterSpacing(QFont::AbsoluteSpacing, -0.1 * step);
        if (LayOut(layout, words, tight, area.width(), blankHeight) <= area.height())
            return true;
    }
    return false;
}

bool RuleLabel::DrawsWhole() const
{
    QTextLayout layout;
    return LayOutWords(layout);
}

void RuleLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    QTextLayout layout;
    LayOutWords(layout);
    painter.setPen(palette().color(foregroundRole()));
    painter.setClipRect(contentsRect());
    layout.draw(&painter, QPointF(contentsRect().left() + kPadding, contentsRect().top() + kPadding));
}
