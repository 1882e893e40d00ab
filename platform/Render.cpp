// The one place where console memory becomes colours. The window and the PNG
// dumps both call RenderScreen, so a dump shows exactly what a learner sees.
//
// Text cells are painted from the font row by row: one byte of the font is a
// row of eight pixels, so a cell costs 14 table look-ups and 112 stores. The
// blink phase only swaps a blinking cell's foreground for its background;
// nothing of the console changes when it flips.
#include "platform/Render.h"

#include <cstddef>

#include "platform/Cp437Font.h"

namespace morv {

const uint32_t kPalette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

namespace {

void RenderGraphics(const Console& console, uint32_t* out) {
  const uint8_t* src = console.pixels.data();
  for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) out[i] = kPalette[src[i] & 15];
}

void RenderText(const Console& console, uint32_t* out, bool blinkOn) {
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const TextCell& cell = console.cells[r * kColumns + c];
      const uint32_t back = kPalette[cell.background & 7];
      uint32_t fore = kPalette[cell.foreground & 15];
      if (cell.foreground & 16 && !blinkOn) fore = back;
      const uint8_t* glyph = kCp437Font[cell.character];
      uint32_t* base = out + (r * 14) * kScreenWidth + c * 8;
      for (int y = 0; y < 14; ++y) {
        const uint8_t bits = glyph[y];
        uint32_t* px = base + y * kScreenWidth;
        for (int x = 0; x < 8; ++x) px[x] = (bits & (0x80 >> x)) ? fore : back;
      }
    }
  }
}

}  // namespace

void RenderScreen(const Console& console, std::vector<uint32_t>& out, bool blinkOn) {
  out.resize(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
  if (console.mode == ScreenMode::Graphics)
    RenderGraphics(console, out.data());
  else
    RenderText(console, out.data(), blinkOn);
}

}  // namespace morv
