#pragma once
// The list of AFSC codes: the codes flow down and wrap into columns, each a third of the
// list's width, scrolled sideways. Choosing an entry, by a left press on it or from the
// keyboard (moving to it, typing the first characters of its code, Space or Enter),
// reports it. Exactly one entry is highlighted once one was chosen, always the one last
// reported.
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
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitColumns();
    // Highlights the entry at a point of the viewport, if any, and reports it.
    void ChooseAt(QPoint position);
};
