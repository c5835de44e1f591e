/*
 * Holds the program-wide cut-off table, fills it from the built-in rows and looks up a rank's pair
 * of cut-offs by row. FillCutOffTable has to run on a table before CutOffsForRank can give its
 * built-in figures.
 */
#include "data/cutofftable.h"

CutOffTableData CutOffTable;

void FillCutOffTable(CutOffTableData& table, const std::function<void(std::int16_t)>& progress)
{
    const auto& rows = BuiltInCutOffRows();
    std::int16_t counter = 1;
    bool first = true;
    // The counter is raised before a row is stored, so it ends on the last row's index and can
    // serve as RowCount.
    for (const CutOffRow& row : rows) {
        if (!first)
            ++counter;
        first = false;
        table.Code[counter] = QString::fromLatin1(row.code);
        table.SSgt96[counter] = row.SSgt96;
        table.TSgt96[counter] = row.TSgt96;
        table.MSgt96[counter] = row.MSgt96;
        table.SSgt97[counter] = row.SSgt97;
        table.TSgt97[counter] = row.TSgt97;
        table.MSgt97[counter] = row.MSgt97;
        // The progress bar runs 1..215: the last row leaves it full without moving it.
        if (counter < kBuiltInCutOffRows && progress)
            progress(counter);
    }
    table.RowCount = counter;
}

bool CutOffsForRank(const CutOffTableData& table, int row, const QString& rank, float& cut97, float& cut96)
{
    // This comes before the conversion to size_t, which would turn a negative row into a huge
    // index.
    if (row < 0 || row > kCutOffRows)
        return false;
    const auto r = static_cast<std::size_t>(row);
    if (rank == QLatin1String("SSgt")) {
        cut97 = table.SSgt97[r];
        cut96 = table.SSgt96[r];
    } else if (rank == QLatin1String("TSgt")) {
        cut97 = table.TSgt97[r];
        cut96 = table.TSgt96[r];
    } else if (rank == QLatin1String("MSgt")) {
        cut97 = table.MSgt97[r];
        cut96 = table.MSgt96[r];
    } else {
        return false;
    }
    return true;
}
