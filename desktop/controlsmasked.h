#pragma once
// A value from the environment, shown in a warning line: its control characters (a line
// break, an escape that would reach the terminal) each show as '?', so the warning stays one
// line and sends the terminal nothing but text.
#include <QByteArray>
#include <QString>

QString WithControlsMasked(const QByteArray& value);
