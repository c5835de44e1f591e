#pragma once
// A picture drawn from an SVG, stretched to fill its box, with an optional single-line
// border (QLabel's Box frame). At a fractional device pixel ratio it is drawn on the whole
// device pixels its box covers on the screen, so that its border and the outline the
// picture itself has are not cut off at the box's edges.
#include <QLabel>

class PictureLabel : public QLabel {
    Q_OBJECT
public:
    PictureLabel(const QString& resource, QWidget* parent);

    // Draws the picture for the box's present size; call once the box is placed.
    void ShowPicture();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_resource;
};
