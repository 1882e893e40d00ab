// The drill's items, group by group: which table ranges the random picks
// choose from (the counts asked of the generator), in which order, and the
// word, Wylie and phonetic answer each pick gives.
//
// The glyph file is the test fixture whose onset of a stack is the stack's
// own name, so an expected phonetic answer shows where each piece came from.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/Platform.h"
#include "script/Drill.h"
#include "support/ProgramTest.h"
#include "ui/ProgramState.h"
#include "unit/script_glyph_fixture.h"

namespace morv {
namespace {

// Hands out the scripted picks and records every count asked for.
struct ScriptedPicks {
  explicit ScriptedPicks(std::vector<int> v) : values(std::move(v)) {}
  std::vector<int> values;
  std::vector<int> asked;
  size_t next = 0;

  DrillPick Source() {
    return [this](int n) {
      asked.push_back(n);
      if (next >= values.size()) {
        ADD_FAILURE() << "more picks asked than scripted";
        return 1;
      }
      const int v = values[next++];
      EXPECT_GE(v, 1);
      EXPECT_LE(v, n) << "a pick from " << n;
      return v;
    };
  }
};

struct ItemCase {
  const char* what;
  int group, reading;
  const char* mark;
  std::vector<int> picks;
  std::vector<int> asked;
  int stack;  // groups 1 to 5
  char vowel;
  const char* word;  // groups 6 to 8
  const char* wylie;
  const char* phonetic;
};

class DrillItemTest : public test::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    test::OpenGlyphFixture();
  }
};

constexpr int kClassical = 1, kAmdo = 2;

TEST_F(DrillItemTest, EachGroupAsATable) {
  const std::vector<ItemCase> cases = {
      {"a-chung alone", 1, kClassical, "'", {23}, {30}, 23, 'a', "", "a", "a"},
      {"a-chen alone keeps its capital", 1, kClassical, "'", {30}, {30}, 30, 'a', "", "A", "a"},
      {"a-chen with i", 2, kClassical, "'", {2, 30}, {5, 30}, 30, 'i', "", "I", "E"},
      {"k with u", 2, kAmdo, "'", {5, 1}, {5, 30}, 1, 'u', "", "ku", "kE"},
      {"the vowels e and o", 2, kClassical, "'", {3, 28}, {5, 30}, 28, 'e', "", "se", "si"},
      {"superscribed, last Classical", 3, kClassical, "'", {4, 32}, {5, 32}, 150, 'o', "", "smo", "smo"},
      {"superscribed, last Amdo", 3, kAmdo, "'", {1, 33}, {5, 33}, 151, 'a', "", "stsa", "stsa"},
      {"subscribed, marked name", 4, kClassical, "'", {1, 33}, {5, 34}, 68, 'a', "", "nywa", "nywa"},
      {"subscribed, last Classical", 4, kClassical, "'", {2, 34}, {5, 34}, 69, 'i', "", "twi", "twE"},
      {"subscribed, row 55 in Amdo", 4, kAmdo, "'", {1, 20}, {5, 42}, 55, 'a', "", "shra", "shra"},
      {"subscribed, last Amdo", 4, kAmdo, "'", {1, 42}, {5, 42}, 77, 'a', "", "shwa", "shwa"},
      {"folded, last Classical", 5, kClassical, "'", {1, 13}, {5, 13}, 165, 'a', "", "sbya", "sbya"},
      {"folded, last Amdo", 5, kAmdo, "'", {3, 15}, {5, 15}, 167, 'e', "", "fe", "fi"},
      {"suffix, no post-suffix", 6, kClassical, "'", {6, 1, 5}, {45, 30, 10}, 0, 'a', "ka+ng", "kang", "kang"},
      {"suffix with s", 6, kClassical, "'", {24, 13, 4}, {45, 30, 10}, 0, 'a', "pe+b+s", "pebs", "piv"},
      {"suffix after a-chen", 6, kClassical, "'", {2, 30, 1}, {45, 30, 10}, 0, 'a', "Ai+g+s", "'Igs", "Euxh"},
      {"suffix after a-chung", 6, kClassical, "v", {16, 23, 10}, {45, 30, 10}, 0, 'a', "aa+n", "van", "an"},
      {"last final asked", 6, kAmdo, "'", {45, 28, 9}, {45, 30, 10}, 0, 'a', "so+s", "sos", "soi"},
      {"prefix a, final a-chung", 7, kClassical, "'", {1, 85}, {5, 103}, 0, 'a', "a+kha+a", "'kha'", "?kha"},
      {"prefix a, no mark", 7, kClassical, "", {1, 85}, {5, 103}, 0, 'a', "a+kha+a", "kha", "?kha"},
      {"prefix a, other vowel", 7, kClassical, "'", {2, 85}, {5, 103}, 0, 'a', "a+khi", "'khi", "?khE"},
      {"g before y", 7, kClassical, "'", {2, 9}, {5, 103}, 0, 'a', "g+yi", "g.yi", "#yE"},
      {"root with subscript takes no a-chung", 7, kClassical, "'", {1, 18}, {5, 103}, 0, 'a', "d+kya", "dkya", "#ca"},
      {"marked row counts in Classical",
       7,
       kClassical,
       "'",
       {4, 34},
       {5, 103},
       0,
       'a',
       "b+co",
       "bco",
       "\x9c"
       "co"},
      {"marked row skipped in Amdo",
       7,
       kAmdo,
       "'",
       {1, 34},
       {5, 101},
       0,
       'a',
       "b+ta+a",
       "bta'",
       "\x9c"
       "ta"},
      {"last counting row in Amdo", 7, kAmdo, "'", {1, 101}, {5, 101}, 0, 'a', "a+dza+a", "'dza'", "?dza"},
      {"prefix and suffix, marked row",
       8,
       kClassical,
       "'",
       {54, 11, 1},
       {103, 45, 10},
       0,
       'a',
       "b+sgra+d+s",
       "bsgrads",
       "@t@et"},
      {"prefix and suffix, Amdo skips two rows",
       8,
       kAmdo,
       "'",
       {54, 45, 7},
       {101, 45, 10},
       0,
       'a',
       "b+rngo+s",
       "brngos",
       "@ngoi"},
      {"prefix a-chung and suffix",
       8,
       kClassical,
       "v",
       {99, 1, 10},
       {103, 45, 10},
       0,
       'a',
       "a+ba+g",
       "vbag",
       "\xAB"
       "bEK"},
      {"g.y with a suffix", 8, kClassical, "'", {9, 22, 10}, {103, 45, 10}, 0, 'a', "g+yi+b", "g.yib", "#yEv"},
  };
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(c.what);
    TheGlobals().AchungMark = c.mark;
    ScriptedPicks picks{c.picks};
    const DrillItem item = BuildDrillItem(c.group, c.reading, picks.Source());
    EXPECT_EQ(picks.asked, c.asked);
    EXPECT_EQ(picks.next, c.picks.size()) << "picks left unused";
    EXPECT_EQ(item.group, c.group);
    EXPECT_EQ(item.stack, c.stack);
    if (c.stack != 0) {
      EXPECT_EQ(item.vowel, c.vowel);
      EXPECT_EQ(item.glyph.name, std::string(StackTable[static_cast<size_t>(c.stack - 1)].name));
    }
    EXPECT_EQ(item.word, c.word);
    EXPECT_EQ(item.wylie, c.wylie);
    EXPECT_EQ(item.phonetic, c.phonetic);
  }
}

// The whole alphabet: each of the groups 2 to 8 for two of the fourteen
// values of its first pick, the rest of the turn as that group.
TEST_F(DrillItemTest, WholeAlphabetPicksAGroupFirst) {
  const int groupOf[15] = {0, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3, 2, 2};
  for (int t = 1; t <= 14; ++t) {
    SCOPED_TRACE(t);
    std::vector<int> values = {t, 1, 1, 1};
    ScriptedPicks picks{values};
    const DrillItem item = BuildDrillItem(9, kClassical, picks.Source());
    EXPECT_EQ(item.group, groupOf[t]);
    ASSERT_FALSE(picks.asked.empty());
    EXPECT_EQ(picks.asked[0], 14);
  }
  ScriptedPicks picks{{13, 2, 30}};
  const DrillItem item = BuildDrillItem(9, kAmdo, picks.Source());
  EXPECT_EQ(picks.asked, (std::vector<int>{14, 5, 30}));
  EXPECT_EQ(item.wylie, "I");
  EXPECT_EQ(item.phonetic, "E");
}

TEST_F(DrillItemTest, PostSuffixFourInTen) {
  for (int k = 1; k <= 10; ++k) {
    ScriptedPicks picks{{k}};
    EXPECT_EQ(PickPostSuffix("g", picks.Source()), k < 5 ? "s" : "") << k;
    EXPECT_EQ(picks.asked, std::vector<int>{10});
  }
}

// A pick is 1 + floor(n x the generator's next fraction), and never n + 1,
// even for the largest fraction the generator gives.
TEST_F(DrillItemTest, PickFromTheGenerator) {
  for (uint32_t state : {0u, 1u, 327680u, 8388608u, 16777215u}) {
    for (int n : {5, 10, 14, 30, 45, 101, 103}) {
      Program().random.SetState(state);
      const double fraction = Program().random.Fraction();
      Program().random.SetState(state);
      const int pick = PickFrom(n);
      EXPECT_EQ(pick, 1 + static_cast<int>(std::floor(n * fraction))) << state << " " << n;
      EXPECT_GE(pick, 1);
      EXPECT_LE(pick, n);
    }
  }
}

}  // namespace
}  // namespace morv
