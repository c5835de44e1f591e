/*
 * Measures text against the room each control leaves for it and returns one line per failure, so
 * an empty list means nothing was found cut. TextCuts picks a measuring function by the control's
 * class; most of these rebuild the rectangle the control draws its text in, take the text's size
 * from the control's own font, compare the two in Fits and word a failure with Cut. CaptionGaps
 * works on a whole window instead: it sorts the labels and boxes into two lists and compares their
 * places in screen coordinates. Sizes come from the current layout, so the controls must have been
 * laid out first.
 */
#include "textfit.h"

#include "factors/rulelabelwidget.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolButton>

#include <algorithm>

namespace {
// Words one failure; the decision that the text is cut lies with the caller. A control without an
// object name goes by its class name, so the line still tells what kind of control it was.
QString Cut(const QWidget* control, const QString& text, const QSizeF& need, const QRectF& room)
{
    return QStringLiteral("%1: \"%2\" needs %3 x %4, has %5 x %6")
        .arg(control->objectName().isEmpty() ? control->metaObject()->className() : control->objectName(), text)
        .arg(need.width(), 0, 'f', 1)
        .arg(need.height(), 0, 'f', 1)
        .arg(room.width(), 0, 'f', 1)
        .arg(room.height(), 0, 'f', 1);
}

// Width gets only a hundredth of a pixel, enough to absorb floating-point rounding. In a room 50 x
// 13, a text of 50.0 x 13.4 fits, while one of 50.0 x 13.6 or 50.2 x 13.0 does not.
bool Fits(const QSizeF& need, const QRectF& room)
{
    // Heights to half a pixel: a line of text is laid out in whole pixels.
    return need.width() <= room.width() + 0.01 && need.height() <= room.height() + 0.5;
}

QStringList LabelCuts(const QLabel* label)
{
    // A label with no text, or one that shows a picture, has no text to cut.
    if (label->text().isEmpty() || !label->pixmap().isNull())
        return {};
    // A RuleLabel answers for itself through DrawsWhole, so nothing is measured here. The needed
    // size is then an unset QSizeF, and the message reads "needs -1.0 x -1.0".
    if (const auto* rule = qobject_cast<const RuleLabel*>(label))
        return rule->DrawsWhole() ? QStringList() : QStringList{Cut(label, label->text().left(30), {}, label->contentsRect())};
    // The room QLabel draws in: inside its frame and margin, less the indent it gives a
    // framed label on the sides its text is aligned to.
    QRectF room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    const QFontMetricsF metrics(label->font());
    // A negative indent is QLabel's default and means that the label works it out: half the width
    // of an "x", less the margin, and only when there is a frame. With an "x" 7 pixels wide and no
    // margin that is 3 pixels. A margin larger than the half gives a negative result, which the
    // test below skips.
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = int(QFontMetrics(label->font()).horizontalAdvance(QLatin1Char('x')) / 2 - label->margin());
    if (indent > 0) {
        // Centred text matches none of these sides in its direction and so keeps the full room.
        const Qt::Alignment align = label->alignment();
        if (align & Qt::AlignLeft) room.setLeft(room.left() + indent);
        if (align & Qt::AlignRight) room.setRight(room.right() - indent);
        if (align & Qt::AlignTop) room.setTop(room.top() + indent);
        if (align & Qt::AlignBottom) room.setBottom(room.bottom() - indent);
    }
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    // The height of 1e6 leaves the text free to grow downwards, so wrapped lines show up as needed
    // height instead of being limited by the label.
    const QRectF need = metrics.boundingRect(QRectF(0, 0, room.width(), 1e6), flags, label->text());
    // A word longer than the line runs out of a word-wrapped label too.
    return Fits(need.size(), room) ? QStringList() : QStringList{Cut(label, label->text().left(40), need.size(), room)};
}

QStringList LineEditCuts(const QLineEdit* box)
{
    // QLineEdit's initStyleOption is protected, so the option is filled in here by hand. The frame
    // width matters most: the style takes it off the contents rectangle, and a wrong value would
    // shift every result.
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->contentsRect();
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    QRect room = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    room = room.marginsRemoved(box->textMargins()).adjusted(2, 1, -2, -1);   // QLineEdit's own margins
    const QFontMetricsF metrics(box->font());
    // displayText is what the box shows, such as the mask characters of a password box, not the
    // value behind it. The height is that of a full line of the font, whatever letters the text
    // holds.
    const QSizeF need(metrics.horizontalAdvance(box->displayText()), metrics.height());
    return box->displayText().isEmpty() || Fits(need, room) ? QStringList()
                                                            : QStringList{Cut(box, box->displayText(), need, room)};
}

QStringList ButtonCuts(const QPushButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    // With TextShowMnemonic the ampersand that marks the shortcut takes no room: "&Ok" is measured
    // as "Ok".
    const QSizeF need = QFontMetricsF(button->font()).size(Qt::TextShowMnemonic, button->text());
    return Fits(need, room) ? QStringList() : QStringList{Cut(button, button->text(), need, room)};
}

QStringList ComboCuts(const QComboBox* box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    // An editable box and a frame each can change the edit field's rectangle in the style, so both
    // must match the real control.
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    const QRect room = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box)
                           .adjusted(1, 0, -1, 0);
    const QFontMetricsF metrics(box->font());
    QStringList cuts;
    // Every entry is measured, not just the current one, since the user may choose any of them. A
    // box can therefore yield several lines.
    for (int i = 0; i < box->count(); ++i) {
        const QSizeF need(metrics.horizontalAdvance(box->itemText(i)), metrics.height());
        if (!Fits(need, room))
            cuts << Cut(box, box->itemText(i), need, room);
    }
    return cuts;
}

QStringList GroupBoxCuts(const QGroupBox* box)
{
    if (box->title().isEmpty())
        return {};
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    const QSizeF need = QFontMetricsF(box->font()).size(Qt::TextShowMnemonic, box->title());
    // There are two ways to fail: the title's rectangle reaches outside the box, or the title is
    // larger than that rectangle.
    return box->rect().contains(label) && Fits(need, label) ? QStringList() : QStringList{Cut(box, box->title(), need, label)};
}

// Entries of a list: each as wide as its delegate wants and a line of its font high, within
// its cell of the grid.
QStringList ListCuts(const QListView* list)
{
    QStringList cuts;
    const QAbstractItemModel* model = list->model();
    // Without a grid the whole viewport is the room for each entry.
    const QSize cell = list->gridSize().isValid() ? list->gridSize() : list->viewport()->size();
    // A list without a model ends the loop at once and counts as whole.
    for (int row = 0; model && row < model->rowCount(list->rootIndex()); ++row) {
        const QModelIndex index = model->index(row, 0, list->rootIndex());
        const QSize need(list->sizeHintForIndex(index).width(), QFontMetrics(list->font()).height());
        if (!Fits(need, QRectF(QPointF(), cell)))
            cuts << Cut(list, index.data().toString(), need, QRectF(QPointF(), cell));
    }
    return cuts;
}

// The calendar's weekday letters and day numbers, in the calendar's font, in their cells.
QStringList CalendarCuts(const QCalendarWidget* calendar)
{
    QStringList cuts;
    // This is the object name Qt gives the calendar's inner table. If it cannot be found, that is
    // reported as a failure, so that a calendar never passes unmeasured.
    auto* grid = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    if (!grid)
        return {QStringLiteral("%1: no day grid").arg(calendar->objectName())};
    const QFontMetricsF metrics(calendar->font());
    const QAbstractItemModel* model = grid->model();
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            const QString text = index.data(Qt::DisplayRole).toString();
            // The rectangle is in the viewport's coordinates, but only its size counts in Fits.
            const QRect room = grid->visualRect(index);
            const QSizeF need(metrics.horizontalAdvance(text), metrics.height());
            if (!text.isEmpty() && !Fits(need, room))
                cuts << Cut(calendar, text, need, room);
        }
    // The navigation bar's buttons, such as month and year, are judged by width alone against
    // their size hint. Those without text are passed over.
    for (const QToolButton* button : calendar->findChildren<QToolButton*>())
        if (button->isVisibleTo(calendar) && !button->text().isEmpty() && button->sizeHint().width() > button->width())
            cuts << Cut(calendar, button->text(), button->sizeHint(), button->rect());
    return cuts;
}

QStringList TextBoxCuts(const QAbstractScrollArea* box, const QTextDocument* document)
{
    // Lines that do not fit the width wrap; the box shows them by scrolling if it can, and
    // must hold them all where it cannot.
    if (box->horizontalScrollBar()->maximum() > 0)
        return {Cut(box, document->toPlainText().left(30), document->size(), box->viewport()->rect())};
    // Only a box whose vertical bar is always off goes through the checks below; any other box
    // that does not scroll sideways counts as whole.
    if (box->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) {
        QStringList cuts;
        // Here a paragraph must stay on one line: one that wraps onto a second is reported with
        // its full text.
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            if (block.layout() && block.layout()->lineCount() > 1)
                cuts << Cut(box, block.text(), document->size(), box->viewport()->rect());
        if (document->size().height() > box->viewport()->height())
            cuts << Cut(box, document->toPlainText().left(30), document->size(), box->viewport()->rect());
        return cuts;
    }
    return {};
}
} // namespace

// The casts also catch subclasses, so a QListWidget is measured as a QListView and a RuleLabel
// reaches LabelCuts.
QStringList TextCuts(QWidget* control)
{
    if (auto* label = qobject_cast<QLabel*>(control))
        return LabelCuts(label);
    if (auto* box = qobject_cast<QLineEdit*>(control))
        return LineEditCuts(box);
    if (auto* button = qobject_cast<QPushButton*>(control))
        return ButtonCuts(button);
    if (auto* box = qobject_cast<QComboBox*>(control))
        return ComboCuts(box);
    if (auto* box = qobject_cast<QGroupBox*>(control))
        return GroupBoxCuts(box);
    if (auto* list = qobject_cast<QListView*>(control))
        return ListCuts(list);
    if (auto* calendar = qobject_cast<QCalendarWidget*>(control))
        return CalendarCuts(calendar);
    if (auto* text = qobject_cast<QPlainTextEdit*>(control))
        return TextBoxCuts(text, text->document());
    if (auto* text = qobject_cast<QTextEdit*>(control))
        return TextBoxCuts(text, text->document());
    // Any other class, a QCheckBox for example, gives an empty list without being measured, so an
    // empty result does not vouch for its text.
    return {};
}

namespace {
// Captions and boxes may have different parents, so their rectangles compare only in screen
// coordinates.
QRect GlobalRectOf(const QWidget* widget) { return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()); }

bool IsBox(const QWidget* widget)
{
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget))
        return true;
    const auto* label = qobject_cast<const QLabel*>(widget);
    return label && label->frameShape() != QFrame::NoFrame;
}

// A label with a frame belongs to IsBox, so no label can be both caption and box. A RuleLabel
// without a frame is neither.
bool IsCaption(const QLabel* label)
{
    return label->frameShape() == QFrame::NoFrame && !label->text().isEmpty() && label->pixmap().isNull() &&
           !qobject_cast<const RuleLabel*>(label);
}

// Where a caption's text lies on the screen, as QLabel lays it out.
QRectF TextRect(const QLabel* label)
{
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    // The label's vertical alignment is replaced by AlignTop because the rectangle is 1e6 high:
    // centred text would otherwise land about half a million pixels down.
    const int flags = int(label->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop |
                      (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QRectF need = QFontMetricsF(label->font()).boundingRect(QRectF(room.left(), room.top(), room.width(), 1e6), flags,
                                                                  label->text());
    const QPointF origin = label->mapToGlobal(QPoint(0, 0));
    return need.translated(origin);
}
} // namespace

QStringList CaptionGaps(QWidget* window, int leastGap, double* nearest)
{
    QList<QWidget*> boxes;
    QList<QLabel*> captions;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Unnamed widgets and those named "qt_" are mostly parts that Qt builds inside a control,
        // and would count as boxes of their own.
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")) || !w->isVisibleTo(window))
            continue;
        if (IsBox(w))
            boxes << w;
        else if (auto* label = qobject_cast<QLabel*>(w); label && IsCaption(label))
            captions << label;
    }
    QStringList near;
    for (QLabel* caption : captions) {
        const QRectF text = TextRect(caption);
        const QRect own = GlobalRectOf(caption);
        for (QWidget* box : boxes) {
            // With leastGap 2, a caption at x 100 and 60 wide has its right edge at 159, so boxes
            // starting from 101 to 167 are considered and those further right are ignored.
            const QRect rect = GlobalRectOf(box);
            // A box to the right of where the caption starts, level with its text.
            if (rect.left() <= own.left() || rect.left() > own.right() + 4 * leastGap || rect.top() >= text.bottom() ||
                rect.bottom() < text.top())
                continue;
            // Measured from the end of the text, not of the label. Text ending at 158.5 before a
            // box at 160 leaves 1.5, which is too near for a leastGap of 2; text that runs into
            // the box gives a negative gap.
            const double gap = rect.left() - text.right();
            // Taken before the test against leastGap, so gaps that are wide enough count too. The
            // caller must set *nearest to a large value first, such as 1e9, as it only ever goes
            // down.
            if (nearest)
                *nearest = std::min(*nearest, gap);
            if (gap < leastGap)
                near << QStringLiteral("%1 (\"%2\") ends %3 px before %4")
                            .arg(caption->objectName(), caption->text().left(30))
                            .arg(gap, 0, 'f', 1)
                            .arg(box->objectName());
        }
    }
    return near;
}
