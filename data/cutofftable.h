#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

constexpr int kCutOffRows = 250;        // room in the table
constexpr int kBuiltInCutOffRows = 216; // rows the program fills

struct CutOffTableData {               // program-wide CutOffTable, indexed 1..250 (index 0 unused)
    std::int16_t RowCount = 0;
    std::array<QString, kCutOffRows + 1> Code{};
    std::array<float, kCutOffRows + 1> SSgt96{}, TSgt96{}, MSgt96{}, SSgt97{}, TSgt97{}, MSgt97{};
};
extern CutOffTableData CutOffTable;    // the one program-wide table

struct CutOffRow { const char* code; float SSgt97, SSgt96, TSgt97, TSgt96, MSgt97, MSgt96; }; // built-in constant row
const std::array<CutOffRow, kBuiltInCutOffRows>& BuiltInCutOffRows();

// Fills `table` with the built-in rows in row order exactly as the welcome frame's fill does:
// a 16-bit row counter starting at 1, incremented before every row but the first; code and six
// cut-offs stored at the counter's index; progress(counter) called for rows 1..215 only (row 216
// does not move the bar); finally RowCount = counter (216).
void FillCutOffTable(CutOffTableData& table, const std::function<void(std::int16_t)>& progress = {});

// The 1997 and 1996 cut-offs of row r for a rank text: "SSgt"/"TSgt"/"MSgt"; returns false for any other text.
// A row outside 0..250 also gives false. On false, cut97 and cut96 are left as they were.
bool CutOffsForRank(const CutOffTableData& table, int row, const QString& rank, float& cut97, float& cut96);
