// The drawing-command language: syntax, moves with scale and turn, prefixes,
// errors, clipping and flood fill, checked on the console's pixel memory.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/Console.h"
#include "platform/DrawProgram.h"
#include "platform/Platform.h"
#include "platform/Recovery.h"

namespace morv {
namespace {

struct Px {
  int x, y, c;
  bool operator==(const Px&) const = default;
};

void PrintTo(const Px& p, std::ostream* os) { *os << "(" << p.x << "," << p.y << " c" << p.c << ")"; }

class DrawTest : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  void TearDown() override { SetErrorHandler({}); }

  // A freshly switched graphics screen: pen (320, 175), colour 15, no scale,
  // angle or viewport. Drawing errors are collected instead of unwinding.
  void Fresh() {
    TheConsole() = Console{};
    SetTextScreen();
    SetGraphicsScreen();
    errors.clear();
    SetErrorHandler([this](int code) {
      errors.push_back(code);
      return Recovery::GoOn;
    });
  }

  static std::vector<Px> Pixels() {
    std::vector<Px> out;
    const Console& con = TheConsole();
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x)
        if (con.Pixel(x, y)) out.push_back({x, y, con.Pixel(x, y)});
    return out;
  }

  static int CountColour(int colour) {
    int n = 0;
    for (uint8_t p : TheConsole().pixels) n += p == colour;
    return n;
  }

  static std::pair<int, int> Pen() { return {TheConsole().PenX(), TheConsole().PenY()}; }

  std::vector<int> errors;
};

TEST_F(DrawTest, PenPositionAfterMoves) {
  struct Case {
    const char* draw;
    int x, y;
  };
  const Case cases[] = {
      // syntax: blanks and tabs anywhere, either case, repeated signs, default count
      {"BM90, 100", 90, 100},
      {"BR1 2", 332, 175},
      {"BR\t1\t2", 332, 175},
      {"bm10,10 br2", 12, 10},
      {"BM10,10 BM--+5,-+-3", 15, 13},
      {"BM10,10 BM+5,-3", 15, 7},
      {"BR", 321, 175},
      {"BU;BR", 321, 174},
      {"BE2 BF3 BG1 BH4", 320, 173},
      {"BD3 BL2", 318, 178},
      {"BR-3", 317, 175},
      {"BR12345", 12665, 175},
      {"BR 1234 5 ", 12665, 175},
      // scale: truncated toward zero, products in 16 bits, absolute M unscaled
      {"S1 BR3", 320, 175},
      {"S1 BL5", 319, 175},
      {"S8 BU2", 320, 171},
      {"S4 BR7", 327, 175},
      {"S6 BR-3", 316, 175},
      {"S255 BR200", 320 - 3634, 175},
      {"S8 BM+2,-1", 324, 173},
      {"S8 TA45 BM10,40", 10, 40},
      // turns: counter-clockwise, with the pixel aspect and 1/256 fractions
      {"A1 BR", 320, 174},
      {"A2 BR", 319, 175},
      {"A3 BR", 320, 176},
      {"TA-90 BR", 320, 176},
      {"TA90 BU", 319, 175},
      {"A0 BR3", 323, 175},
      {"TA360 BR3", 323, 175},
      {"TA-360 BR3", 323, 175},
      {"S8 A1 BM+2,0", 320, 172},
      {"A1 BU BU BU", 316, 175},
      {"A1 BU BM10,20 BU", 9, 20},
      {"TA45 BM10,20 BR10", 17, 15},
      // prefixes
      {"A1 NR BR", 320, 174},
      {"NBR5", 320, 175},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    Fresh();
    DrawCommands(c.draw);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(Pen(), std::make_pair(c.x, c.y));
  }
}

TEST_F(DrawTest, PixelsDrawn) {
  struct Case {
    const char* draw;
    std::vector<Px> pixels;
  };
  const Case cases[] = {
      {"R", {{320, 175, 15}, {321, 175, 15}}},
      {"BM100,50 NR3 F1 R1 E1 BR4",
       {{100, 50, 15}, {101, 50, 15}, {102, 50, 15}, {103, 50, 15}, {101, 51, 15}, {102, 51, 15}}},
      {"BM10,20 U;R", {{10, 19, 15}, {11, 19, 15}, {10, 20, 15}}},
      {"C20 BM5,5 R", {{5, 5, 15}, {6, 5, 15}}},
      {"C3 BM5,5 D2", {{5, 5, 3}, {5, 6, 3}, {5, 7, 3}}},
      {"BM5,5 BNR3", {}},
      {"BM5,5 M7,5", {{5, 5, 15}, {6, 5, 15}, {7, 5, 15}}},
      // Bresenham from the old point to the new one; a half step goes to the start
      {"BM0,0 M4,2", {{0, 0, 15}, {1, 0, 15}, {2, 1, 15}, {3, 1, 15}, {4, 2, 15}}},
      {"BM4,2 M0,0", {{0, 0, 15}, {1, 1, 15}, {2, 1, 15}, {3, 2, 15}, {4, 2, 15}}},
      {"BM0,0 M1,3", {{0, 0, 15}, {0, 1, 15}, {1, 2, 15}, {1, 3, 15}}},
      // clipped at the screen's edges
      {"BM0,10 BL5 R9", {{0, 10, 15}, {1, 10, 15}, {2, 10, 15}, {3, 10, 15}, {4, 10, 15}}},
      {"BM638,349 F5", {{638, 349, 15}}},
      {"BM3,0 BU3 G5", {{0, 0, 15}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    Fresh();
    DrawCommands(c.draw);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(Pixels(), c.pixels);
  }
}

TEST_F(DrawTest, StateSetByCommands) {
  struct Case {
    const char* draw;
    int scale, angle, colour;
  };
  const Case cases[] = {
      {"TA-90", 0, 270, 15}, {"TA-360", 0, 0, 15}, {"A3", 0, 270, 15},
      {"S255", 255, -1, 15}, {"C20", 0, -1, 15},   {"C0 S1 A2 TA7", 1, 7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    Fresh();
    DrawCommands(c.draw);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(TheConsole().scale, c.scale);
    EXPECT_EQ(TheConsole().angle, c.angle);
    EXPECT_EQ(TheConsole().drawColour, c.colour);
  }
}

TEST_F(DrawTest, ErrorsStopWithCodeFiveAndChangeNothing) {
  const char* bad[] = {
      "S0",  "S256",     "S",        "A4",       "A-1",     "TA361", "TA-361", "T90",
      "TB",  "BR12345;", "BR12345R", "BR123456", "BM10;20", "BM10",  "BM10,",  "M,5",
      "C",   "C-1",      "X",        "Q",        ",",       ";",     "B;",     "R-",
      "R+;", "R,",       "P1",       "P1;2",     "5",       "-",     "\x80",   "U1666666666666666666666666",
  };
  for (const char* draw : bad) {
    SCOPED_TRACE(draw);
    Fresh();
    DrawCommands(draw);
    EXPECT_EQ(errors, std::vector<int>{5});
    EXPECT_EQ(Pen(), std::make_pair(320, 175));
    EXPECT_TRUE(Pixels().empty());
    EXPECT_FALSE(DrawStringValid(draw)) << "the start-up's check of the font reads it as sound";
  }
}

// The start-up's check of the font says a string is sound exactly when
// drawing it raises no error.
TEST_F(DrawTest, CheckedStringsAreThoseThatDraw) {
  for (const char* draw : {"", " ", "C3 R5 X R5", "BM10,20 R5", "S8 TA30 NU4 R2", "P1,2", "BR5 F3 G2;", "R5 Q"}) {
    SCOPED_TRACE(draw);
    Fresh();
    DrawCommands(draw);
    EXPECT_EQ(DrawStringValid(draw), errors.empty());
  }
}

TEST_F(DrawTest, ErrorKeepsWhatWasDrawnBeforeIt) {
  DrawCommands("C3 R5 X R5");
  EXPECT_EQ(errors, std::vector<int>{5});
  EXPECT_EQ(Pen(), std::make_pair(325, 175));
  EXPECT_EQ(CountColour(3), 6);
  EXPECT_EQ(TheConsole().drawColour, 3);
}

TEST_F(DrawTest, StatePersistsBetweenStringsButPrefixesDoNot) {
  DrawCommands("C3 S8");
  DrawCommands("BM5,5 B");
  DrawCommands("R");  // the B of the string before is gone; scale 8 doubles
  EXPECT_EQ(Pixels(), (std::vector<Px>{{5, 5, 3}, {6, 5, 3}, {7, 5, 3}}));
  DrawCommands("N");
  DrawCommands("BR");
  EXPECT_EQ(Pen(), std::make_pair(9, 5));
  EXPECT_TRUE(errors.empty());
}

TEST_F(DrawTest, OnlyTheGraphicsScreenDraws) {
  SetTextScreen();
  DrawCommands("R");
  EXPECT_EQ(errors, std::vector<int>{5});
}

TEST_F(DrawTest, ChangedPixelsAreAnnounced) {
  uint64_t before = TheConsole().generation;
  DrawCommands("BM5,5 C3");
  EXPECT_EQ(TheConsole().generation, before);
  DrawCommands("R");
  EXPECT_GT(TheConsole().generation, before);
}

TEST_F(DrawTest, LinesFromFarOffTheScreenAreClipped) {
  DrawCommands("BM0,3 BL9999 BL9999 BL9999");
  DrawCommands("R40000");
  EXPECT_EQ(CountColour(15), kScreenWidth);
  // The pen may run far away and still come back with a line.
  for (int i = 0; i < 200; ++i) DrawCommands("BR99999");
  DrawCommands("M639,349");
  EXPECT_EQ(CountColour(15), kScreenWidth + 1);
  EXPECT_EQ(TheConsole().Pixel(639, 349), 15);
  EXPECT_TRUE(errors.empty());
}

TEST_F(DrawTest, ViewportClipsLines) {
  SetGraphicsViewport(100, 100, 109, 109, 2);
  DrawCommands("C4 BM95,105 R20 BM104,95 D20");
  EXPECT_EQ(CountColour(4), 19);
  for (const Px& p : Pixels())
    if (p.c == 4) {
      EXPECT_TRUE(p.x >= 100 && p.x <= 109 && p.y >= 100 && p.y <= 109) << p.x << "," << p.y;
    }
  EXPECT_EQ(TheConsole().Pixel(99, 105), 2);
  EXPECT_EQ(TheConsole().Pixel(104, 110), 2);
}

TEST_F(DrawTest, FloodFill) {
  const char* box = "C2 BM10,10 R10 D10 L10 U10 ";
  struct Case {
    std::string draw;
    int filled;  // pixels of colour 4 afterwards
    int colour;  // the drawing colour afterwards
  };
  const Case cases[] = {
      {std::string(box) + "BM15,15 P4,2", 81, 4},
      // fill colour already inside the region: it must still end
      {std::string(box) + "C4 BM12,12 R3 BM15,15 P4,2", 81, 4},
      {std::string(box) + "BM15,15 P20,2", 0, 15},  // 20 counts as 15
      {std::string(box) + "BM10,15 P4,2", 0, 4},    // pen on the border colour
      {"C3 BM0,5 BL1 P4,2", 0, 3},                  // pen off the screen
      {"P4,15", kScreenWidth * kScreenHeight, 4},   // an empty screen fills whole
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    Fresh();
    DrawCommands(c.draw);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(CountColour(4), c.filled);
    EXPECT_EQ(TheConsole().drawColour, c.colour);
  }
}

TEST_F(DrawTest, FloodFillStaysInTheViewport) {
  SetGraphicsViewport(100, 100, 109, 109, 2);
  DrawCommands("P4,7");  // the border colour given does not bound it; the viewport does
  EXPECT_EQ(CountColour(4), 100);
  DrawCommands("BM50,50 P5,2");
  EXPECT_EQ(CountColour(5), 0);
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace morv
