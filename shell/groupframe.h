#pragma once
// Containers of the frames: uncaptioned or captioned group frames, and picture boxes.
#include <QGroupBox>

QGroupBox* NewGroupFrame(const char* name, QWidget* parent, const QString& caption = QString());
QWidget* NewPictureBox(const char* name, QWidget* parent);
