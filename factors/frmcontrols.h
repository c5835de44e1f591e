#pragma once
// Small controls the factor frames share: labels, the yellow rule labels, and the
// read-only boxes that show a date or points.
#include <QString>

class QFont;
class QLabel;
class QLineEdit;
class QWidget;

// A plain label of the frame's font, or of the given font.
QLabel* NewLabel(const char* name, QWidget* parent, const QString& text);
QLabel* NewLabel(const char* name, QWidget* parent, const QString& text, const QFont& font);

// A rule label: the rule in words, word-wrapped, on light yellow with a single-line border.
QLabel* NewRuleLabel(const char* name, QWidget* parent, const QString& text);

// Single-line labels whose text is a little wider than the label in the font at hand get
// their letters drawn closer, so the whole text shows in the label's place.
void FitLabelsToTheirWidth(QWidget* frame);

// A read-only, centred text box that the frame writes and the user only reads.
QLineEdit* NewReadOnlyBox(const char* name, QWidget* parent, const QString& accessibleName);
