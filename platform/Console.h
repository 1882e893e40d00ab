// The emulated console: everything the screen shows, kept in program memory.
//
// Both screen modes live here side by side; `mode` says which one is shown.
// Tests and the headless runner read this memory directly, and the window
// back-end paints exactly this memory, so what a test sees is what the
// learner sees.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace morv {

struct LineLayer;

enum class ScreenMode { Text, Graphics };

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 350;
constexpr int kRows = 25;
constexpr int kColumns = 80;

struct TextCell {
  uint8_t character = ' ';
  uint8_t foreground = 7;  // 0 to 31; 16 to 31 blink
  uint8_t background = 0;  // 0 to 7
};

struct Console {
  ScreenMode mode = ScreenMode::Text;

  // Text screen.
  std::array<TextCell, kRows * kColumns> cells{};
  bool cursorVisible = true;

  // Graphics screen: one colour index a pixel, and the character last printed
  // into each text cell (blank where a clear or a box blanked it).
  std::array<uint8_t, kScreenWidth * kScreenHeight> pixels{};
  std::array<uint8_t, kRows* kColumns> shadow = [] {
    std::array<uint8_t, kRows * kColumns> blank;
    blank.fill(' ');
    return blank;
  }();

  // Text state, shared by both modes.
  int row = 1, column = 1;
  // Set when a character went into column 80 without a line break: the next
  // character goes to column 1 of the next row, but nothing scrolls until it
  // comes, so that row 25 and row 1 can be filled to the last column.
  bool wrapPending = false;
  int foreground = 7, background = 0;
  int windowTop = 1, windowBottom = 24;

  // Graphics state. The pen is kept in 1/256 pixel so that turned moves keep
  // their fractions; while no angle is set only whole pixels occur.
  int32_t penX256 = 320 * 256 + 128, penY256 = 175 * 256 + 128;
  int drawColour = 15;
  int scale = 0;   // 0 = unset
  int angle = -1;  // -1 = unset, else degrees 0 to 360
  bool viewport = false;
  int viewX1 = 0, viewY1 = 0, viewX2 = kScreenWidth - 1, viewY2 = kScreenHeight - 1;

  // Bumped on every change of what is shown, so back-ends present only when needed.
  uint64_t generation = 0;

  // When set, every line a drawing string draws is also appended here as
  // its end points x0 y0 x1 y1 in pixels, before clipping: the outline of a
  // glyph at any scale, for drawing it as a vector (the icon of the program).
  std::vector<std::array<int64_t, 4>>* lineTrace = nullptr;
  // When set, every line drawn is also kept with the pixels it owns, for a
  // back-end that draws the lines again at its own resolution (LineLayer.h).
  LineLayer* lines = nullptr;

  TextCell& Cell(int r, int c) { return cells[(r - 1) * kColumns + (c - 1)]; }
  const TextCell& Cell(int r, int c) const { return cells[(r - 1) * kColumns + (c - 1)]; }
  uint8_t& Pixel(int x, int y) { return pixels[y * kScreenWidth + x]; }
  uint8_t Pixel(int x, int y) const { return pixels[y * kScreenWidth + x]; }
  uint8_t& Shadow(int r, int c) { return shadow[(r - 1) * kColumns + (c - 1)]; }
  uint8_t Shadow(int r, int c) const { return shadow[(r - 1) * kColumns + (c - 1)]; }
  int PenX() const { return penX256 >> 8; }
  int PenY() const { return penY256 >> 8; }
};

// The console of this process.
Console& TheConsole();

}  // namespace morv
