// The screen drawn at the output's resolution (RenderSharp): at scale 1 with
// a pen of one pixel it is the pixel screen itself, through a whole visit of
// the word browser with its cursor marks drawn and erased; at a larger scale
// the lines are drawn again smoothly while everything that covered them
// (an erasing line, a text cell, a fill) keeps its own pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/DataFiles.h"
#include "platform/LineLayer.h"
#include "platform/Platform.h"
#include "platform/PlatformState.h"
#include "platform/Render.h"
#include "program/Program.h"
#include "support/ProgramTest.h"
#include "ui/ProgramState.h"

namespace morv {
namespace {

// Where two pictures of the given width first differ, or empty.
std::string FirstDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int width) {
  if (a.size() != b.size()) return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i])
      return "at " + std::to_string(i % width) + "," + std::to_string(i / width) + ": " + std::to_string(a[i]) +
             " and " + std::to_string(b[i]);
  return "";
}

class RenderSharpTest : public test::ProgramTest {
 protected:
  void TearDown() override {
    console().lines = nullptr;
    ProgramTest::TearDown();
  }

  // The pixel screen with every pixel a kx x ky block.
  static std::vector<uint32_t> Blocks(const Console& con, int kx, int ky) {
    std::vector<uint32_t> small, big(static_cast<size_t>(kScreenWidth) * kx * kScreenHeight * ky);
    RenderScreen(con, small);
    for (int y = 0; y < kScreenHeight * ky; ++y)
      for (int x = 0; x < kScreenWidth * kx; ++x)
        big[static_cast<size_t>(y) * kScreenWidth * kx + x] = small[(y / ky) * kScreenWidth + x / kx];
    return big;
  }

  LineLayer layer;
  std::vector<uint32_t> out;
};

TEST_F(RenderSharpTest, AtScaleOneWithAOnePixelPenItIsThePixelScreenThroughAVisitOfTheBrowser) {
  for (const char* name : {"sample.tib", "sample.tih"})
    std::filesystem::copy_file(LocateDataFile(name), std::filesystem::path(dir()) / name);
  // The title, the DataBase menu, the sample, its first lesson; pages and the
  // cursor moving over the words, which draws and erases its marks.
  const std::vector<std::string> names = {"Enter", "Right", "Right", "Right", "Enter", "Enter", "s",    "a",
                                          "m",     "p",     "l",     "e",     "Enter", "Enter", "Down", "Down",
                                          "PgDn",  "Down",  "Up",    "PgUp",  "End",   "Home"};
  // Every screen the keys answer, drawn once without the layer and once with it.
  auto visit = [&](bool withLayer) {
    std::vector<std::vector<uint8_t>> screens;
    std::error_code ignored;
    std::filesystem::remove(std::filesystem::path(dir()) / "DefDatb.tib", ignored);
    ResetPlatformState();
    ResetProgramState();
    SetBackend(&this->keys);
    const auto look = [&](const Console& con) {
      screens.emplace_back(con.pixels.begin(), con.pixels.end());
      if (!withLayer || con.mode != ScreenMode::Graphics) return;
      std::vector<uint32_t> pixels;
      RenderScreen(con, pixels);
      RenderSharp(con, layer, 1, 1, 1.0, out);
      EXPECT_EQ(FirstDifference(out, pixels, kScreenWidth), "") << "screen " << screens.size();
    };
    for (const std::string& name : names) {
      this->keys.PushAction(look);
      this->keys.PushKey(*KeyCodeFromName(name));
    }
    this->keys.PushAction(look);
    if (withLayer) console().lines = &layer;
    RunUntilIdle([] { RunProgram(); });
    console().lines = nullptr;
    return screens;
  };
  const auto plain = visit(false), layered = visit(true);
  ASSERT_EQ(plain.size(), names.size() + 1);
  EXPECT_EQ(layered, plain) << "keeping the lines changed what was drawn";
  EXPECT_GT(layer.segments.size(), 100u) << "the browser's Tibetan went into the layer";
}

// A long session draws far more lines than the screen shows: the layer drops
// those that own no pixel any more and renumbers the rest, and what it shows
// stays the pixel screen.
TEST_F(RenderSharpTest, TheLayerForgetsLinesThatNoLongerShowAndKeepsTheRest) {
  SetGraphicsScreen();
  ClearScreen();
  console().lines = &layer;
  for (int i = 0; i < 20000; ++i) {  // each mark drawn over the one before it, in turn in two colours
    DrawCommands("BM" + std::to_string(10 + i % 300) + ",60 C" + std::to_string(9 + i % 2) + " D12");
    if (i % 1000 == 0) DrawCommands("BM5,5 C14 R" + std::to_string(5 + i / 1000));
  }
  EXPECT_LT(layer.segments.size(), 5000u);
  std::vector<uint32_t> pixels;
  RenderScreen(console(), pixels);
  RenderSharp(console(), layer, 1, 1, 1.0, out);
  EXPECT_EQ(FirstDifference(out, pixels, kScreenWidth), "");
  // At the window's size it is the picture of the marks that show, drawn alone.
  std::vector<uint32_t> session;
  RenderSharp(console(), layer, 3, 5, 6.0, session);
  ClearScreen();
  LineLayer fresh;
  console().lines = &fresh;
  for (int i = 20000 - 300; i < 20000; ++i)
    DrawCommands("BM" + std::to_string(10 + i % 300) + ",60 C" + std::to_string(9 + i % 2) + " D12");
  DrawCommands("BM5,5 C14 R24");
  RenderSharp(console(), fresh, 3, 5, 6.0, out);
  EXPECT_EQ(FirstDifference(session, out, kScreenWidth * 3), "");
  console().lines = nullptr;
}

TEST_F(RenderSharpTest, AtALargerScaleWhatCoversALineKeepsItsOwnPixels) {
  constexpr int kx = 3, ky = 4;
  constexpr double kPen = 4.5;
  struct Case {
    const char* what;
    std::string draw;        // drawn with the layer; the last command covers the line
    bool printOver = false;  // text printed over the line's cells instead
  };
  const Case cases[] = {
      {"a mark drawn again in the background colour", "C14 BM100,100 R10 F6 D10 C0 BM100,100 R10 F6 D10"},
      {"a fill over the line", "C14 BM100,100 R10 F6 D10 BM95,95 P4,15"},
      {"text printed over the line", "C14 BM100,100 R10 F6 D10", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetGraphicsScreen();
    ClearScreen();
    console().lines = &layer;
    DrawCommands(c.draw);
    for (int row = 8; c.printOver && row <= 10; ++row) {
      MoveCursor(row, 13);
      PrintText("ABCD", false);
    }
    RenderSharp(console(), layer, kx, ky, kPen, out);
    EXPECT_EQ(FirstDifference(out, Blocks(console(), kx, ky), kScreenWidth * kx), "");
    console().lines = nullptr;
  }
}

TEST_F(RenderSharpTest, AtALargerScaleALineIsDrawnSmoothlyThroughItsOwnBlocks) {
  constexpr int kx = 3, ky = 4;
  SetGraphicsScreen();
  ClearScreen();
  console().lines = &layer;
  DrawCommands("C15 BM200,100 F8 R12");
  RenderSharp(console(), layer, kx, ky, 4.5, out);
  const auto blocks = Blocks(console(), kx, ky);
  int mixed = 0;
  for (uint32_t p : out) mixed += p != 0 && p != 0xFFFFFF;
  EXPECT_GT(mixed, 0) << "no smooth edge";
  EXPECT_NE(out, blocks) << "the line was not drawn again";
  // The centre of every block the line drew is the line's colour.
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      if (!console().Pixel(x, y)) continue;
      ASSERT_EQ(out[static_cast<size_t>(y * ky + ky / 2) * kScreenWidth * kx + x * kx + kx / 2], 0xFFFFFFu)
          << x << "," << y;
    }
  console().lines = nullptr;
}

}  // namespace
}  // namespace morv
