#pragma once
// `tvl98 cutoffs`: the built-in table, the 1997 and 1996 cut-offs of each code for every rank
// or for one, written as the cut-off frame shows them.
#include "cli/options.h"

#include <QByteArray>

const std::vector<OptionRule>& CutOffsOptions();

// The text for standard output; throws UsageError.
QByteArray RunCutOffs(const ParsedOptions& options);
