// The letter-stack table, FindStack, the unit walk and Wylie output.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/Recovery.h"
#include "script/StackTable.h"
#include "support/ProgramTest.h"
#include "ui/ProgramState.h"

namespace morv {
namespace {

using test::ProgramTest;

// The first and last row of every group of the charts, with its mark: a row
// shifted by one anywhere in a group moves one of these.
TEST(StackTableTest, GroupBoundariesSitAtTheirRows) {
  const struct {
    int row;
    std::string_view name;
  } rows[] = {
      {1, "k"},      {29, "h"},    {30, "A"},     {31, "!T"},      {35, "!SH"},  {36, "ky"},   {42, "my"},
      {43, "kr"},    {46, "grw"},  {50, "drw"},   {55, "\xF5shr"}, {57, "hr"},   {58, "kl"},   {63, "zl"},
      {64, "kw"},    {68, "*nyw"}, {78, "*hw"},   {79, "!bh"},     {85, "!nr"},  {86, "!k:"},  {104, "!dz:"},
      {105, "!zh:"}, {107, "!y:"}, {113, "!A:"},  {118, "!SH:"},   {119, "rk"},  {130, "rdz"}, {131, "lk"},
      {140, "lh"},   {141, "sk"},  {147, "*sn"},  {151, "sts"},    {152, "!rT"}, {153, "rky"}, {156, "*rtsw"},
      {162, "sky"},  {167, "*f"},  {168, "!snr"},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(StackTable[r.row - 1].name, r.name) << "row " << r.row;
    EXPECT_EQ(StackTable[r.row - 1].number, r.row);
  }
  EXPECT_EQ(StackTable[168].name, "-");
  EXPECT_EQ(StackTable[168].number, 0);
}

TEST(StackTableTest, MarksStandOnExactlyTheirRows) {
  std::set<int> bang, star, byte245;
  for (int row = 1; row <= 168; ++row) {
    const char first = StackTable[row - 1].name[0];
    if (first == '!') bang.insert(row);
    if (first == '*') star.insert(row);
    if (first == '\xF5') byte245.insert(row);
  }
  std::set<int> expectedBang{31, 32, 33, 34, 35, 79, 80, 81, 82, 83, 84, 85, 152, 168};
  for (int row = 86; row <= 118; ++row) expectedBang.insert(row);
  EXPECT_EQ(bang, expectedBang);
  EXPECT_EQ(star, (std::set<int>{68, 69, 71, 73, 74, 75, 76, 77, 78, 147, 156, 167}));
  EXPECT_EQ(byte245, std::set<int>{55});
}

TEST(StackTableTest, EveryRowIsFoundByItsOwnName) {
  for (int row = 1; row <= 168; ++row) {
    const std::string_view name = WithoutMark(StackTable[row - 1].name);
    EXPECT_EQ(FindStack(name, row >= 79), row) << name;
  }
}

TEST(StackTableTest, FindStack) {
  const struct {
    std::string_view name;
    bool longSearch;
    int16_t number;
  } cases[] = {
      {"shr", false, 55},  // row 55 carries the byte 245
      {"T", false, 31},   {"t", false, 9},    {"SH", false, 35},  {"sh", false, 27},  {"A", false, 30},
      {"a", false, 23},   {"k:", false, 86},  {"k:", true, 86},   {"A:", false, 113}, {"bh", true, 79},
      {"f", false, 167},  {"snr", true, 168}, {"nyw", false, 68}, {"rT", true, 152},
  };
  for (const auto& c : cases) EXPECT_EQ(FindStack(c.name, c.longSearch), c.number) << c.name;
}

TEST(StackTableTest, WithoutMarkRemovesOneMarkOnly) {
  EXPECT_EQ(WithoutMark("!k:"), "k:");
  EXPECT_EQ(WithoutMark("*f"), "f");
  EXPECT_EQ(WithoutMark("\xF5shr"), "shr");
  EXPECT_EQ(WithoutMark("!!k"), "!k");
  EXPECT_EQ(WithoutMark(""), "");
}

class StackMissTest : public ProgramTest {};

// A name no row has runs past the end row: the internal error goes to the
// recovery as code 4. The long search starts at row 79, so "k" is a miss.
TEST_F(StackMissTest, MissGoesToTheRecoveryWithCode4) {
  std::vector<int> codes;
  SetErrorHandler([&](int code) {
    codes.push_back(code);
    return Recovery::GoOn;
  });
  EXPECT_EQ(FindStack("kk", false), 0);
  EXPECT_EQ(FindStack("k", true), 0);
  EXPECT_EQ(FindStack("-", false), 0);  // the end row is no stack
  EXPECT_EQ(FindStack("K", false), 0);  // case counts
  EXPECT_EQ(codes, (std::vector<int>{4, 4, 4, 4}));
  // A retry would only fail again; it must not hang.
  SetErrorHandler([](int) { return Recovery::Retry; });
  EXPECT_EQ(FindStack("kk", false), 0);
}

std::string UnitsText(std::string_view word) {
  std::string out;
  UnitReader reader(word);
  for (StackUnit u; reader.Next(u);) {
    if (!out.empty()) out += ' ';
    out += std::to_string(u.stack) + ',' + u.vowel + ',' + (u.separator ? u.separator : '-');
  }
  return out;
}

TEST(ReadUnitsTest, Units) {
  const struct {
    std::string_view word, units;
  } cases[] = {
      {"bo+d'ska+d'", "15,o,+ 11,a,' 141,a,+ 11,a,'"},
      {"kaa", "86,a,-"},
      {"ka:", "86,a,-"},
      {"A:", "113,a,-"},
      {"O", "30,o,-"},
      {"o", "23,o,-"},
      {"kI", "1,i,-"},
      {"kyi'", "36,i,'"},
      {"ka+i", "1,a,+ 23,i,-"},
      {"ki:+g", "86,i,+ 3,a,-"},  // a long vowel inside a word
      {"Ii", "30,i,-"},           // the first vowel only chose the carrier
      {"Iii", "113,i,-"},
      {"kai", "1,i,-"},  // a later vowel replaces the earlier one
      {"kiI", "1,i,-"},  // lengthening needs the same lower-case vowel
      {"Tu+sh", "31,u,+ 27,a,-"},
      {"tu+SH", "9,u,+ 35,a,-"},
      {"!k", "1,a,-"},  // a table name passed as a word
      {"\xF5shr", "55,a,-"},
      {"", ""},
      {"+k''g", "1,a,' 3,a,-"},  // empty units are skipped
  };
  for (const auto& c : cases) EXPECT_EQ(UnitsText(c.word), c.units) << c.word;
}

TEST(WylieTest, WylieText) {
  const struct {
    std::string_view word, apostrophe, v, none;
  } cases[] = {
      {"bo+d'ska+d'", "bod-skad'", "bod-skad'", "bod-skad'"},
      {"", "", "", ""},
      {"a+gro", "'gro", "vgro", "gro"},
      {"g+yu'g+ru", "g.yu-gru", "g.yu-gru", "g.yu-gru"},
      {"g+ya+g", "g.yag", "g.yag", "g.yag"},
      {"ka+i", "ka'i", "kavi", "kai"},
      {"o+d", "'od", "vod", "od"},
      {"d+ga+a", "dga'", "dgav", "dga"},
      {"ki:", "kii", "kii", "kii"},
      {"ba+a'i", "ba'a-i", "bava-i", "baa-i"},
      {"A+ma", "Ama", "Ama", "Ama"},
      {"Tu", "Tu", "Tu", "Tu"},
      {"o'", "o-", "o-", "o-"},
      {"d+ga+a'ka+i", "dga'-ka'i", "dgav-kavi", "dga-kai"},  // final a-chung inside a word
      {"go+g+sa'ka", "gogsa-ka", "gogsa-ka", "gogsa-ka"},    // ... but not the vowel of a third unit
      {"d+g+a+s", "dgas", "dgas", "dgas"},
      // the a-chung that carries a second vowel, wherever it stands
      {"ki+u+s", "ki'us", "kivus", "kius"},
      {"ka+i+s", "ka'is", "kavis", "kais"},
      {"ba+a+m", "ba'am", "bavam", "baam"},
      {"ki+a+ng", "ki'ang", "kivang", "kiang"},
      {"d+ga+a+s", "dga'as", "dgavas", "dgaas"},
      {"d+ga+i", "dga'i", "dgavi", "dgai"},
      {"a+ga+i", "'ga'i", "vgavi", "gai"},
      {"ki+i+o", "ki'i'o", "kivivo", "kiio"},
      {"ka+i'ki+u+s", "ka'i-ki'us", "kavi-kivus", "kai-kius"},
      // the a-chung as the root keeps its vowel
      {"a+g", "'ag", "vag", "ag"},
      {"a+g+s", "'ags", "vags", "ags"},
      {"a", "'a", "va", "a"},
      {"a+i", "'a'i", "vavi", "ai"},
      {"ko+a'a+g", "ko'a-'ag", "kova-vag", "koa-ag"},
  };
  const std::string_view marks[] = {"'", "v", ""};
  for (int m = 0; m < 3; ++m) {
    for (const auto& c : cases) {
      const std::string_view expected = m == 0 ? c.apostrophe : m == 1 ? c.v : c.none;
      EXPECT_EQ(WylieText(c.word, marks[m]), expected) << c.word << " with mark \"" << marks[m] << "\"";
    }
  }
}

}  // namespace
}  // namespace morv

namespace morv {
namespace {

// Every row's name, written out once more from the romanization charts (the
// mark byte 245 as "^"): a stack's number is its glyph record, so any changed
// or moved row shows here.
TEST(StackTableTest, EveryRow) {
  const std::string_view names =
      "k kh g ng c ch j ny t th d n p ph b m ts tsh dz w zh z a y r l sh s h A !T !TH !D !N !SH "
      "ky khy gy py phy by my kr khr gr grw tr thr dr drw pr phr br mr ^shr sr hr "
      "kl gl bl rl sl zl kw khw gw cw *nyw *tw dw *tshw tsw *zhw *zw *rw *lw *shw *hw "
      "!bh !Tw !THr !THy !Ny !SHy !nr "
      "!k: !kh: !g: !ng: !c: !ch: !j: !ny: !t: !th: !d: !n: !p: !ph: !b: !m: !ts: !tsh: !dz: "
      "!zh: !z: !y: !r: !l: !sh: !s: !h: !A: !T: !TH: !D: !N: !SH: "
      "rk rg rng rj rny rt rd rn rb rm rts rdz lk lg lng lc lj lt ld lp lb lh "
      "sk sg sng sny st sd *sn sp sb sm sts !rT "
      "rky rgy rmy *rtsw skr sgr spr sbr smr sky sgy spy sby smy *f !snr";
  size_t row = 0, start = 0;
  while (start < names.size()) {
    size_t end = names.find(' ', start);
    if (end == std::string_view::npos) end = names.size();
    std::string expected(names.substr(start, end - start));
    if (expected[0] == '^') expected[0] = '\xF5';
    ASSERT_LT(row, 168u);
    EXPECT_EQ(StackTable[row].name, expected) << "row " << row + 1;
    ++row;
    start = end + 1;
  }
  EXPECT_EQ(row, 168u);
}

}  // namespace
}  // namespace morv
