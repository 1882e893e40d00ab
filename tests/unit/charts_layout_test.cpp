// The layout of the chart pages: how many items each page shows and which
// ones, the one more consonant of page 1 when the viewer opens, the texts of
// each kind of page, the grid the items sit on, and pages whose records are
// damaged, which must end inside their tables and on the screen.
//
// The glyph file is the fixture whose onset of a stack is its own name; the
// slot file is the one the build ships, made from the tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Platform.h"
#include "script/ChartData.h"
#include "script/Charts.h"
#include "support/ProgramTest.h"
#include "unit/script_glyph_fixture.h"

namespace morv {
namespace {

class ChartLayoutTest : public test::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    test::OpenGlyphFixture();
    WriteFile("slide.ord", BuildChartSlotFile());
    OpenRecordFile("slide.ord", kChartSlotChannel, kChartSlotRecordLength);
  }

  static ChartPageRecord Page(int n) {
    const ChartPageSpec& spec = ChartPages[static_cast<size_t>(n - 1)];
    return {std::string(spec.title), spec.first, spec.end};
  }
};

struct PageCase {
  int page;
  bool firstOpening;
  ChartKind kind;
  int count, lines;
  int firstStack, lastStack;
  const char* lastWylie;  // stack pages
  const char* lastPhonetic;
};

TEST_F(ChartLayoutTest, ItemsOfEveryPage) {
  const std::vector<PageCase> cases = {
      {1, true, ChartKind::Stack, 35, 5, 1, 35, "SHa", "SHa"},
      {1, false, ChartKind::Stack, 34, 5, 1, 34, "Na", "Na"},
      {2, false, ChartKind::Vowel, 4, 1, 30, 30, "O", "o"},
      {3, false, ChartKind::Stack, 48, 6, 36, 83, "Nya", "Nya"},
      {4, false, ChartKind::Stack, 2, 1, 84, 85, "nra", "nra"},
      {5, false, ChartKind::Stack, 34, 5, 119, 152, "rTa", "rTa"},
      {6, false, ChartKind::Stack, 16, 2, 153, 168, "snra", "snra"},
      {7, false, ChartKind::Prefix, 11, 2, 5, 28, "", "Sa"},
      {8, false, ChartKind::Prefix, 15, 2, 1, 42, "", "#nya"},
      {9, false, ChartKind::Prefix, 43, 6, 1, 130, "", "@dza"},
      {10, false, ChartKind::Prefix, 15, 2, 2, 19, "",
       "\xAB"
       "dza"},
      {11, false, ChartKind::Prefix, 19, 3, 2, 19, "", "?dza"},
      {12, false, ChartKind::Final, 30, 6, 3, 16, "", "om"},
      {13, false, ChartKind::Final, 20, 4, 16, 28, "", "oi"},
      {14, false, ChartKind::DoubleVowel, 14, 3, 30, 30, "", "oE"},
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE("page " + std::to_string(c.page) + (c.firstOpening ? " at opening" : ""));
    const ChartLayout layout = LayOutChartPage(Page(c.page), c.firstOpening);
    EXPECT_EQ(layout.kind, c.kind);
    ASSERT_EQ(static_cast<int>(layout.items.size()), c.count);
    EXPECT_EQ(layout.items.back().line + 1, c.lines);
    EXPECT_EQ(layout.items.front().stack, c.firstStack);
    EXPECT_EQ(layout.items.back().stack, c.lastStack);
    if (layout.showWylie) {
      EXPECT_EQ(layout.items.back().wylie, c.lastWylie);
    }
    EXPECT_EQ(layout.items.back().phonetic, c.lastPhonetic);
    EXPECT_EQ(layout.vowelNote, c.kind == ChartKind::Vowel);
  }
}

// The b page shows the two rows whose prefix carries the mark like any other.
TEST_F(ChartLayoutTest, MarkedPrefixRowsAreShown) {
  const ChartLayout layout = LayOutChartPage(Page(9), false);
  ASSERT_EQ(layout.items.size(), 43u);
  EXPECT_EQ(layout.items[34 - 27].phonetic,
            "\x9c"
            "ca");
  EXPECT_EQ(layout.items[34 - 27].stack, 5);
  EXPECT_EQ(layout.items[54 - 27].phonetic, "@t@a");
  EXPECT_EQ(layout.items[54 - 27].stack, 158);
}

TEST_F(ChartLayoutTest, TextsOfEachKind) {
  // Carriers read "a"; other stacks their name and onset with the vowel a.
  const ChartLayout consonants = LayOutChartPage(Page(1), true);
  EXPECT_EQ(consonants.items[22].wylie, "a");
  EXPECT_EQ(consonants.items[22].phonetic, "a");
  EXPECT_EQ(consonants.items[29].wylie, "A");
  EXPECT_EQ(consonants.items[29].phonetic, "a");
  EXPECT_EQ(consonants.items[30].wylie, "Ta");  // the mark "!" is not shown

  const ChartLayout vowels = LayOutChartPage(Page(2), false);
  const char vowel[] = {'i', 'u', 'e', 'o'};
  const char* wylie[] = {"I", "U", "E", "O"};
  const char* phonetic[] = {"E", "E", "i", "o"};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(vowels.items[i].vowel, vowel[i]);
    EXPECT_EQ(vowels.items[i].wylie, wylie[i]);
    EXPECT_EQ(vowels.items[i].phonetic, phonetic[i]);
  }

  // A final: a-chen with the row's vowel, then the final letter; its rhyme.
  const ChartLayout finals = LayOutChartPage(Page(12), false);
  EXPECT_EQ(finals.items[1].leadStack, 30);
  EXPECT_EQ(finals.items[1].leadVowel, 'i');
  EXPECT_EQ(finals.items[1].stack, 3);
  EXPECT_EQ(finals.items[1].vowel, 'a');
  EXPECT_EQ(finals.items[1].phonetic, "Euxh");
  const ChartLayout more = LayOutChartPage(Page(13), false);
  EXPECT_EQ(more.items.front().phonetic, "am");  // the final m again

  // A vowel pair: a-chen with each vowel.
  const ChartLayout pairs = LayOutChartPage(Page(14), false);
  EXPECT_EQ(pairs.items[10].leadVowel, 'e');
  EXPECT_EQ(pairs.items[10].vowel, 'u');
  EXPECT_EQ(pairs.items[10].phonetic, "iE");
  EXPECT_FALSE(pairs.showWylie);
}

TEST_F(ChartLayoutTest, GridOfEachKind) {
  struct GridCase {
    int page;
    size_t item;
    int line, column, wylieRow, phoneticRow;
  };
  const std::vector<GridCase> cases = {
      {3, 0, 0, 5, 3, 5}, {3, 7, 0, 75, 3, 5},  {3, 8, 1, 5, 7, 9},  {3, 47, 5, 75, 23, 25},
      {7, 8, 1, 5, 6, 8}, {12, 4, 0, 55, 2, 4}, {12, 5, 1, 7, 6, 8}, {14, 13, 2, 43, 10, 12},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE("page " + std::to_string(c.page) + " item " + std::to_string(c.item));
    const ChartLayout layout = LayOutChartPage(Page(c.page), false);
    ASSERT_LT(c.item, layout.items.size());
    const ChartItem& item = layout.items[c.item];
    EXPECT_EQ(item.line, c.line);
    EXPECT_EQ(item.textColumn, c.column);
    EXPECT_EQ(item.wylieRow, c.wylieRow);
    EXPECT_EQ(item.phoneticRow, c.phoneticRow);
  }
}

// Damaged page records: the layout stops at the end of its table or where no
// further line fits on the screen, and never reads outside a table.
TEST_F(ChartLayoutTest, DamagedPagesStayInsideTablesAndScreen) {
  struct DamagedCase {
    ChartPageRecord page;
    size_t count;
  };
  const std::vector<DamagedCase> cases = {
      {{"Consonants", 1, 500}, 48},  // six lines fill the screen
      {{"Folded/Stacked", 160, 500}, 9}, {{"Prefix", 90, 500}, 14},
      {{"Prefix", 200, 300}, 0},         {{"Prefix", -5, 3}, 8},  // rows from 1, counter from -5
      {{"Suffix (cont.)", 31, 999}, 25}, {{"Double vowels", 1, 99}, 15},
      {{"Vowels", 30, 99}, 4},           {{"", 0, 0}, 0},  // a page the file does not hold
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.page.title + " " + std::to_string(c.page.first) + " " + std::to_string(c.page.end));
    const ChartLayout layout = LayOutChartPage(c.page, false);
    EXPECT_EQ(layout.items.size(), c.count);
    for (const ChartItem& item : layout.items) EXPECT_LE(item.phoneticRow, 25);
  }
}

TEST_F(ChartLayoutTest, ReadsThePageAndSlotFiles) {
  WriteFile("assist.ord", BuildChartPageFile() + std::string(20, 'x') + SingleLE(1e30f) + SingleLE(12.6f));
  OpenRecordFile("assist.ord", kChartPageChannel, kChartPageRecordLength);
  const ChartPageRecord subscribed = ReadChartPage(4);
  EXPECT_EQ(subscribed.title, "Subscribed (cont.)");
  EXPECT_EQ(subscribed.first, 84);
  EXPECT_EQ(subscribed.end, 86);
  const ChartPageRecord odd = ReadChartPage(15);
  EXPECT_EQ(odd.first, 0);  // no plausible number
  EXPECT_EQ(odd.end, 13);   // rounded
  const ChartPageRecord missing = ReadChartPage(16);
  EXPECT_EQ(missing.title, "");
  EXPECT_EQ(ChartKindOf(missing), ChartKind::Stack);

  EXPECT_EQ(ReadChartSlot(85), 2);    // the root kh of PrefixTable row 85
  EXPECT_EQ(ReadChartSlot(134), 16);  // the final m, again on "Suffix (cont.)"
  EXPECT_EQ(ReadChartSlot(0), 0);
  EXPECT_EQ(ReadChartSlot(154), 0);  // beyond the file
}

TEST_F(ChartLayoutTest, KindFromTheTitle) {
  EXPECT_EQ(ChartKindOf({"Prefix", 1, 12}), ChartKind::Prefix);
  EXPECT_EQ(ChartKindOf({"Prefixes", 1, 12}), ChartKind::Stack);  // only the whole title
  EXPECT_EQ(ChartKindOf({"Suffixes", 1, 12}), ChartKind::Final);
  EXPECT_EQ(ChartKindOf({"Double", 1, 15}), ChartKind::DoubleVowel);
  EXPECT_EQ(ChartKindOf({"Anything", 30, 34}), ChartKind::Vowel);
}

}  // namespace
}  // namespace morv
