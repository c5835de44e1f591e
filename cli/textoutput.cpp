/*
 * Builds report texts as strings and writes nothing itself. AlignedTable measures all rows before
 * it lays out the first; JsonArray nests JsonObject, which quotes names and values alike through
 * JsonString. CsvLine joins its fields unquoted.
 */
#include "cli/textoutput.h"

#include <algorithm>

QString AlignedTable(const QList<QStringList>& rows, int leftColumns)
{
    // Rows may differ in length: a column gets its width entry when a row first reaches it. With
    // one left column, the rows "a", "10" and "bbb", "5" give widths 3 and 2.
    QList<int> widths;
    for (const QStringList& row : rows) {
        for (int column = 0; column < row.size(); ++column) {
            if (column >= widths.size())
                widths << 0;
            widths[column] = std::max(widths[column], static_cast<int>(row.at(column).size()));
        }
    }
    QString table;
    for (const QStringList& row : rows) {
        QString line;
        for (int column = 0; column < row.size(); ++column) {
            if (column > 0)
                line += QStringLiteral("  ");
            const bool left = column < leftColumns;
            line += left ? row.at(column).leftJustified(widths[column]) : row.at(column).rightJustified(widths[column]);
        }
        // Padding of a short or empty last left-aligned cell would otherwise stay at the line's
        // end.
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        table += line + QLatin1Char('\n');
    }
    return table;
}

namespace {
QString JsonString(const QString& text)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : text) {
        // JSON forbids bare quotes, backslashes and characters below 0x20 inside a string; a
        // newline becomes a backslash and u000a.
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\') + c;
        else if (c.unicode() < 0x20)
            quoted += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            quoted += c;
    }
    return quoted + QLatin1Char('"');
}
} // namespace

QString JsonObject(const Members& members, int indent)
{
    // The opening brace gets no indent, since the caller has already placed it; JsonArray puts two
    // blanks before it and passes 2.
    const QString outer(indent, QLatin1Char(' '));
    const QString inner(indent + 2, QLatin1Char(' '));
    QStringList lines;
    for (const auto& [name, value] : members)
        lines << inner + JsonString(name) + QStringLiteral(": ") + JsonString(value);
    return QStringLiteral("{\n") + lines.join(QStringLiteral(",\n")) + QLatin1Char('\n') + outer + QLatin1Char('}');
}

QString JsonArray(const QList<Members>& objects)
{
    if (objects.isEmpty())
        return QStringLiteral("[]");
    QStringList items;
    for (const Members& object : objects)
        items << QStringLiteral("  ") + JsonObject(object, 2);
    return QStringLiteral("[\n") + items.join(QStringLiteral(",\n")) + QStringLiteral("\n]");
}

QString CsvLine(const QStringList& fields) { return fields.join(QLatin1Char(',')) + QLatin1Char('\n'); }
