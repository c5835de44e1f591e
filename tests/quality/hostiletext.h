#pragma once
// Text that users type or paste into a number box when they mean no harm, and when they
// do: numbers in every odd spelling, numbers of 400 digits, control characters, text from
// other scripts, digits that are not ASCII digits, and (veryLong) thousands of characters.
#include <QString>

class QRandomGenerator;

QString HostileText(QRandomGenerator& rng, bool veryLong);
