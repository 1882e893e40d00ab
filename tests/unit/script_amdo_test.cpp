// The Amdo phonetic tables and their lookups: start rows, bounds, marks,
// case, and the internal error of a scan that runs off a table.
#include <gtest/gtest.h>

#include <vector>

#include "platform/DataFiles.h"
#include "platform/Platform.h"
#include "platform/Recovery.h"
#include "script/Amdo.h"
#include "script/AmdoTables.h"
#include "script/ScriptState.h"
#include "support/ProgramTest.h"
#include "ui/ProgramState.h"
#include "unit/script_glyph_fixture.h"

namespace morv {
namespace {

using test::ProgramTest;

// Rows whose position the drill, the charts and the chart slot file rely on:
// the first and last of each prefix group and a few from the middle.
TEST(AmdoTablesTest, PrefixRowsSitAtTheirPositions) {
  const struct {
    int row;
    std::string_view prefix, root, onset;
  } rows[] = {
      {1, "g", "c", "#c"},
      {7, "g", "zh", "X"},
      {11, "g", "s", "S"},
      {12, "d", "k", "#k"},
      {14, "d", "ng", "&ng"},
      {16, "d", "b", "W"},
      {26, "d", "my", "#ny"},
      {27, "b", "k", "k$"},
      {28, "b", "ky",
       "\x9C"
       "c"},
      {34,
       "\xF5"
       "b",
       "c",
       "\x9C"
       "c"},
      {40, "b", "zl", "@d"},
      {45, "b", "sl", "/l"},
      {54,
       "\xF5"
       "b",
       "sgr", "@t@"},
      {59, "b", "rny", "=ny"},
      {69, "b", "rdz", "@dz"},
      {70, "m", "kh",
       "\xAB"
       "kh"},
      {84, "m", "dz",
       "\xAB"
       "dz"},
      {85, "a", "kh", "?kh"},
      {96, "a", "ph",
       "\xAB"
       "ph"},
      {97, "a", "phy",
       "\xAB"
       "x"},
      {103, "a", "dz", "?dz"},
  };
  for (const auto& r : rows) {
    const PrefixRow& row = PrefixTable[r.row - 1];
    EXPECT_EQ(row.prefix, r.prefix) << "row " << r.row;
    EXPECT_EQ(row.root, r.root) << "row " << r.row;
    EXPECT_EQ(row.onset, r.onset) << "row " << r.row;
  }
}

TEST(AmdoTablesTest, FinalAndDoubleVowelRows) {
  const struct {
    int row;
    std::string_view final, vowel, rhyme;
  } finals[] = {
      {1, "g", "a", "EK"},  {2, "g", "i", "Euxh"}, {5, "g", "o", "oK"},  {8, "ng", "u", "ong"}, {14, "d", "e", "it"},
      {25, "b", "o", "ov"}, {42, "s", "i", "iX"},  {45, "s", "o", "oi"}, {46, "a", "a", "a"},   {50, "a", "o", "o"},
  };
  for (const auto& f : finals) {
    const FinalRow& row = FinalTable[f.row - 1];
    EXPECT_EQ(row.final, f.final) << "row " << f.row;
    EXPECT_EQ(row.vowel, f.vowel) << "row " << f.row;
    EXPECT_EQ(row.rhyme, f.rhyme) << "row " << f.row;
  }
  EXPECT_EQ(DoubleVowelTable[0].reading, "i");
  EXPECT_EQ(DoubleVowelTable[3].reading, "iX");
  EXPECT_EQ(DoubleVowelTable[10].reading, "iE");
  EXPECT_EQ(DoubleVowelTable[14].reading, "oo");
}

TEST(AmdoTest, AmdoVowel) {
  const struct {
    std::string_view in, out;
  } cases[] = {{"a", "a"}, {"i", "E"}, {"u", "E"}, {"e", "i"}, {"o", "o"}, {"A", "A"}};
  for (const auto& c : cases) EXPECT_EQ(AmdoVowel(c.in), c.out) << c.in;
}

// The shipped glyph file keeps the contrasts of the reference table: each
// cluster with ra below has its own onset, apart from its root alone.
class ShippedOnsetTest : public ProgramTest {};

TEST_F(ShippedOnsetTest, ClustersWithRaBelowKeepTheirSound) {
  const std::string lista = LocateDataFile("lista.ord");
  ASSERT_FALSE(lista.empty());
  OpenRecordFile(lista, 7, 34);
  const struct {
    std::string_view name, onset;
  } cases[] = {
      {"s", "S"}, {"sr", "s@"}, {"h", "h"},   {"hr", "s@"}, {"shr", "s@"}, {"sh", "x"},
      {"t", "t"}, {"tr", "t@"}, {"kr", "t@"}, {"dr", "t@"}, {"f", "f"},
  };
  for (const auto& c : cases) {
    const std::optional<StackLookup> found = LookUpStack(c.name);
    ASSERT_TRUE(found) << c.name;
    EXPECT_EQ(found->onset, c.onset) << c.name;
  }
}

class AmdoLookupTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    test::OpenGlyphFixture();
  }
  int RowsRead() const { return Program().Part<ScriptState>().lastRowsRead; }
};

TEST_F(AmdoLookupTest, LookUpStackStartsAndStopsWhereTold) {
  auto k = LookUpStack("k:", 79, 40);
  ASSERT_TRUE(k);
  EXPECT_EQ(k->number, 86);
  EXPECT_EQ(k->onset, "k:");  // from the glyph record
  EXPECT_EQ(RowsRead(), 8);

  EXPECT_FALSE(LookUpStack("zz", 1, 168));
  EXPECT_EQ(RowsRead(), 168);
  EXPECT_FALSE(LookUpStack("zz:", 79, 40));
  EXPECT_EQ(RowsRead(), 40);

  // The long search reaches row 118 but not the stacks after it.
  EXPECT_TRUE(LookUpStack("SH:", 79, 40));
  EXPECT_FALSE(LookUpStack("sk", 79, 40));
  EXPECT_FALSE(LookUpStack("SH:", 79, 39));
  // Default bounds follow the trailing ":".
  EXPECT_EQ(LookUpStack("snr")->number, 168);
  EXPECT_EQ(LookUpStack("A:")->number, 113);
  EXPECT_EQ(RowsRead(), 35);
  EXPECT_EQ(LookUpStack("shr")->number, 55);
  EXPECT_EQ(LookUpStack("TH")->number, 32);
  EXPECT_EQ(LookUpStack("th")->number, 10);
  EXPECT_FALSE(LookUpStack("Kh"));
  EXPECT_TRUE(LookUpStack("kh"));
}

TEST_F(AmdoLookupTest, BareVowelReadsNoRowAndNoGlyph) {
  CloseFile(7);  // a glyph read now would fail
  for (std::string_view v : {"a", "e", "i", "o", "u", "A", "E"}) {
    auto found = LookUpStack(v);
    ASSERT_TRUE(found) << v;
    EXPECT_EQ(found->onset, "") << v;
    EXPECT_EQ(RowsRead(), 0) << v;
  }
}

TEST_F(AmdoLookupTest, LookUpPrefixRule) {
  EXPECT_EQ(LookUpPrefixRule("b", "c"),
            "\x9C"
            "c");  // row 34, prefix marked
  EXPECT_EQ(RowsRead(), 34);
  EXPECT_EQ(LookUpPrefixRule("b", "sgr"), "@t@");
  EXPECT_EQ(LookUpPrefixRule("a", "dz"), "?dz");
  EXPECT_EQ(RowsRead(), 103);
  EXPECT_EQ(LookUpPrefixRule("d", "g"), "g");
  EXPECT_FALSE(LookUpPrefixRule("g", "ng"));
  EXPECT_EQ(RowsRead(), 103);
  EXPECT_FALSE(LookUpPrefixRule("B", "c"));
  EXPECT_FALSE(
      LookUpPrefixRule("\xF5"
                       "b",
                       "c"));  // the mark belongs to the table only
  EXPECT_FALSE(LookUpPrefixRule("a", "dz", 1, 102));
  EXPECT_EQ(LookUpPrefixRule("m", "kh", 70, 1),
            "\xAB"
            "kh");
  EXPECT_FALSE(LookUpPrefixRule("g", "c", 2, 102));
  // The combinations the table lacks are not found by it.
  EXPECT_FALSE(LookUpPrefixRule("b", "sd"));
  EXPECT_EQ(LookUpAddedPrefixRule("b", "sd"), "@d");
  EXPECT_EQ(LookUpAddedPrefixRule("b", "sts"), "=ts");
  EXPECT_FALSE(LookUpAddedPrefixRule("b", "st"));
}

TEST_F(AmdoLookupTest, LookUpFinalRule) {
  EXPECT_EQ(LookUpFinalRule("s", "i"), "iX");
  EXPECT_EQ(RowsRead(), 42);
  EXPECT_EQ(LookUpFinalRule("o", "o"), "o");  // a syllable ending in its vowel
  EXPECT_EQ(RowsRead(), 50);
  EXPECT_EQ(LookUpFinalRule("a", "e"), "i");
  EXPECT_EQ(LookUpFinalRule("E", "a"), "a");
  EXPECT_EQ(LookUpFinalRule("ng", "u"), "ong");
  EXPECT_FALSE(LookUpFinalRule("s", "I"));  // the vowel is compared exactly
  EXPECT_FALSE(LookUpFinalRule("S", "i"));
  EXPECT_FALSE(LookUpFinalRule("k", "a"));
  EXPECT_EQ(RowsRead(), 50);
  EXPECT_FALSE(LookUpFinalRule("a", "o", 1, 49));
}

TEST_F(AmdoLookupTest, ScanPastTheTableEndIsCode4) {
  std::vector<int> codes;
  SetErrorHandler([&](int code) {
    codes.push_back(code);
    return Recovery::GoOn;
  });
  EXPECT_FALSE(LookUpStack("zz", 79, 168));
  EXPECT_FALSE(LookUpPrefixRule("g", "ng", 50, 60));
  EXPECT_FALSE(LookUpFinalRule("k", "a", 40, 20));
  EXPECT_EQ(codes, (std::vector<int>{4, 4, 4}));
  // Within the table and the bound, no error.
  EXPECT_TRUE(LookUpStack("snr", 79, 90));
  EXPECT_EQ(codes.size(), 3u);
}

TEST_F(AmdoLookupTest, DoubleVowel) {
  EXPECT_EQ(LookUpDoubleVowel("a", "i"), "i");
  EXPECT_EQ(LookUpDoubleVowel("e", "u"), "iE");
  EXPECT_EQ(LookUpDoubleVowel("o", "o"), "oo");
  EXPECT_FALSE(LookUpDoubleVowel("a", "e"));
  EXPECT_FALSE(LookUpDoubleVowel("i", "a"));
}

TEST_F(AmdoLookupTest, DisplayPrefix) {
  TheGlobals().AchungMark = "v";
  std::string a = "a";
  EXPECT_EQ(DisplayPrefix(a, "+"), "v");
  TheGlobals().AchungMark = "";
  EXPECT_EQ(DisplayPrefix(a, "+"), "");
  TheGlobals().AchungMark = "'";
  EXPECT_EQ(DisplayPrefix(a, "++"), "a");
  std::string nyw = "*nyw";
  EXPECT_EQ(DisplayPrefix(nyw, "++"), "nyw");
  EXPECT_EQ(nyw, "nyw");  // the caller's copy loses its mark
  std::string marked =
      "\xF5"
      "b";
  EXPECT_EQ(DisplayPrefix(marked, "+"), "b");
  EXPECT_EQ(marked, "b");
  std::string achen = "A";
  EXPECT_EQ(DisplayPrefix(achen, "+"), "'");
}

}  // namespace
}  // namespace morv

namespace morv {
namespace {

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> out;
  std::string word;
  for (char c : text) {
    if (c == ' ') {
      if (!word.empty()) out.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) out.push_back(word);
  return out;
}

// Every row, written out once more from the tables of the Amdo reading
// ({156} and {171} as "V" and "M", the mark as "^"), so that any changed row
// shows: the drill, the charts and the chart slot file number these rows.
TEST(AmdoTablesTest, EveryRow) {
  const std::vector<std::string> prefixRows = Words(
      "g/c/#c g/ny/#ny g/t/#t g/d/#d g/n/#n g/ts/#ts g/zh/X g/z/z g/y/#y g/sh/x g/s/S "
      "d/k/#k d/g/g d/ng/&ng d/p/#w d/b/W d/m/#m d/ky/#c d/kr/#t@ d/gy/#j d/gr/#d@ d/py/#x "
      "d/pr/#t@ d/by/#x d/br/#d@ d/my/#ny "
      "b/k/k$ b/ky/Vc b/kr/Vt@ b/kl/#l b/g/Vg b/gy/Vc b/gr/Vd@ ^b/c/Vc b/t/Vt b/d/Vd b/ts/Vts "
      "b/zh/VX b/z/Vz b/zl/@d b/rl/@l b/sh/Vx b/s/VS b/sr/VS b/sl//l b/rk/=k b/rky/Vj b/sk/=k "
      "b/sky/=c b/skr/=t@ b/rg/@g b/rgy/@j b/sg/@g ^b/sgr/@t@ b/sgy/@c b/rng/@ng b/sng/@ng "
      "b/rj/@j b/rny/=ny b/sny/=ny b/rt/=t b/lt/=t b/st/=t b/rd/@d b/ld/@d b/rn/@n b/sn/@n "
      "b/rts/=ts b/rdz/@dz "
      "m/kh/Mkh m/khy/Mch m/khr/Mth@ m/g/Mg m/gy/Mc m/gr/Mt@ m/ng/Mng m/ch/Mch m/j/Mj m/ny/Mny "
      "m/th/Mth m/d/Md m/n/Mn m/tsh/Mtsh m/dz/Mdz "
      "a/kh/?kh a/khy/?ch a/khr/?th@ a/g/?g a/gy/?j a/gr/?d@ a/ch/?ch a/j/?j a/th/?th a/d/?d "
      "a/dr/?d@ a/ph/Mph a/phy/Mx a/phr/?th@ a/b/Mb a/by/Mx a/br/?d@ a/tsh/?tsh a/dz/?dz");
  ASSERT_EQ(prefixRows.size(), PrefixTable.size());
  for (size_t i = 0; i < prefixRows.size(); ++i) {
    std::string expected = prefixRows[i];
    std::string actual = std::string(PrefixTable[i].prefix) + "/" + std::string(PrefixTable[i].root) + "/" +
                         std::string(PrefixTable[i].onset);
    for (char& c : actual) {
      if (c == '\x9C') c = 'V';
      if (c == '\xAB') c = 'M';
      if (c == '\xF5') c = '^';
    }
    EXPECT_EQ(actual, expected) << "row " << i + 1;
  }

  const std::vector<std::string> rhymes = Words(
      "EK Euxh Euxh EK oK  ang ang ong ang ong  et Et Et it ot  an En En in on  "
      "ev Ev Ev iv ov  am Em Em im om  er Er Er ir or  el El El il ol  i iX iX i oi  a E E i o");
  ASSERT_EQ(rhymes.size(), FinalTable.size());
  for (size_t i = 0; i < rhymes.size(); ++i) EXPECT_EQ(FinalTable[i].rhyme, rhymes[i]) << "row " << i + 1;

  const std::vector<std::string> pairs =
      Words("ai/i au/E ao/ao ii/iX iu/u io/Eo ui/i uu/u uo/Eo ei/ii eu/iE eo/io oi/oi ou/oE oo/oo");
  ASSERT_EQ(pairs.size(), DoubleVowelTable.size());
  for (size_t i = 0; i < pairs.size(); ++i) {
    const auto& row = DoubleVowelTable[i];
    EXPECT_EQ(std::string(row.first) + std::string(row.second) + "/" + std::string(row.reading), pairs[i])
        << "row " << i + 1;
  }
}

}  // namespace
}  // namespace morv
