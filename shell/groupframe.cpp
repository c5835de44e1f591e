/*
 * Builds named containers, owned by the parent passed in, with their geometry left unset.
 */
#include "shell/groupframe.h"

#include "shell/fonts.h"

QGroupBox* NewGroupFrame(const char* name, QWidget* parent, const QString& caption)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    // Child controls inherit this bold font unless they set their own.
    if (!caption.isEmpty())
        frame->setFont(SansSerif(8.25, true));
    return frame;
}

QWidget* NewPictureBox(const char* name, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    // Without this a plain child widget lets its parent's background show through.
    box->setAutoFillBackground(true);
    box->setBackgroundRole(QPalette::Base);
    box->setForegroundRole(QPalette::Text);
    return box;
}
