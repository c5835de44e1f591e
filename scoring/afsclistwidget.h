#pragma once
// The list of AFSC codes: the codes flow down and wrap into columns, each a third of the
// list's width, scrolled sideways. Choosing an entry, by a left press on it or from the
// keyboard (moving to it, typing the first characters of its code, Space or Enter),
// reports it. Exactly one entry is highlighted once one was chosen, always the one last
// reported. A screen reader hears the current entry when the list gets the focus, and only
// the focused list has a current entry: the list tells its entries' focus itself.
#include <QListWidget>

class AfscListWidget : public QListWidget {
    Q_OBJECT
public:
    explicit AfscListWidget(QWidget* parent = nullptr);

signals:
    // The user chose the entry at this position (0 is the first entry).
    void EntryChosen(int position);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitColumns();
    void TellFocus();
    bool m_takingFocus = false;
    // Highlights the entry at a point of the viewport, if any, and reports it.
    void ChooseAt(QPoint position);
};
