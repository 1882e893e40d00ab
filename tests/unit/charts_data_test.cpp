// The shipped chart files against the program's tables: the slot file must
// name, for every prefix and final item of the charts, the stack of that
// table row's root or final letter, and the page file must split the prefix
// table at the prefix letters. Both files must also be exactly what
// `morvante-tool make-charts data` writes, so they are regenerated whenever
// the tables change.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "script/AmdoTables.h"
#include "script/ChartData.h"
#include "script/StackTable.h"

namespace {

std::string DataFile(const std::string& name) {
  std::ifstream in(std::string(MORVANTE_SOURCE_DIR) + "/data/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

float FloatAt(const std::string& bytes, size_t offset) {
  uint32_t bits = 0;
  for (int i = 3; i >= 0; --i) bits = (bits << 8) | uint8_t(bytes[offset + i]);
  return std::bit_cast<float>(bits);
}

constexpr const char* kRegenerate = "regenerate with: morvante-tool make-charts data";

TEST(ChartFiles, AreWhatTheGeneratorWritesFromTheTables) {
  EXPECT_TRUE(DataFile("assist.ord") == morv::BuildChartPageFile()) << kRegenerate;
  EXPECT_TRUE(DataFile("slide.ord") == morv::BuildChartSlotFile()) << kRegenerate;
}

TEST(ChartFiles, SlotsNameTheRootOrFinalLetterOfTheirRow) {
  std::string slots = DataFile("slide.ord");
  ASSERT_EQ(slots.size(), 153u * 4);
  for (int k = 1; k <= 153; ++k) {
    float stored = FloatAt(slots, (k - 1) * 4);
    int stack = int(stored + 0.5f);
    ASSERT_EQ(float(stack), stored) << "record " << k;
    ASSERT_TRUE(stack >= 1 && stack <= 168) << "record " << k;
    std::string_view name = morv::WithoutMark(morv::StackTable[stack - 1].name);
    if (k <= 103) {
      EXPECT_EQ(name, morv::PrefixTable[k - 1].root) << "prefix row " << k;
    } else {
      // "Suffix" shows final rows 1 to 30, "Suffix (cont.)" rows 26 to 45.
      int row = k <= 133 ? k - 103 : k - 108;
      EXPECT_EQ(name, morv::FinalTable[row - 1].final) << "record " << k << ", final row " << row;
    }
  }
}

TEST(ChartFiles, PagesHoldTheirTitlesAndSplitThePrefixTableByPrefix) {
  std::string pages = DataFile("assist.ord");
  ASSERT_EQ(pages.size(), 14u * 28);
  auto title = [&](int p) {
    std::string t = pages.substr((p - 1) * 28, 20);
    return t.substr(0, t.find_last_not_of(' ') + 1);
  };
  auto first = [&](int p) { return FloatAt(pages, (p - 1) * 28 + 20); };
  auto end = [&](int p) { return FloatAt(pages, (p - 1) * 28 + 24); };
  EXPECT_EQ(title(1), "Consonants");
  EXPECT_EQ(title(2), "Vowels");
  EXPECT_EQ(title(12), "Suffix");
  EXPECT_EQ(title(13), "Suffix (cont.)");
  EXPECT_EQ(title(14), "Double vowels");
  // The prefix pages follow each other without gap and each shows the rows
  // of one prefix letter, all of them.
  auto prefixOf = [](int row) { return morv::WithoutMark(morv::PrefixTable[row - 1].prefix); };
  EXPECT_EQ(first(7), 1.0f);
  EXPECT_EQ(end(11), 104.0f);
  for (int p = 7; p <= 11; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(title(p), "Prefix");
    int from = int(first(p)), to = int(end(p));
    if (p > 7) {
      EXPECT_EQ(float(from), end(p - 1));
    }
    for (int row = from; row < to; ++row) EXPECT_EQ(prefixOf(row), prefixOf(from));
    if (to <= 103) {
      EXPECT_NE(prefixOf(to), prefixOf(from));
    }
  }
}

}  // namespace
