// Drawing strings parsed once and run again: a string's parse is kept by its
// bytes and run in whatever state the next use finds, and a string of moves
// drawn from its precomputed pixels must match the same string run move by
// move (as it is whenever a scale is set, S4 being natural size).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Console.h"
#include "platform/DataFiles.h"
#include "platform/LineLayer.h"
#include "platform/Platform.h"
#include "platform/Recovery.h"

namespace morv {
namespace {

class DrawCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetErrorHandler([this](int code) {
      errors.push_back(code);
      return Recovery::GoOn;
    });
  }
  void TearDown() override { SetErrorHandler({}); }

  // A fresh graphics screen, then `setup` (the state and the pen), then `s`.
  static Console DrawnFrom(const std::string& setup, const std::string& s) {
    TheConsole() = Console{};
    SetGraphicsScreen();
    DrawCommands(setup);
    DrawCommands(s);
    return TheConsole();
  }

  static int Lit(const Console& con) {
    int n = 0;
    for (uint8_t p : con.pixels) n += p != 0;
    return n;
  }

  std::vector<int> errors;
};

std::vector<std::string> ShippedStrokeRecords() {
  std::ifstream in(LocateDataFile("mainfont.ord"), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> records;
  for (size_t at = 0; at + 50 <= bytes.size(); at += 50) records.push_back(bytes.substr(at, 50));
  return records;
}

TEST_F(DrawCacheTest, MovesDrawAsTheyDoMoveByMove) {
  std::vector<std::string> strings = ShippedStrokeRecords();
  ASSERT_GT(strings.size(), 150u);
  strings.insert(strings.end(), {"NR3 F1 R1 E1 BR4", "R1 ND17 BR4", "BD28", "BNR5 D2 NBL3 G2", "M+3,-2 R2 M-7,+1",
                                 "R9 BL18 R9", "BR700 BL700 R2", "U;R",
                                 // Moves after a blank move to a place, with the place inside, at the edge
                                 // and off the screen, and moves to a place that do not qualify.
                                 "BM30,42 BD28 BD28", "BM30,42", "BM636,100 R5 D2", "BM639,349 L3", "BM-3,5 R9",
                                 "BM320,175 R5 BM10,10 R5", "NBM10,10 R3", "M10,10 R3"});
  // Pens well inside, at the edges (part of the string clipped) and off the
  // screen, and a viewport that cuts through the strokes.
  const std::string pens[] = {"BM320,175", "BM2,3", "BM633,345", "BM-4,100", "BM300,-9", "BM639,349"};
  for (const std::string& s : strings)
    for (const std::string& pen : pens)
      for (const std::string viewport : {"", "viewport"}) {
        auto draw = [&](const std::string& state) {
          TheConsole() = Console{};
          SetGraphicsScreen();
          if (!viewport.empty()) SetGraphicsViewport(318, 170, 326, 180, 0);
          DrawCommands(state + pen);
          DrawCommands(s);
          return TheConsole();
        };
        const Console quick = draw(""), scaled = draw("S4"), turned = draw("TA0");
        ASSERT_TRUE(quick.pixels == scaled.pixels) << "[" << s << "] from " << pen << " " << viewport;
        ASSERT_TRUE(quick.pixels == turned.pixels) << "[" << s << "] from " << pen << " " << viewport;
        ASSERT_EQ(quick.penX256, scaled.penX256) << "[" << s << "] from " << pen;
        ASSERT_EQ(quick.penY256, scaled.penY256) << "[" << s << "] from " << pen;
        ASSERT_EQ(quick.generation, scaled.generation) << "[" << s << "] from " << pen;
      }
  EXPECT_TRUE(errors.empty());
}

// A level line is painted as one run of its row; a console that keeps its
// lines walks every line pixel by pixel, which is the measure. Both ways,
// left and right, from pens inside, at the edges and off the screen, over
// pixels of the line's colour and of another, with and without a viewport.
TEST_F(DrawCacheTest, LevelLinesDrawAsTheLineWalkDoes) {
  const std::string pens[] = {"BM320,175", "BM0,0", "BM639,349", "BM-30,100", "BM700,20", "BM100,-1", "BM5,350"};
  const std::string lines[] = {"R0",    "R1",     "L1",     "R640",  "L640",   "R5000",
                               "L5000", "R9 L18", "C0 R20", "S8 R3", "TA90 R4"};
  for (const std::string& pen : pens)
    for (const std::string& line : lines)
      for (const bool viewport : {false, true}) {
        auto draw = [&](LineLayer* layer) {
          TheConsole() = Console{};
          SetGraphicsScreen();
          DrawCommands("C9 BM0,100 R639 BM0,0 R639");
          if (viewport) SetGraphicsViewport(10, 1, 600, 120, 3);
          TheConsole().lines = layer;
          const uint64_t before = TheConsole().generation;
          DrawCommands(pen + " " + line);
          Console con = TheConsole();
          con.generation -= before;
          con.lines = nullptr;
          return con;
        };
        LineLayer layer;
        const Console run = draw(nullptr), walked = draw(&layer);
        ASSERT_TRUE(run.pixels == walked.pixels) << pen << " " << line << (viewport ? " viewport" : "");
        ASSERT_EQ(run.generation, walked.generation) << pen << " " << line << (viewport ? " viewport" : "");
      }
  EXPECT_TRUE(errors.empty());
}

// A string drawn from its worked-out pixels tells of a change (the
// generation) exactly when some pixel took a new colour, the first or a later.
TEST_F(DrawCacheTest, AFixedStringChangesTheScreenOnlyWhereAPixelChanges) {
  TheConsole() = Console{};
  SetGraphicsScreen();
  struct Step {
    const char* s;
    bool changes;
  } steps[] = {{"BM10,10 R4", true},  {"BM10,10 R4", false},   {"BM10,10 R8", true},
               {"BM18,10 L8", false}, {"BM10,10 R2 D1", true}, {"BM10,10 R2 D1", false}};
  for (const Step& step : steps) {
    const uint64_t before = TheConsole().generation;
    DrawCommands(step.s);
    EXPECT_EQ(TheConsole().generation != before, step.changes) << step.s;
  }
  EXPECT_EQ(Lit(TheConsole()), 10);
  EXPECT_TRUE(errors.empty());
}

// The state of the moment decides, not the state the string was first met in.
TEST_F(DrawCacheTest, AStringMetBeforeRunsInTheStateItNowFinds) {
  struct Case {
    const char* setup;
    int lit, penX, penY;
  } cases[] = {
      {"BM10,10", 3, 12, 10},    {"BM10,10 S8", 5, 14, 10}, {"BM10,10 A1", 2, 10, 9},
      {"BM10,10 S1", 1, 10, 10}, {"BM10,10 C0", 0, 12, 10}, {"BM638,10", 2, 640, 10},
  };
  for (const Case& c : cases) {
    const Console con = DrawnFrom(c.setup, "R2");
    EXPECT_EQ(Lit(con), c.lit) << c.setup;
    EXPECT_EQ(con.PenX(), c.penX) << c.setup;
    EXPECT_EQ(con.PenY(), c.penY) << c.setup;
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(DrawCacheTest, AStringWithAnErrorFailsEveryTime) {
  for (int i = 0; i < 3; ++i) {
    const Console con = DrawnFrom("BM10,10", "R2 X R2");
    EXPECT_EQ(Lit(con), 3);
    EXPECT_EQ(con.PenX(), 12);
  }
  EXPECT_EQ(errors, (std::vector<int>{5, 5, 5}));
}

// More strings than the cache holds, some alike but for their last bytes or
// their length: each draws what its own bytes say, also when met again.
TEST_F(DrawCacheTest, EachStringDrawsWhatItsBytesSay) {
  auto string = [](int k) {
    return "BM" + std::to_string(k % 590) + "," + std::to_string(k % 300) + " BR1 BR1 BR1 BR1 BR1 R" +
           std::to_string(k % 37) + std::string(k % 3, ' ');
  };
  for (int round = 0; round < 2; ++round)
    for (int k = 0; k < 3000; k += round == 0 ? 1 : 7) {
      const Console con = DrawnFrom("", string(k));
      ASSERT_EQ(Lit(con), k % 37 + 1) << string(k);
      ASSERT_EQ(con.PenX(), k % 590 + 5 + k % 37) << string(k);
      ASSERT_EQ(con.Pixel(k % 590 + 5, k % 300), 15) << string(k);
    }
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace morv
