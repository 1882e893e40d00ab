// The two chart files the romanization charts read: the page file (one
// 28-byte record per page: a 20-byte title, then the first and end item values
// as IEEE single-precision numbers, little-endian) and the slot file (one
// 4-byte number per prefix or final item: the stack the chart draws for it).
//
// The slot file is derived from the phonetic tables, so it is generated from
// them rather than typed: records 1 to 103 hold the root stack of each
// PrefixTable row; records 104 to 133 the final letter of FinalTable rows 1 to
// 30 (the page "Suffix"), records 134 to 153 that of rows 26 to 45 (the page
// "Suffix (cont.)", which repeats the final m).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morv {

inline constexpr int kChartPageRecordLength = 28;
inline constexpr int kChartSlotRecordLength = 4;
inline constexpr int kChartPageCount = 14;
inline constexpr int kChartSlotCount = 153;

struct ChartPageSpec {
  std::string_view title;
  int16_t first;
  int16_t end;
};

// The fourteen pages in the order the viewer turns them.
extern const std::array<ChartPageSpec, kChartPageCount> ChartPages;

// The FinalTable row (1 to 45) whose final letter slot record k (104 to 153)
// holds.
int FinalRowOfSlot(int k);

// The stack number slot record k (1 to 153) holds, from the tables.
int16_t ChartSlotStack(int k);

// The whole contents of assist.ord and slide.ord.
std::string BuildChartPageFile();
std::string BuildChartSlotFile();

// Four bytes: the number as an IEEE single-precision float, little-endian.
std::string SingleLE(float value);

}  // namespace morv
