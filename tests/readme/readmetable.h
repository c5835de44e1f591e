#pragma once
// The worked example of README.md as data: its table under "An example from start to
// results", one row per thing the user does on a frame.
#include <QList>
#include <QPair>
#include <QString>

struct ExampleRow {
    QString frame;     // the frame's caption; an empty cell repeats the frame above
    QString control;   // the words that lead to the control on screen ("" when the row only reads values)
    QString input;     // what is entered or chosen, or "click"
    QList<QPair<QString, QString>> shows;   // accessible name and text of each value shown
};

// The rows of the table, or an empty list with *error set when the table is missing or
// a row does not have the four cells.
QList<ExampleRow> ReadExampleTable(const QString& readmeText, QString* error);
