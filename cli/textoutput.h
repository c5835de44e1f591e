#pragma once
// The shapes the commands write: aligned columns of text, JSON objects of string members
// (kept in the order given) and CSV lines.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

using Members = QList<QPair<QString, QString>>;

// The rows in columns two spaces apart: the first leftColumns columns aligned left, the others
// right; no blanks at the ends of lines. Every line ends with a newline.
QString AlignedTable(const QList<QStringList>& rows, int leftColumns = 1);

// A JSON object of string members at the given indent, without a final newline.
QString JsonObject(const Members& members, int indent = 0);
// A JSON array of such objects, without a final newline.
QString JsonArray(const QList<Members>& objects);

// One CSV line of the fields with its newline. The fields are codes and numbers, which hold
// no commas or quotes.
QString CsvLine(const QStringList& fields);
