#pragma once
// The rank testing for, program-wide: empty until the first factor frame loads, then
// always "SSgt", "TSgt" or "MSgt", the rank last chosen.
#include <QString>

extern QString SelectedRank;
