#include "readmetable.h"

#include <QRegularExpression>
#include <QStringList>

namespace {
const QString kHeading = QStringLiteral("### An example from start to results");

QStringList Cells(const QString& line)
{
    QStringList cells = line.trimmed().split(QLatin1Char('|'));
    // A table line starts and ends with a bar, which leaves an empty first and last piece.
    cells = cells.mid(1, cells.size() - 2);
    for (QString& cell : cells)
        cell = cell.trimmed();
    return cells;
}

// "TIG Points **20.50**, TIS Points **16.83**": each name followed by its value in bold.
QList<QPair<QString, QString>> Values(const QString& cell)
{
    static const QRegularExpression value(QStringLiteral("\\s*,?\\s*([^*,][^*]*?)\\s*\\*\\*([^*]+)\\*\\*"));
    QList<QPair<QString, QString>> values;
    for (const QRegularExpressionMatch& m : value.globalMatch(cell))
        values.append({m.captured(1), m.captured(2)});
    return values;
}
} // namespace

QList<ExampleRow> ReadExampleTable(const QString& readmeText, QString* error)
{
    const QStringList lines = readmeText.split(QLatin1Char('\n'));
    const qsizetype heading = lines.indexOf(kHeading);
    if (heading < 0) {
        *error = QStringLiteral("no heading \"%1\"").arg(kHeading);
        return {};
    }
    qsizetype i = heading + 1;
    while (i < lines.size() && !lines[i].startsWith(QLatin1Char('|')))
        ++i;
    i += 2;   // the header row and the separator row
    QList<ExampleRow> rows;
    QString frame;
    for (; i < lines.size() && lines[i].startsWith(QLatin1Char('|')); ++i) {
        const QStringList cells = Cells(lines[i]);
        if (cells.size() != 4) {
            *error = QStringLiteral("row without four cells: %1").arg(lines[i]);
            return {};
        }
        if (!cells[0].isEmpty())
            frame = cells[0];
        rows.append({frame, cells[1], cells[2], Values(cells[3])});
    }
    if (rows.isEmpty())
        *error = QStringLiteral("no table under \"%1\"").arg(kHeading);
    return rows;
}
