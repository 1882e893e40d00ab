// Drawing stacks and words from the font files: which stroke records a stack
// reads, the vowel-sign record it chooses, the raised pen after a superscribed
// ra, the syllable dots of a word, and that a word kept from an earlier draw
// draws what reading its records anew would.
//
// The stroke file of these tests marks each record it is asked for: record n
// sets one pixel straight below the pen, n - 150 rows down for the vowel
// signs and 10 + n rows up for the pieces 1 to 5, and leaves the pen where it
// was; record 9 moves the pen 14 right, as a letter does.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/Console.h"
#include "platform/Platform.h"
#include "script/Glyphs.h"
#include "support/ProgramTest.h"

namespace morv {
namespace {

using Point = std::pair<int, int>;

std::string Record50(std::string s) {
  s.resize(50, ' ');
  return s;
}

std::string StrokeFixture() {
  std::string file;
  for (int n = 1; n <= 165; ++n) {
    std::string r;
    if (n >= 1 && n <= 5)
      r = "BU" + std::to_string(10 + n) + " D0 BD" + std::to_string(10 + n);
    else if (n == 9)
      r = "BR14";
    else if (n >= 154)
      r = "BD" + std::to_string(n - 150) + " D0 BU" + std::to_string(n - 150);
    file += Record50(r);
  }
  return file;
}

std::string GlyphRecord34(std::string_view name, std::string_view root, std::string_view top, std::string_view bottom,
                          std::array<float, 4> strokes) {
  auto field = [](std::string_view t, size_t w) {
    std::string s(t);
    s.resize(w, ' ');
    return s;
  };
  std::string r = field(name, 5) + field(root, 5) + field(top, 2) + field(bottom, 2) + field("", 4);
  for (float f : strokes) r.append(reinterpret_cast<const char*>(&f), 4);  // little-endian host
  return r;
}

class GlyphDrawTest : public test::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    WriteFile("mainfont.ord", StrokeFixture());
    OpenRecordFile("mainfont.ord", 9, 50);
    SetGraphicsScreen();
    DrawCommands("BM100,100 C15");
  }

  static std::set<Point> Lit() {
    std::set<Point> out;
    const Console& con = TheConsole();
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x)
        if (con.Pixel(x, y)) out.insert({x, y});
    return out;
  }
  static Point Pen() { return {TheConsole().PenX(), TheConsole().PenY()}; }

  static GlyphRecord Glyph(std::string root, std::string top, std::string bottom, std::array<int, 4> strokes) {
    GlyphRecord g;
    g.name = root;
    g.rootLetter = std::move(root);
    g.topCode = std::move(top);
    g.bottomCode = std::move(bottom);
    g.strokes = strokes;
    return g;
  }
};

TEST(VowelRecord, ChoosesTheSignOfTheStacksClass) {
  struct Case {
    const char *root, *top, *bottom;
    char vowel;
    int record;
  } cases[] = {
      {"k", "n", "n", 'a', 0},    {"ts", "n", "n", 'i', 154}, {"t", "n", "n", 'i', 155},  {"tsh", "s", "n", 'e', 156},
      {"k", "n", "y", 'e', 157},  {"dz", "n", "n", 'o', 158}, {"d", "r", "n", 'o', 159},  {"k", "r", "y", 'u', 160},
      {"g", "n", "rw", 'u', 161}, {"k", "n", "y", 'u', 162},  {"k", "s", "n", 'u', 162},  {"ts", "n", "n", 'u', 165},
      {"t", "n", "n", 'u', 164},  {"SH", "n", "n", 'u', 164}, {"s", "n", "n", 'u', 165},  {"A", "n", "n", 'u', 165},
      {"k", "", "n", 'u', 162},   {"k", "", "y", 'u', 160},   {"g", "r", "rw", 'u', 160},
  };
  for (const Case& c : cases) {
    GlyphRecord g;
    g.rootLetter = c.root;
    g.topCode = c.top;
    g.bottomCode = c.bottom;
    EXPECT_EQ(VowelRecord(g, c.vowel), c.record) << c.root << " " << c.top << "/" << c.bottom << " " << c.vowel;
  }
}

TEST_F(GlyphDrawTest, DrawsThePiecesInOrderUpToTheFirstEmptyNumber) {
  DrawStack(Glyph("k", "n", "n", {1, 2, 3, 4}), 'a');
  EXPECT_EQ(Lit(), (std::set<Point>{{100, 89}, {100, 88}, {100, 87}, {100, 86}}));

  TheConsole().pixels.fill(0);
  DrawStack(Glyph("k", "n", "n", {2, 0, 3, 4}), 'a');
  EXPECT_EQ(Lit(), (std::set<Point>{{100, 88}}));

  TheConsole().pixels.fill(0);
  DrawStack(Glyph("k", "n", "n", {5, -1, 3, 0}), 'a');
  EXPECT_EQ(Lit(), (std::set<Point>{{100, 85}}));
}

TEST_F(GlyphDrawTest, AFirstStrokeOfZeroDrawsOnlyTheVowelSign) {
  DrawStack(Glyph("k", "n", "n", {0, 1, 2, 3}), 'i');
  EXPECT_EQ(Lit(), (std::set<Point>{{100, 105}}));
}

TEST_F(GlyphDrawTest, ASuperscribedRaRaisesThePenBeforeTheVowelExceptOverNy) {
  DrawStack(Glyph("k", "r", "n", {9, 0, 0, 0}), 'a');
  EXPECT_TRUE(Lit().empty());
  EXPECT_EQ(Pen(), (Point{114, 96}));

  DrawCommands("BM100,100");
  DrawStack(Glyph("k", "r", "n", {9, 0, 0, 0}), 'o');
  EXPECT_EQ(Lit(), (std::set<Point>{{114, 96 + 9}}));
  EXPECT_EQ(Pen(), (Point{114, 96}));

  TheConsole().pixels.fill(0);
  DrawCommands("BM100,100");
  DrawStack(Glyph("ny", "r", "n", {9, 0, 0, 0}), 'o');
  EXPECT_EQ(Lit(), (std::set<Point>{{114, 100 + 9}}));
  EXPECT_EQ(Pen(), (Point{114, 100}));
}

TEST_F(GlyphDrawTest, AWordDrawsEachStackWithItsVowelAndADotAfterEachSyllable) {
  std::string lista;
  for (int n = 1; n <= 168; ++n) lista += GlyphRecord34("x", n == 15 ? "b" : "d", "n", "n", {9, 0, 0, 0});
  WriteFile("lista.ord", lista);
  OpenRecordFile("lista.ord", 7, 34);

  DrawTibetanWord("bo+d'ska+d'");
  // b, o below it at 159 - 150 rows; d; dot; s-k; d; dot.
  EXPECT_EQ(Lit(), (std::set<Point>{{114, 109},
                                    {128, 100},
                                    {129, 100},
                                    {130, 100},
                                    {131, 100},
                                    {129, 101},
                                    {130, 101},
                                    {163, 100},
                                    {164, 100},
                                    {165, 100},
                                    {166, 100},
                                    {164, 101},
                                    {165, 101}}));
  EXPECT_EQ(Pen(), (Point{170, 100}));
}

// A word drawn before is kept as its pixels; every change to either font
// file, through any channel or by opening another file, must show at the next
// draw as it does when the records are read anew (while a fault is armed).
TEST_F(GlyphDrawTest, AKeptWordNeverOutlivesAChangeToTheFonts) {
  struct Case {
    const char* change;
    std::function<void()> make;
  } cases[] = {
      {"a glyph record written",
       [] {
         WriteRecord(7, 1, GlyphRecord34("k", "k", "n", "n", {2, 0, 0, 0}));
       }},
      {"a stroke record written", [] { WriteRecord(9, 1, Record50("BR3 D0 BL3")); }},
      {"the glyph file written through another channel",
       [] {
         OpenRecordFile("lista.ord", 20, 34);
         WriteRecord(20, 1, GlyphRecord34("k", "k", "n", "n", {3, 0, 0, 0}));
         CloseFile(20);
       }},
      {"another stroke file opened",
       [this] {
         CloseFile(9);
         WriteFile("other.ord", Record50("BL2 D0 BR2"));
         OpenRecordFile("other.ord", 9, 50);
       }},
      {"the stroke file replaced while closed",
       [this] {
         CloseFile(9);
         WriteFile("mainfont.ord", Record50("BD4 D0 BU4"));
         OpenRecordFile("mainfont.ord", 9, 50);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    ProgramTest::TearDown();
    SetUp();
    WriteFile("lista.ord", GlyphRecord34("k", "k", "n", "n", {1, 0, 0, 0}));
    OpenRecordFile("lista.ord", 7, 34);
    for (int draw = 0; draw < 3; ++draw) {
      TheConsole().pixels.fill(0);
      DrawCommands("BM100,100");
      DrawTibetanWord("k'");
    }
    const std::set<Point> before = Lit();
    ASSERT_EQ(before,
              (std::set<Point>{{100, 89}, {100, 100}, {101, 100}, {102, 100}, {103, 100}, {101, 101}, {102, 101}}));
    c.make();
    TheConsole().pixels.fill(0);
    DrawCommands("BM100,100");
    DrawTibetanWord("k'");
    const std::set<Point> kept = Lit();
    const Point pen = Pen();

    keys.InjectFault(57, FileOp::Delete, "nothing.ord");
    TheConsole().pixels.fill(0);
    DrawCommands("BM100,100");
    DrawTibetanWord("k'");
    EXPECT_EQ(kept, Lit());
    EXPECT_EQ(pen, Pen());
    EXPECT_NE(kept, before);
  }
}

// The kept pixels stand for the strings only where the strings would draw
// them all: a scale, an angle, a viewport or the screen's edge across the
// word, and the strings are run.
TEST_F(GlyphDrawTest, AKeptWordDrawsWhatItsStringsDraw) {
  GoOnAfterErrors();
  std::string lista;
  for (int n = 1; n <= 168; ++n) lista += GlyphRecord34("x", n == 15 ? "b" : "d", "n", "n", {1, 9, 2, 0});
  WriteFile("lista.ord", lista);
  OpenRecordFile("lista.ord", 7, 34);
  struct Case {
    const char* state;
    int x, y;
  } cases[] = {
      {"", 100, 100}, {"", 0, 12},    {"", 600, 100},   {"", 100, 349},     {"", 100, 11},
      {"", 100, 91},  {"", 100, 115}, {"S8", 100, 100}, {"TA30", 100, 100}, {"", 180, 100},
  };
  for (const Case& c : cases) {
    for (bool viewport : {false, true}) {
      SCOPED_TRACE(std::string(c.state) + " from " + std::to_string(c.x) + "," + std::to_string(c.y) +
                   (viewport ? " in a viewport" : ""));
      auto draw = [&] {
        SetTextScreen();
        SetGraphicsScreen();
        if (viewport) SetGraphicsViewport(90, 80, 200, 120, 0);
        DrawCommands("C15 BM" + std::to_string(c.x) + "," + std::to_string(c.y) + " " + c.state);
        const uint64_t generation = TheConsole().generation;
        DrawTibetanWord("bo+d'ska+d'");
        return std::pair{Lit(), TheConsole().generation != generation};
      };
      draw();
      const auto kept = draw();
      const Point pen = Pen();
      keys.InjectFault(57, FileOp::Delete, "nothing.ord");
      EXPECT_EQ(kept, draw());
      EXPECT_EQ(pen, Pen());
      DeleteFile("nothing.ord");  // takes the fault back
      EXPECT_EQ(errorCodes, (std::vector<int>{57}));
      errorCodes.clear();
    }
  }
}

// With a fault armed every read is made again, a kept word's too.
TEST_F(GlyphDrawTest, AFaultMeetsTheReadsOfAKeptWord) {
  GoOnAfterErrors();
  WriteFile("lista.ord", GlyphRecord34("k", "k", "n", "n", {1, 0, 0, 0}));
  OpenRecordFile("lista.ord", 7, 34);
  DrawTibetanWord("k");
  DrawTibetanWord("k");
  keys.InjectFault(57, FileOp::Read, "lista.ord");
  DrawTibetanWord("k");
  EXPECT_EQ(errorCodes, (std::vector<int>{57}));
}

// Each piece is read from the file as it is drawn: a failed read reaches the
// recovery and costs that piece alone (its zero bytes are no drawing string).
TEST_F(GlyphDrawTest, AFailedStrokeReadCostsThatPieceAlone) {
  GoOnAfterErrors();
  keys.InjectFault(57, FileOp::Read, "mainfont.ord");
  DrawStack(Glyph("k", "n", "n", {1, 2, 0, 0}), 'a');
  EXPECT_EQ(errorCodes, (std::vector<int>{57, 5}));
  EXPECT_EQ(Lit(), (std::set<Point>{{100, 88}}));
}

TEST_F(GlyphDrawTest, TshegAndShad) {
  DrawTsheg();
  EXPECT_EQ(Lit(), (std::set<Point>{{100, 100}, {101, 100}, {102, 100}, {103, 100}, {101, 101}, {102, 101}}));
  EXPECT_EQ(Pen(), (Point{107, 100}));

  TheConsole().pixels.fill(0);
  DrawShad();
  std::set<Point> shad{{107, 100}};
  for (int y = 100; y <= 117; ++y) shad.insert({108, y});
  EXPECT_EQ(Lit(), shad);
  EXPECT_EQ(Pen(), (Point{112, 100}));
}

}  // namespace
}  // namespace morv
