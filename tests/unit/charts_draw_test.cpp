// Where the chart pages and the drill put their Tibetan script: the pen of
// each item, the lines 57 pixels apart, the a-chen drawn before a final or a
// vowel pair, the prefix letter at the top right in light red, the four
// stacks of the long-vowel note, and the drill's stack level with its " = ".
//
// In the font of these tests every stack is one stroke that lights the pixel
// under the pen and moves the pen 4 right, and every vowel sign lights the
// pixel 2 below the pen and leaves it there, so the lit pixels show where
// each stack and sign was drawn and in which drawing colour. The checked
// points lie clear of the printed texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Console.h"
#include "platform/Platform.h"
#include "script/Activities.h"
#include "script/ChartData.h"
#include "script/Charts.h"
#include "script/StackTable.h"
#include "support/ProgramTest.h"
#include "ui/ProgramState.h"

namespace morv {
namespace {

std::string Padded(std::string s, size_t width) {
  s.resize(width, ' ');
  return s;
}

std::string MarkingFont() {
  std::string file;
  for (int n = 1; n <= 165; ++n) file += Padded(n == 1 ? "D0 BR4" : n >= 154 ? "BD2 D0 BU2" : "", 50);
  return file;
}

std::string MarkingGlyphs() {
  std::string file;
  for (int n = 1; n <= 168; ++n) {
    std::string record = Padded(std::string(StackTable[static_cast<size_t>(n - 1)].name), 5) + Padded("k", 5) +
                         Padded("n", 2) + Padded("n", 2) + Padded("", 4);
    record += SingleLE(1.0f) + std::string(12, '\0');
    file += record;
  }
  return file;
}

struct Dot {
  int x, y, colour;  // colour 0: the pixel stays dark
};

class ChartDrawTest : public test::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    WriteFile("lista.ord", MarkingGlyphs());
    WriteFile("mainfont.ord", MarkingFont());
    WriteFile("assist.ord", BuildChartPageFile());
    WriteFile("slide.ord", BuildChartSlotFile());
    OpenRecordFile("lista.ord", 7, 34);
    OpenRecordFile("mainfont.ord", 9, 50);
    OpenRecordFile("assist.ord", kChartPageChannel, kChartPageRecordLength);
    OpenRecordFile("slide.ord", kChartSlotChannel, kChartSlotRecordLength);
    SetGraphicsScreen();
    ClearScreen();
  }

  void ExpectDots(const std::vector<Dot>& dots) {
    for (const Dot& d : dots) EXPECT_EQ(console().Pixel(d.x, d.y), d.colour) << "at " << d.x << "," << d.y;
  }

  // Opens the viewer and turns that many pages on.
  void ShowPage(int pageDowns) {
    for (int i = 0; i < pageDowns; ++i) Press("PgDn");
    EXPECT_FALSE(RunUntilIdle(ShowRomanizationCharts));
  }
};

// Stack and prefix items: 70 pixels apart (a stack of 4 and the move of 66),
// each further line 57 lower, always in colour 7.
TEST_F(ChartDrawTest, ItemsSitOnTheGrid) {
  struct Case {
    int pageDowns;
    std::vector<Dot> dots;
  };
  const std::vector<Case> cases = {
      // page 1 as opened: 35 consonants, the last on the fifth line, third place
      {0, {{10, 40, 7}, {500, 40, 7}, {10, 97, 7}, {10, 268, 7}, {150, 268, 7}, {220, 268, 0}}},
      // Subscribed: six full lines of 8
      {2, {{10, 40, 7}, {500, 40, 7}, {10, 325, 7}, {500, 325, 7}}},
      // Prefix g: 11 items, the letter g above at (355, 1) in light red
      {6, {{355, 1, 12}, {10, 40, 7}, {500, 40, 7}, {150, 97, 7}, {220, 97, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pageDowns);
    ClearScreen();
    ShowPage(c.pageDowns);
    ExpectDots(c.dots);
  }
}

// Finals and vowel pairs draw a-chen with a vowel first: 74 pixels an item,
// five to a line.
TEST_F(ChartDrawTest, LeadingAChenOfFinalsAndVowelPairs) {
  // Suffix: row 2 is the final g after the vowel i, row 6 (second line) ng after a.
  ShowPage(11);
  ExpectDots({{84, 40, 7}, {88, 42, 7}, {88, 40, 7}, {10, 97, 7}, {14, 99, 0}, {14, 97, 7}, {306, 325, 7}});
  // Double vowels: a with i, then e with u on the third line.
  ClearScreen();
  ShowPage(13);
  ExpectDots(
      {{10, 40, 7}, {14, 42, 0}, {14, 40, 7}, {18, 42, 7}, {10, 154, 7}, {14, 156, 7}, {14, 154, 7}, {18, 156, 7}});
}

TEST_F(ChartDrawTest, VowelPageAndItsNote) {
  ShowPage(1);
  ExpectDots({{10, 40, 7},
              {14, 42, 7},
              {220, 40, 7},
              {224, 42, 7},
              {290, 40, 0},
              {2, 97, 7},
              {455, 97, 7},
              {500, 97, 7},
              {200, 170, 7},
              {204, 172, 7}});
}

// The drill draws its stack or word from (120, 113) on every turn.
TEST_F(ChartDrawTest, DrillDrawsLevelWithItsAnswer) {
  TheGlobals().DrillGroup = 6;
  TheGlobals().ReadingMode = 1;
  TheGlobals().DrillTitle = " Suffixes & Post-Suffixes";
  Keys("x");
  Press("Enter");
  Press("Space");
  EXPECT_FALSE(RunUntilIdle(RunAlphabetDrill));
  // The second turn's word: consonant and final, perhaps a post-suffix.
  ExpectDots({{120, 113, 7}, {124, 113, 7}, {116, 113, 0}});
}

}  // namespace
}  // namespace morv
