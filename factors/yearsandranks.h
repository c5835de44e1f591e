#pragma once
// The years testing in and the ranks testing for that the program offers: the first frame's
// two lists hold these, and the command line's --year and --rank take these and no others.
#include <array>
#include <cstdint>

// The years of the year list, ascending, each as its plain four-digit text.
constexpr std::int16_t kFirstYearTesting = 1990;
constexpr std::int16_t kLastYearTesting = 2100;

// The ranks, lowest first; the rank list shows them highest first.
inline constexpr std::array<const char*, 3> kRanks{"SSgt", "TSgt", "MSgt"};
