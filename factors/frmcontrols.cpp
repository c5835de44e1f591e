#include "factors/frmcontrols.h"

#include "shell/fonts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>

QLabel* NewLabel(const char* name, QWidget* parent, const QString& text)
{
    return NewLabel(name, parent, text, SansSerif(8.25));
}

QLabel* NewLabel(const char* name, QWidget* parent, const QString& text, const QFont& font)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* NewRuleLabel(const char* name, QWidget* parent, const QString& text)
{
    QLabel* label = NewLabel(name, parent, text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
    QPalette colours = label->palette();
    colours.setColor(QPalette::Window, QColor(255, 255, 192));
    label->setPalette(colours);
    label->setBackgroundRole(QPalette::Window);
    label->setForegroundRole(QPalette::WindowText);
    label->setAutoFillBackground(true);
    return label;
}

QLineEdit* NewReadOnlyBox(const char* name, QWidget* parent, const QString& accessibleName)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setFont(SansSerif(8.25));
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignCenter);
    box->setAccessibleName(accessibleName);
    return box;
}
