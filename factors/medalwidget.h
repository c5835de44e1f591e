#pragma once
// The image area of one medal of the decorations board (imgMedal): an empty area that
// frames the medal's ribbon and name. It draws nothing but its thin single-line border
// while the medal is highlighted (and a focus mark while it has the keyboard focus). It
// is a button for the keyboard and for screen readers: named by the medal, it adds the
// medal's points when pressed.
#include <QAbstractButton>

class MedalButton : public QAbstractButton {
    Q_OBJECT
public:
    MedalButton(int index, const QString& medalName, QWidget* parent);

    int index() const { return m_index; }
    bool highlighted() const { return m_highlighted; }
    void setHighlighted(bool on);

signals:
    // The medal took or lost the keyboard focus (not counting pop-up menus).
    void focusEntered(int index, Qt::FocusReason reason);
    void focusLeft(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int m_index;
    bool m_highlighted = false;
};
