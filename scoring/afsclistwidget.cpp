#include "scoring/afsclistwidget.h"

#include <QKeyEvent>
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
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { emit EntryChosen(row(item)); });
    FitColumns();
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

// Only the left button chooses an entry; the others leave the list as it is.
void AfscListWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        QListWidget::mousePressEvent(event);
    else
        event->ignore();
}

void AfscListWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        QListWidget::mouseReleaseEvent(event);
    else
        event->ignore();
}

void AfscListWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        QListWidget::mouseDoubleClickEvent(event);
    else
        event->ignore();
}
