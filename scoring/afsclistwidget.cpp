#include "scoring/afsclistwidget.h"

#include "screenreader/accessibility.h"
#include "shell/devicepixels.h"

#include <QKeyEvent>
#include <QPainter>
#include <QMouseEvent>
#include <QScrollBar>

namespace {
constexpr int kColumns = 3;
}

AfscListWidget::AfscListWidget(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setViewMode(QListView::ListMode);
    setFlow(QListView::TopToBottom);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    // At a fractional device pixel ratio the list draws its own border on whole device
    // pixels, with a pixel's room between it and the entries.
    if (!WholeRatio(devicePixelRatioF()))
        setViewportMargins(1, 1, 1, 1);
    FitColumns();
    TellItemFocusOurselves(this, [this] { TellFocus(); });
}

void AfscListWidget::TellFocus()
{
    const QModelIndex current = currentIndex();
    TellFocusedChild(this, current.isValid() ? current.row() : -1);
}

// The entry last chosen becomes current again, where the keys go on from, and is told.
void AfscListWidget::focusInEvent(QFocusEvent* event)
{
    m_takingFocus = true;
    if (!currentIndex().isValid() && !selectedItems().isEmpty())
        selectionModel()->setCurrentIndex(indexFromItem(selectedItems().first()), QItemSelectionModel::NoUpdate);
    QListWidget::focusInEvent(event);
    m_takingFocus = false;
    TellFocus();
}

// Without the focus, no entry is current (the chosen one stays highlighted): a list that does
// not hold the focus reports no focused entry. A pop-up menu keeps the list as it is.
void AfscListWidget::focusOutEvent(QFocusEvent* event)
{
    QListWidget::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void AfscListWidget::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QListWidget::currentChanged(current, previous);
    if (hasFocus() && !m_takingFocus && current.isValid())
        TellFocusedChild(this, current.row());
}

bool AfscListWidget::event(QEvent* event)
{
    if (event->type() != QEvent::Paint || WholeRatio(devicePixelRatioF()))
        return QListWidget::event(event);
    QPainter painter(this);
    const QRect pixels = WholeDevicePixels(painter, QRectF(rect()));
    DrawInDevicePixels(painter);
    painter.fillRect(pixels, palette().color(QPalette::Base));
    // The outline of the style's frame: the window colour, darker.
    DrawDeviceBorder(painter, pixels, palette().color(QPalette::Window).darker(140), 1);
    return true;
}

void AfscListWidget::FitColumns()
{
    // Rounded up, so that a fourth column starts beyond the visible width.
    const int width = std::max(1, (viewport()->width() + kColumns - 1) / kColumns);
    const int height = fontMetrics().height();
    if (gridSize() != QSize(width, height))
        setGridSize(QSize(width, height));
}

void AfscListWidget::resizeEvent(QResizeEvent* event)
{
    QListWidget::resizeEvent(event);
    FitColumns();
}

void AfscListWidget::keyPressEvent(QKeyEvent* event)
{
    QListWidgetItem* before = selectedItems().value(0);
    QListWidget::keyPressEvent(event);
    QListWidgetItem* item = currentItem();
    if (!item)
        return;
    const int key = event->key();
    const bool confirmed = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select;
    if (confirmed && !item->isSelected())
        setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
    if (!item->isSelected())
        return;
    if (confirmed || item != before)
        emit EntryChosen(row(item));
}

// A left press chooses the entry under the pointer at once, whatever the Ctrl and Shift
// keys: one entry stays highlighted and it is the one the frame shows. Holding the button
// and moving, or releasing it elsewhere, changes nothing further. The other buttons leave
// the list as it is.
void AfscListWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    ChooseAt(event->position().toPoint());
}

// A move with a button held drags nothing and selects nothing.
void AfscListWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() != Qt::NoButton)
        event->accept();
    else
        QListWidget::mouseMoveEvent(event);
}

void AfscListWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        event->ignore();
}

// The second press of a double click chooses like the first.
void AfscListWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

void AfscListWidget::ChooseAt(QPoint position)
{
    QListWidgetItem* item = itemAt(position);
    if (!item)
        return;
    setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
    emit EntryChosen(row(item));
}
