/*
 * Builds the labels and read-only boxes of the factor frames and tightens label text that is too
 * wide. Each new control is owned by the parent passed in and carries an object name for later
 * lookup. The fitting step measures labels as they stand, so it has to run after they are placed.
 */
#include "factors/frmcontrols.h"

#include "factors/rulelabelwidget.h"
#include "screenreader/readonlytext.h"

#include <QFontMetricsF>

#include <QLabel>
#include <QLineEdit>

QLabel* NewLabel(const char* name, QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* NewLabel(const char* name, QWidget* parent, const QString& text, const QFont& font)
{
    QLabel* label = NewLabel(name, parent, text);
    label->setFont(font);
    return label;
}

QLabel* NewRuleLabel(const char* name, QWidget* parent, const QString& text)
{
    auto* label = new RuleLabel(text, parent);
    label->setObjectName(name);
    return label;
}

void FitLabelsToTheirWidth(QWidget* frame)
{
    for (QLabel* label : frame->findChildren<QLabel*>()) {
        if (label->wordWrap() || label->text().isEmpty() || !label->pixmap().isNull())
            continue;
        QFont font = label->font();
        const qreal need = QFontMetricsF(font).horizontalAdvance(label->text());
        const qreal room = label->contentsRect().width() - 1;
        if (need <= room)
            continue;
        // The excess is shared over the characters: need 110, room 100 and 20 characters give -0.5
        // pixel each. Empty text was skipped above, so the count is not zero.
        font.setLetterSpacing(QFont::AbsoluteSpacing, -(need - room) / static_cast<qreal>(label->text().size()));
        label->setFont(font);
    }
}

QLineEdit* NewReadOnlyBox(const char* name, QWidget* parent, const QString& accessibleName)
{
    auto* box = new ReadOnlyBox(parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignCenter);
    box->setAccessibleName(accessibleName);
    return box;
}
