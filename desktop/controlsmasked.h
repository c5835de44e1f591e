#pragma once
// A value from the environment or the command line, shown in a line the program writes: each
// character that would act on the terminal instead of showing shows as '?', so the line stays
// one line and sends the terminal nothing but text. Those are the control characters (C0, DEL
// and C1, CSI and NEL among them), the line and paragraph separators, and the marks that
// reorder the text around them (the bidirectional embeddings, overrides and isolates).
#include <QByteArray>
#include <QString>

QString WithControlsMasked(const QString& text);
QString WithControlsMasked(const QByteArray& value);   // read in the locale's encoding
