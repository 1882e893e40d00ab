// The screen widgets: boxes, centring, alerts, the status line, the
// function-key box, the list pointer, the beep, the work area and the seed.
#include <gtest/gtest.h>

#include <string>

#include "platform/Platform.h"
#include "support/ProgramTest.h"
#include "ui/ProgramState.h"
#include "ui/Widgets.h"

namespace morv {
namespace {

using test::ProgramTest;

class Widgets : public ProgramTest {};

TEST_F(Widgets, CentredColumnRoundsHalvesToEven) {
  const std::pair<int, int> cases[] = {
      {1, 40}, {3, 40}, {5, 38}, {7, 38}, {15, 34}, {27, 28}, {28, 27}, {2, 40}, {80, 1}, {79, 2},
  };
  for (auto& [length, column] : cases) {
    PrintCentred(3, std::string(static_cast<size_t>(length), 'x'));
    const std::string row = Row(3);
    EXPECT_EQ(static_cast<int>(row.find('x')) + 1, column) << "length " << length;
    ClearScreen();
  }
}

TEST_F(Widgets, BoxFramesAndBlanksItsInside) {
  SetGraphicsScreen();
  MoveCursor(5, 30);
  PrintText("under the box", false);
  DrawBox(2, 20, 8, 60);
  EXPECT_EQ(Text(2, 20, 41), "\xDA" + std::string(39, '\xC4') + "\xBF");
  for (int r = 3; r <= 7; ++r) EXPECT_EQ(Text(r, 20, 41), "\xB3" + std::string(39, ' ') + "\xB3") << r;
  EXPECT_EQ(Text(8, 20, 41), "\xC0" + std::string(39, '\xC4') + "\xD9");
  EXPECT_EQ(Text(2, 19, 1), " ");
  EXPECT_EQ(Text(2, 61, 1), " ");
}

TEST_F(Widgets, SmallestBoxAndFullWidthBox) {
  DrawBox(10, 5, 11, 6);
  EXPECT_EQ(Text(10, 5, 2), "\xDA\xBF");
  EXPECT_EQ(Text(11, 5, 2), "\xC0\xD9");
  DrawBox(17, 1, 24, 80);  // reaches column 80 on row 24 without scrolling
  EXPECT_EQ(Text(24, 80, 1), "\xD9");
  EXPECT_EQ(Text(17, 1, 1), "\xDA");
  EXPECT_EQ(Text(10, 5, 1), "\xDA");
}

TEST_F(Widgets, AlertIsLightRedAndLeavesGrey) {
  SetColour(14, 1);
  MoveCursor(4, 2);
  PrintAlert("ERROR");
  EXPECT_EQ(console().Cell(4, 2).foreground, 12);
  EXPECT_EQ(console().Cell(4, 2).background, 1);
  EXPECT_EQ(console().foreground, 7);
  EXPECT_EQ(console().background, 1);
}

TEST_F(Widgets, StatusLineFillsRow25WithoutScrolling) {
  MoveCursor(1, 1);
  PrintText("top", false);
  ShowStatusLine("Help text");
  EXPECT_EQ(Row(25), std::string(35, ' ') + "Help text" + std::string(36, ' '));
  for (int c = 1; c <= 80; ++c) {
    ASSERT_EQ(console().Cell(25, c).foreground, 0);
    ASSERT_EQ(console().Cell(25, c).background, 7);
  }
  EXPECT_EQ(Text(1, 1, 3), "top");
  EXPECT_EQ(console().foreground, 0);
  EXPECT_EQ(console().background, 7);
}

TEST_F(Widgets, FunctionKeyBox) {
  SetGraphicsScreen();
  ShowFunctionKeyHelp();
  EXPECT_EQ(Text(17, 1, 1), "\xDA");
  EXPECT_EQ(Text(17, 34, 15), " Function Keys ");
  EXPECT_EQ(Text(19, 10, 10), "F1   F2   ");
  EXPECT_EQ(Text(20, 10, 58), "m    ng    r     v     w     h     hg     hl     hng    sh");
  EXPECT_EQ(Text(22, 10, 15), "ALT + e k s w x");
  EXPECT_EQ(Text(24, 80, 1), "\xD9");
  EXPECT_EQ(console().foreground, 7);
}

TEST_F(Widgets, ErasePointerRows) {
  const struct { int position, doubleSpaced, row; } cases[] = {{1, 1, 6}, {3, 1, 10}, {1, 0, 6}, {3, 0, 8}, {3, 2, 8}};
  for (auto& c : cases) {
    MoveCursor(c.row, 3);
    PrintText("\x10", false);
    ErasePointer(c.position, c.doubleSpaced);
    EXPECT_EQ(Text(c.row, 3, 1), " ") << c.position << "," << c.doubleSpaced;
  }
}

TEST_F(Widgets, BeepObeysTheSoundOption) {
  Beep();
  EXPECT_EQ(keys.Bells(), 0);
  TheGlobals().SoundOn = 1;
  Beep();
  EXPECT_EQ(keys.Bells(), 1);
}

TEST_F(Widgets, WorkAreaClearsOnlyItself) {
  for (int shortArea : {1, 2}) {
    SCOPED_TRACE(shortArea);
    TheConsole() = Console{};
    SetGraphicsScreen();
    console().pixels.fill(6);
    SetTextWindow(3, 5);
    ClearWorkArea(shortArea);
    const int bottom = shortArea == 1 ? 220 : 320;
    ClearScreen();  // a later clear still touches the work area only
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) {
        const bool inside = x >= 2 && x <= 635 && y >= 52 && y <= bottom;
        const bool border = !inside && x >= 1 && x <= 636 && y >= 51 && y <= bottom + 1;
        ASSERT_EQ(console().Pixel(x, y), inside || border ? 0 : 6) << x << "," << y;
      }
    EXPECT_TRUE(console().viewport);
    EXPECT_EQ(console().windowTop, 1);
    EXPECT_EQ(console().windowBottom, 24);
  }
}

TEST_F(Widgets, SeedFromClockMultipliesSecondsByMinutes) {
  const struct {
    TimeOfDay t;
    double seed;
  } cases[] = {{{12, 0, 37}, 0}, {{12, 37, 0}, 0}, {{9, 12, 5}, 60}, {{23, 59, 59}, 3481}};
  for (auto& c : cases) {
    keys.SetClock(c.t);
    Program().random.SetState(0x123456);
    SeedFromClock();
    const uint32_t got = Program().random.State();
    Program().random.SetState(0x123456);
    Program().random.Seed(c.seed);
    EXPECT_EQ(got, Program().random.State()) << c.seed;
  }
}

}  // namespace
}  // namespace morv
