/*
 * Builds the cut-off table in memory as rows of text and then writes it in the format asked for.
 * The options settle the ranks and the format first, so a bad value throws before the table is
 * filled. Each rank gives two columns, and the same rows of fields serve the three formats, which
 * differ in how they name the columns and lay them out.
 */
#include "cli/cutoffscommand.h"

#include "cli/scorerequest.h"
#include "cli/textoutput.h"
#include "data/cutofftable.h"
#include "scoring/cutofftext.h"

namespace {
// One list for both the rule's text and ParseFormat, so the help cannot offer a format that is
// then refused.
const QList<OutputFormat> kFormats{OutputFormat::Text, OutputFormat::Csv, OutputFormat::Json};
const OptionRule kFormat = FormatOption(kFormats);

struct Column {
    QString rank;
    bool year97;
};
} // namespace

const std::vector<OptionRule>& CutOffsOptions()
{
    static const std::vector<OptionRule> options{RankOption(), kFormat};
    return options;
}

QByteArray RunCutOffs(const ParsedOptions& options)
{
    const QString rankOption = QLatin1String(RankOption().name);
    const QStringList ranks = options.Has(rankOption) ? QStringList{ParseRank(options.Value(rankOption))} : RankTexts();
    OutputFormat format = OutputFormat::Text;
    if (options.Has(QLatin1String(kFormat.name)))
        format = ParseFormat(options.Value(QLatin1String(kFormat.name)), kFormats);

    // 1997 comes before 1996 for each rank. The header loop and the row loop both walk this list,
    // which keeps names and fields in step; two ranks give 1 + 2 x 2 = 5 fields a row.
    QList<Column> columns;
    for (const QString& rank : ranks)
        columns << Column{rank, true} << Column{rank, false};

    CutOffTableData table;
    FillCutOffTable(table);
    // The names are the CSV header and the JSON keys, the captions the headings of the text table:
    // SSgt gives "ssgt97" and "SSgt 97".
    QStringList names{"afsc"};
    QStringList captions{"AFSC"};
    for (const Column& column : columns) {
        const QString year = column.year97 ? QStringLiteral("97") : QStringLiteral("96");
        names << column.rank.toLower() + year;
        captions << column.rank + QLatin1Char(' ') + year;
    }
    QList<QStringList> rows;
    // The table's rows count from 1, so RowCount itself is a valid index.
    for (int row = 1; row <= table.RowCount; ++row) {
        QStringList fields{table.Code[static_cast<std::size_t>(row)]};
        for (const Column& column : columns) {
            float cut97 = 0;
            float cut96 = 0;
            CutOffsForRank(table, row, column.rank, cut97, cut96);
            fields << CutOffText(column.year97 ? cut97 : cut96);
        }
        rows << fields;
    }

    switch (format) {
    case OutputFormat::Csv: {
        QString csv = CsvLine(names);
        for (const QStringList& fields : rows)
            csv += CsvLine(fields);
        return csv.toUtf8();
    }
    case OutputFormat::Json: {
        QList<Members> objects;
        for (const QStringList& fields : rows) {
            Members members;
            for (int i = 0; i < names.size(); ++i)
                members << qMakePair(names.at(i), fields.at(i));
            objects << members;
        }
        return (JsonArray(objects) + QLatin1Char('\n')).toUtf8();
    }
    case OutputFormat::Text:
        break;
    }
    rows.prepend(captions);
    return AlignedTable(rows).toUtf8();
}
