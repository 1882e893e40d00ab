// The shipped font against the rules its callers rely on (docs/FONT.md): every
// stack with every vowel, drawn by the program's own DrawStack.
//
// - The glyph records name the stacks of the stack table, in its order.
// - A stack has one to four pieces; every stroke record is a string of pen
//   moves only (U D L R E F G H, relative M, B, N), because colour, scale and
//   angle would persist into the caller's drawing.
// - The pieces leave the pen 14 right of the start (15 for y and a-chen), on
//   the head line, or 4 below it after a superscribed ra other than over ny;
//   each vowel sign brings the pen back to where it found it.
// - Everything lies in the columns the letter composer erases (the first 11,
//   12 for the wider letters) and the rows from 8 above the head line to 27
//   below it; a stack alone stays within 20 rows so that it never meets the
//   vowel signs of the next browser row; i, e and o stand above the head line,
//   u below it.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>

#include "platform/Console.h"
#include "platform/DataFiles.h"
#include "platform/Platform.h"
#include "script/Glyphs.h"
#include "script/StackTable.h"
#include "support/ProgramTest.h"
#include "unit/script_glyph_fixture.h"

namespace morv {
namespace {

using Point = std::pair<int, int>;
constexpr int kX = 100, kY = 100;

// Pen moves only; M only with a sign (a relative move).
std::string ForeignCommand(const std::string& record) {
  for (size_t i = 0; i < record.size(); ++i) {
    const char c = record[i];
    if (std::string_view("UDLREFGHBNudlrefghbn0123456789+-, ").find(c) != std::string_view::npos) continue;
    if (c == 'M' || c == 'm') {
      size_t j = i + 1;
      while (j < record.size() && record[j] == ' ') ++j;
      if (j < record.size() && (record[j] == '+' || record[j] == '-')) continue;
    }
    return std::string(1, c) + " in \"" + record + "\"";
  }
  return "";
}

class GlyphRulesTest : public test::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_FALSE(LocateDataFile("lista.ord").empty());
    ASSERT_FALSE(LocateDataFile("mainfont.ord").empty());
    test::OpenShippedFonts();
    SetGraphicsScreen();
  }

  // Draws with the pen at (kX, kY) on a clear screen and returns the lit pixels.
  static std::set<Point> Draw(const std::function<void()>& body) {
    TheConsole().pixels.fill(0);
    DrawCommands("BM100,100");
    body();
    std::set<Point> out;
    const Console& con = TheConsole();
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x)
        if (con.Pixel(x, y)) out.insert({x, y});
    return out;
  }
  static Point Pen() { return {TheConsole().PenX(), TheConsole().PenY()}; }
};

TEST_F(GlyphRulesTest, EveryStackWithEveryVowelKeepsToTheRules) {
  std::set<int> checkedRecords;
  for (int n = 1; n <= 168; ++n) {
    const GlyphRecord g = ReadGlyph(n);
    const std::string name(WithoutMark(g.name));
    SCOPED_TRACE("stack " + std::to_string(n) + " " + name);
    ASSERT_EQ(g.name, StackTable[n - 1].name);

    int pieces = 0;
    while (pieces < 4 && g.strokes[pieces] > 0) ++pieces;
    EXPECT_GE(pieces, 1);
    for (int k = pieces; k < 4; ++k) EXPECT_LE(g.strokes[k], 0) << "a piece after the end of the list";
    for (int v = 154; v <= 165; ++v)
      if (v != 163) checkedRecords.insert(v);
    for (int k = 0; k < pieces; ++k) checkedRecords.insert(g.strokes[k]);

    const bool wide = name == "y" || name == "A" || name == "y:" || name == "A:";
    const int advance = wide ? 15 : 14, lastColumn = kX + advance - 4;
    const bool raised = g.topCode == "r" && g.rootLetter != "ny";

    Draw([&] {
      for (int k = 0; k < pieces; ++k) DrawCommands(ReadRecord(9, g.strokes[k]));
    });
    EXPECT_EQ(Pen(), (Point{kX + advance, kY + (raised ? 4 : 0)})) << "where the pieces leave the pen";

    const std::set<Point> plain = Draw([&] { DrawStack(g, 'a'); });
    EXPECT_EQ(Pen(), (Point{kX + advance, kY}));
    for (auto [x, y] : plain) {
      EXPECT_TRUE(x >= kX && x <= lastColumn && y >= kY - 8 && y <= kY + 20)
          << "the stack draws at (" << x - kX << "," << y - kY << ")";
    }
    for (char v : std::string("ieou")) {
      const std::set<Point> with = Draw([&] { DrawStack(g, v); });
      EXPECT_EQ(Pen(), (Point{kX + advance, kY})) << "after the vowel " << v;
      EXPECT_EQ(TheConsole().drawColour, 15);
      int signPixels = 0;
      for (auto [x, y] : with) {
        if (plain.count({x, y})) continue;
        ++signPixels;
        const bool above = v != 'u';
        EXPECT_TRUE(x >= kX && x <= lastColumn && (above ? y >= kY - 8 && y <= kY : y > kY && y <= kY + 27))
            << "the vowel " << v << " draws at (" << x - kX << "," << y - kY << ")";
      }
      EXPECT_GT(signPixels, 2) << "the vowel " << v << " is hardly visible";
    }
  }
  for (int r : checkedRecords) {
    std::string record = ReadRecord(9, r);
    EXPECT_EQ(ForeignCommand(record), "") << "record " << r;
  }
}

}  // namespace
}  // namespace morv
