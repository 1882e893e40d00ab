// Builds the chart files from the program's own tables (see ChartData.h).
#include "script/ChartData.h"

#include <bit>
#include <cstring>
#include <stdexcept>

#include "script/AmdoTables.h"
#include "script/StackTable.h"

namespace morv {

const std::array<ChartPageSpec, kChartPageCount> ChartPages = {{
    {"Consonants", 1, 35},
    {"Vowels", 30, 34},
    {"Subscribed", 36, 84},
    {"Subscribed (cont.)", 84, 86},
    {"Superscribed", 119, 153},
    {"Folded/Stacked", 153, 169},
    {"Prefix", 1, 12},
    {"Prefix", 12, 27},
    {"Prefix", 27, 70},
    {"Prefix", 70, 85},
    {"Prefix", 85, 104},
    {"Suffix", 1, 134},
    {"Suffix (cont.)", 31, 154},
    {"Double vowels", 1, 15},
}};

int FinalRowOfSlot(int k) { return k <= 133 ? k - 103 : k - 108; }

int16_t ChartSlotStack(int k) {
  if (k < 1 || k > kChartSlotCount) throw std::out_of_range("chart slot");
  std::string_view letter = k <= 103 ? PrefixTable[k - 1].root : FinalTable[FinalRowOfSlot(k) - 1].final;
  return FindStack(letter, false);
}

std::string SingleLE(float value) {
  static_assert(sizeof(float) == 4);
  uint32_t bits = std::bit_cast<uint32_t>(value);
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i) out[i] = char((bits >> (8 * i)) & 0xFF);
  return out;
}

std::string BuildChartPageFile() {
  std::string out;
  for (const ChartPageSpec& page : ChartPages) {
    std::string title(page.title);
    title.resize(20, ' ');
    out += title + SingleLE(page.first) + SingleLE(page.end);
  }
  return out;
}

std::string BuildChartSlotFile() {
  std::string out;
  for (int k = 1; k <= kChartSlotCount; ++k) out += SingleLE(ChartSlotStack(k));
  return out;
}

}  // namespace morv
