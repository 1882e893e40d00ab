// The renderer: where a cell lands, which colours it takes, blinking, and the
// graphics screen's colour indices.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Cp437Font.h"
#include "platform/Render.h"

namespace morv {
namespace {

class RenderTest : public ::testing::Test {
 protected:
  std::unique_ptr<Console> console = std::make_unique<Console>();
  std::vector<uint32_t> out;

  uint32_t At(int x, int y) const { return out[y * kScreenWidth + x]; }

  // Every pixel of cell (r, c) is the foreground where the font has ink and
  // the background elsewhere.
  void ExpectCell(int r, int c, uint8_t ch, uint32_t fore, uint32_t back) {
    for (int y = 0; y < 14; ++y)
      for (int x = 0; x < 8; ++x) {
        const bool ink = kCp437Font[ch][y] & (0x80 >> x);
        ASSERT_EQ(At(8 * (c - 1) + x, 14 * (r - 1) + y), ink ? fore : back)
            << "cell " << r << "," << c << " pixel " << x << "," << y;
      }
  }
};

TEST_F(RenderTest, PaletteIsTheStandardSixteen) {
  const struct {
    int index;
    uint32_t rgb;
  } cases[] = {{0, 0x000000}, {1, 0x0000AA},  {2, 0x00AA00},  {6, 0xAA5500}, {7, 0xAAAAAA},
               {8, 0x555555}, {12, 0xFF5555}, {14, 0xFFFF55}, {15, 0xFFFFFF}};
  for (const auto& c : cases) EXPECT_EQ(kPalette[c.index], c.rgb) << c.index;
}

TEST_F(RenderTest, TextCellsLandOnTheirGridPlaceInTheirColours) {
  console->mode = ScreenMode::Text;
  console->Cell(1, 1) = {'A', 14, 1};
  console->Cell(25, 80) = {218, 15, 4};
  console->Cell(13, 40) = {178, 2, 7};
  RenderScreen(*console, out);
  ASSERT_EQ(out.size(), size_t{kScreenWidth * kScreenHeight});
  ExpectCell(1, 1, 'A', kPalette[14], kPalette[1]);
  ExpectCell(25, 80, 218, kPalette[15], kPalette[4]);
  ExpectCell(13, 40, 178, kPalette[2], kPalette[7]);
  ExpectCell(1, 2, ' ', kPalette[7], kPalette[0]);  // an untouched cell
}

TEST_F(RenderTest, BlinkingForegroundShowsOnlyInTheVisiblePhase) {
  console->mode = ScreenMode::Text;
  console->Cell(3, 5) = {'W', 17, 7};  // blinking blue on grey
  console->Cell(3, 6) = {'W', 1, 7};   // steady blue on grey
  RenderScreen(*console, out, true);
  ExpectCell(3, 5, 'W', kPalette[1], kPalette[7]);
  ExpectCell(3, 6, 'W', kPalette[1], kPalette[7]);
  RenderScreen(*console, out, false);
  ExpectCell(3, 5, 'W', kPalette[7], kPalette[7]);
  ExpectCell(3, 6, 'W', kPalette[1], kPalette[7]);
}

TEST_F(RenderTest, GraphicsScreenShowsPixelsNotCells) {
  console->mode = ScreenMode::Graphics;
  console->Cell(1, 1) = {'A', 15, 4};  // text memory must not show through
  console->Pixel(0, 0) = 12;
  console->Pixel(639, 349) = 14;
  console->Pixel(320, 175) = 7;
  RenderScreen(*console, out, false);
  EXPECT_EQ(At(0, 0), kPalette[12]);
  EXPECT_EQ(At(1, 0), kPalette[0]);
  EXPECT_EQ(At(639, 349), kPalette[14]);
  EXPECT_EQ(At(320, 175), kPalette[7]);
  EXPECT_EQ(At(2, 2), kPalette[0]);
}

}  // namespace
}  // namespace morv
