/*
 * Constructs a line edit that keeps QLineEdit's own behaviour.
 */
#include "screenreader/entrybox.h"

EntryBox::EntryBox(QWidget* parent) : QLineEdit(parent) {}
