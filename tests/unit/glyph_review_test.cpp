// The shipped font as a reader sees it, measured against the print forms of
// the font it was traced from (data/font/reference.txt, made by
// tools/font/review.py; docs/FONT.md shows the sheets):
//
// - each letter of a confusable pair, alone and in its stacks, stands nearer
//   its own print form than its partner's (mean chamfer distance in screen
//   pixels, both ways), and so does each letter with u against the letter with
//   the wa below or the a-chung below, and each wa below against the ra below;
// - the u sign is joined (8-connected) to the stack it hangs from;
// - no stack with u touches a stack with i, e or o in the next row of the word
//   browser or the multiple-choice quiz (28 pixels lower), whatever the
//   horizontal offset of the two words;
// - the i, e and o of tsa, tsha and dza and their stacks stand clear of the
//   tsa mark at the top right of the letter.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/Console.h"
#include "platform/DataFiles.h"
#include "platform/Platform.h"
#include "script/Glyphs.h"
#include "support/ProgramTest.h"
#include "unit/script_glyph_fixture.h"

namespace morv {
namespace {

using Point = std::pair<int, int>;
using Pixels = std::set<Point>;
constexpr int kX = 100, kY = 100;
constexpr int kRowStep = 28;  // "BD28" between the browser's rows and the quiz's choices

// A reference bitmap: a stack number, or the key of a print form that is no
// stack of the table (such as na over ya, the look-alike of retroflex na over ya).
using RefKey = std::variant<int, std::string>;

struct Pair {
  int ours;
  RefKey partner;
};

// Each pair is read as "our drawing of the first against the print form of the
// second". The retroflex letters and their plain look-alikes; pa and ba, tsa,
// tsha and dza, ca and cha, ka and ga, and their stacks.
const Pair kPairs[] = {
    {11, 33},   {33, 11},   {9, 31},    {31, 9},    {12, 34},    {34, 12},     {27, 35},     {35, 27},   {10, 32},
    {32, 10},   {31, 11},   {35, 8},    {8, 35},    {13, 15},    {15, 13},     {17, 18},     {18, 17},   {17, 19},
    {19, 17},   {5, 17},    {17, 5},    {6, 18},    {18, 6},     {7, 19},      {19, 7},      {3, 1},     {1, 3},
    {4, 11},    {11, 4},    {80, 69},   {69, 80},   {83, "n.y"}, {84, "sh.y"}, {82, "th.y"}, {152, 124}, {124, 152},
    {81, 48},   {48, 81},   {114, 94},  {94, 114},  {115, 95},   {95, 115},    {116, 96},    {96, 116},  {117, 97},
    {97, 117},  {118, 110}, {110, 118}, {39, 41},   {41, 39},    {51, 53},     {53, 51},     {148, 149}, {149, 148},
    {138, 139}, {139, 138}, {159, 160}, {160, 159}, {164, 165},  {165, 164},   {98, 100},    {100, 98},  {72, 71},
    {71, 72},   {102, 103}, {103, 102}, {36, 38},   {38, 36},    {43, 45},     {45, 43},     {141, 142}, {142, 141},
    {119, 120}, {120, 119}, {131, 132}, {132, 131}, {162, 163},  {163, 162},   {157, 158},   {158, 157}, {153, 154},
    {154, 153}, {86, 88},   {88, 86},   {58, 59},   {59, 58},    {64, 66},     {66, 64},
};

std::string Describe(const RefKey& k) {
  return std::holds_alternative<int>(k) ? std::to_string(std::get<int>(k)) : std::get<std::string>(k);
}

// key, vowel, then rows of four hex digits, as tools/font/review.py writes them.
std::map<std::pair<std::string, char>, Pixels> ReadReference() {
  std::map<std::pair<std::string, char>, Pixels> out;
  std::ifstream in(std::string(MORVANTE_SOURCE_DIR) + "/data/font/reference.txt");
  int top = 0, left = 0, rows = 0;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    if (line[0] == '#') {
      // "... then 48 rows from row -12, ..." and "... for columns -2 to 13 ..."
      if (size_t p = line.find(" rows from row "); p != std::string::npos) {
        rows = std::stoi(line.substr(line.rfind(' ', p - 1) + 1));
        top = std::stoi(line.substr(p + 15));
      }
      if (size_t p = line.find("for columns "); p != std::string::npos) left = std::stoi(line.substr(p + 12));
      continue;
    }
    std::istringstream fields(line);
    std::string key, vowel, hex;
    fields >> key >> vowel >> hex;
    Pixels px;
    for (int r = 0; r < rows && 4 * r + 4 <= static_cast<int>(hex.size()); ++r) {
      const int bits = std::stoi(hex.substr(4 * r, 4), nullptr, 16);
      for (int k = 0; k < 16; ++k)
        if (bits >> (15 - k) & 1) px.insert({left + k, top + r});
    }
    out[{key, vowel[0]}] = px;
  }
  return out;
}

double MeanDistance(const Pixels& from, const Pixels& to) {
  double sum = 0;
  for (auto [x, y] : from) {
    double best = 1e9;
    for (auto [u, v] : to) best = std::min(best, std::hypot(double(x - u), double(y - v)));
    sum += best;
  }
  return sum / from.size();
}

double Chamfer(const Pixels& a, const Pixels& b) { return (MeanDistance(a, b) + MeanDistance(b, a)) / 2; }

bool Touch(Point a, Point b) { return std::abs(a.first - b.first) <= 1 && std::abs(a.second - b.second) <= 1; }

class GlyphReviewTest : public test::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_FALSE(LocateDataFile("lista.ord").empty());
    ASSERT_FALSE(LocateDataFile("mainfont.ord").empty());
    test::OpenShippedFonts();
    SetGraphicsScreen();
    reference = ReadReference();
    ASSERT_EQ(reference.size(), 168u * 5 + 3) << "data/font/reference.txt";
  }

  // The stack drawn with the pen at (kX, kY), in coordinates relative to the pen.
  static Pixels Draw(int n, char vowel) {
    TheConsole().pixels.fill(0);
    DrawCommands("BM100,100");
    DrawStack(ReadGlyph(n), vowel);
    Pixels out;
    for (int y = kY - 16; y < kY + 40; ++y)
      for (int x = kX - 4; x < kX + 20; ++x)
        if (TheConsole().Pixel(x, y)) out.insert({x - kX, y - kY});
    return out;
  }

  const Pixels& Reference(const RefKey& key) {
    const auto it = reference.find({Describe(key), 'a'});
    EXPECT_NE(it, reference.end()) << Describe(key);
    static const Pixels none;
    return it == reference.end() ? none : it->second;
  }

  std::map<std::pair<std::string, char>, Pixels> reference;
};

TEST_F(GlyphReviewTest, EachConfusableLetterStandsNearerItsOwnPrintFormThanItsPartners) {
  int nearerPartner = 0;
  for (const Pair& p : kPairs) {
    const Pixels ours = Draw(p.ours, 'a');
    const double own = Chamfer(ours, Reference(p.ours)), other = Chamfer(ours, Reference(p.partner));
    if (own >= other) {
      ++nearerPartner;
      ADD_FAILURE() << "stack " << p.ours << " is " << other << " from the print form of " << Describe(p.partner)
                    << " and " << own << " from its own";
    }
  }
  EXPECT_EQ(nearerPartner, 0) << "confusable letters nearer their partner";
}

// The marks below a letter are told apart by shape alone: the drill asks ka
// with u in one group and ka with the wa below in another. Both ways, for every
// letter that has such a stack.
TEST_F(GlyphReviewTest, EachMarkBelowALetterStandsNearerItsOwnPrintFormThanTheOtherMarks) {
  struct Drawn {
    int stack;
    char vowel;
  };
  std::map<std::string, int> single;                         // root letter -> its stack alone
  std::map<std::pair<std::string, std::string>, int> below;  // (root, bottom code) -> stack
  for (int n = 1; n <= 168; ++n) {
    const GlyphRecord g = ReadGlyph(n);
    if (n <= 35) single[g.rootLetter] = n;
    if (g.topCode == "n" && (g.bottomCode == "w" || g.bottomCode == "a" || g.bottomCode == "r"))
      below[{g.rootLetter, g.bottomCode}] = n;
  }
  std::vector<std::pair<Drawn, Drawn>> pairs;
  for (const auto& [key, n] : below) {
    const auto& [root, mark] = key;
    if (!single.count(root)) continue;
    if (mark != "r") {
      pairs.push_back({{single[root], 'u'}, {n, 'a'}});
      pairs.push_back({{n, 'a'}, {single[root], 'u'}});
    }
    if (mark == "w" && below.count({root, "r"})) {
      pairs.push_back({{n, 'a'}, {below[{root, "r"}], 'a'}});
      pairs.push_back({{below[{root, "r"}], 'a'}, {n, 'a'}});
    }
  }
  ASSERT_FALSE(pairs.empty());
  int nearerPartner = 0;
  for (const auto& [ours, partner] : pairs) {
    const Pixels drawn = Draw(ours.stack, ours.vowel);
    const auto own = reference.find({std::to_string(ours.stack), ours.vowel});
    const auto other = reference.find({std::to_string(partner.stack), partner.vowel});
    ASSERT_NE(own, reference.end());
    ASSERT_NE(other, reference.end());
    const double toOwn = Chamfer(drawn, own->second), toOther = Chamfer(drawn, other->second);
    if (toOwn >= toOther) {
      ++nearerPartner;
      ADD_FAILURE() << "stack " << ours.stack << " with " << ours.vowel << " is " << toOther
                    << " from the print form of stack " << partner.stack << " with " << partner.vowel << " and "
                    << toOwn << " from its own";
    }
  }
  EXPECT_EQ(nearerPartner, 0) << "marks below a letter nearer another mark";
}

TEST_F(GlyphReviewTest, TheUSignIsJoinedToItsStack) {
  int loose = 0;
  for (int n = 1; n <= 168; ++n) {
    const Pixels plain = Draw(n, 'a');
    Pixels sign;
    for (Point p : Draw(n, 'u'))
      if (!plain.count(p)) sign.insert(p);
    Pixels reached, todo;
    for (Point s : sign)
      for (Point q : plain)
        if (Touch(s, q)) todo.insert(s);
    while (!todo.empty()) {
      const Point s = *todo.begin();
      todo.erase(todo.begin());
      if (!reached.insert(s).second) continue;
      for (Point q : sign)
        if (Touch(s, q) && !reached.count(q)) todo.insert(q);
    }
    if (reached != sign) {
      ++loose;
      ADD_FAILURE() << "the u of stack " << n << " has " << sign.size() - reached.size()
                    << " pixels apart from the stack";
    }
  }
  EXPECT_EQ(loose, 0) << "loose u signs";
}

TEST_F(GlyphReviewTest, AStackWithUNeverTouchesAVowelSignInTheNextRow) {
  // The deepest pixel of each column of every stack with u, and the highest of
  // every stack with i, e or o.
  std::vector<std::map<int, int>> bottoms, tops;
  for (int n = 1; n <= 168; ++n) {
    std::map<int, int> bottom;
    for (auto [x, y] : Draw(n, 'u')) bottom[x] = bottom.count(x) ? std::max(bottom[x], y) : y;
    bottoms.push_back(bottom);
    for (char v : std::string("ieo")) {
      std::map<int, int> top;
      for (auto [x, y] : Draw(n, v)) top[x] = top.count(x) ? std::min(top[x], y) : y;
      tops.push_back(top);
    }
  }
  int touching = 0;
  for (size_t upper = 0; upper < bottoms.size(); ++upper) {
    bool touches = false;
    for (size_t lower = 0; lower < tops.size() && !touches; ++lower)
      for (int dx = -16; dx <= 16 && !touches; ++dx)
        for (auto [x, y] : tops[lower])
          for (int e = -1; e <= 1; ++e)
            if (auto it = bottoms[upper].find(x + dx + e); it != bottoms[upper].end() && it->second >= y + kRowStep - 1)
              touches = true;
    if (touches) {
      ++touching;
      ADD_FAILURE() << "stack " << upper + 1 << " with u touches a vowel sign of the next row";
    }
  }
  EXPECT_EQ(touching, 0) << "stacks with u that touch the next row";
}

TEST_F(GlyphReviewTest, TheSignsAboveATsaLetterStandClearOfItsMark) {
  int touching = 0;
  for (int n = 1; n <= 168; ++n) {
    const GlyphRecord g = ReadGlyph(n);
    if (g.rootLetter != "ts" && g.rootLetter != "tsh" && g.rootLetter != "dz") continue;
    const Pixels plain = Draw(n, 'a');
    for (char v : std::string("ieo")) {
      bool touches = false;
      for (Point p : Draw(n, v))
        if (!plain.count(p))
          for (Point q : plain) touches = touches || Touch(p, q);
      if (touches) {
        ++touching;
        ADD_FAILURE() << "the " << v << " of stack " << n << " touches the letter";
      }
    }
  }
  EXPECT_EQ(touching, 0) << "vowel signs on the tsa mark";
}

}  // namespace
}  // namespace morv
