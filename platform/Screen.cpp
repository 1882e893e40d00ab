// The screen services over the emulated console: mode switches, text state,
// printing with its wrap and scroll rules, clearing, the text window, the
// graphics viewport, text files shown as a console shows them, and the bell.
//
// Both modes share one text grid. A character cell is the only unit text
// output knows: PutCells writes cells along a row on whichever screen is shown
// (coloured cells on the text screen; on the graphics screen the 8 x 14 font
// cells painted over the pixels, with the characters kept in the shadow grid),
// and ScrollRows moves a band of rows up by one on either screen. Everything
// else is built from those two.
//
// A character placed in column 80 leaves the cursor in column 80 with
// `wrapPending` set rather than on the next row: the wrap (and a scroll it
// may cause) happens only when another character follows. This is what lets
// the program fill row 25 to its last column without scrolling the screen.
#include <array>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/Attempt.h"
#include "platform/Backend.h"
#include "platform/Console.h"
#include "platform/Cp437Font.h"
#include "platform/DataFiles.h"
#include "platform/LineLayer.h"
#include "platform/Platform.h"

namespace morv {

namespace {

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 14;
constexpr int kIllegalCall = 5;

void Changed() { ++TheConsole().generation; }

bool Graphics() { return TheConsole().mode == ScreenMode::Graphics; }

void ResetPen(Console& c, int x, int y) {
  c.penX256 = x * 256 + 128;
  c.penY256 = y * 256 + 128;
  c.scale = 0;
  c.angle = -1;
}

// Paints characters into cells column, column + 1, ... of one row of the
// graphics screen, keeping each in the shadow grid: the font's set pixels in
// `colour`, every other pixel of the cells 0. Each font row expands through a
// table of the eight pixels' masks into one 8-byte store, a cell's fourteen
// in a straight line of code; a page of the browser paints some 270 cells,
// most of them in runs of a word or more, a full screen of text 2000.
void PaintRun(Console& c, int row, int column, std::string_view chars, int colour) {
  static_assert(kCellWidth == sizeof(uint64_t));
  const int x0 = (column - 1) * kCellWidth;
  const int y0 = (row - 1) * kCellHeight;
  const int n = static_cast<int>(chars.size());
  static const auto kExpand = [] {
    std::array<uint64_t, 256> table{};
    for (int bits = 0; bits < 256; ++bits) {
      std::array<uint8_t, kCellWidth> mask{};
      for (int dx = 0; dx < kCellWidth; ++dx) mask[dx] = (bits & (0x80 >> dx)) ? 0xFF : 0;
      std::memcpy(&table[bits], mask.data(), sizeof(uint64_t));
    }
    return table;
  }();
  ForgetLines(c, x0, y0, x0 + n * kCellWidth - 1, y0 + kCellHeight - 1);
  const uint64_t ink = 0x0101010101010101ULL * static_cast<uint8_t>(colour & 15);
  const auto* text = reinterpret_cast<const uint8_t*>(chars.data());
  uint8_t* cell = &c.pixels[y0 * kScreenWidth + x0];
  for (int k = 0; k < n; ++k, cell += kCellWidth) {
    const uint8_t* glyph = kCp437Font[text[k]];
#pragma GCC unroll 14
    for (int dy = 0; dy < kCellHeight; ++dy) {
      const uint64_t cellRow = kExpand[glyph[dy]] & ink;
      std::memcpy(cell + dy * kScreenWidth, &cellRow, sizeof cellRow);
    }
  }
  std::memcpy(&c.Shadow(row, column), text, chars.size());
}

// Puts characters into cells column, column + 1, ... of one row, on whichever
// screen is shown; the run must end by column 80.
void PutCells(Console& c, int row, int column, std::string_view chars) {
  if (c.mode == ScreenMode::Graphics) {
    PaintRun(c, row, column, chars, c.foreground);
  } else {
    TextCell* cell = &c.Cell(row, column);
    for (char ch : chars)
      *cell++ =
          TextCell{static_cast<uint8_t>(ch), static_cast<uint8_t>(c.foreground), static_cast<uint8_t>(c.background)};
  }
}

void PutCell(Console& c, int row, int column, uint8_t ch) {
  const char one = static_cast<char>(ch);
  PutCells(c, row, column, {&one, 1});
}

void BlankRows(Console& c, int top, int bottom) {
  if (c.mode == ScreenMode::Graphics) {
    ForgetLines(c, 0, (top - 1) * kCellHeight, kScreenWidth - 1, bottom * kCellHeight - 1);
    std::memset(&c.pixels[(top - 1) * kCellHeight * kScreenWidth], 0,
                static_cast<size_t>(bottom - top + 1) * kCellHeight * kScreenWidth);
    std::memset(&c.shadow[(top - 1) * kColumns], ' ', static_cast<size_t>(bottom - top + 1) * kColumns);
  } else {
    const TextCell blank{' ', static_cast<uint8_t>(c.foreground), static_cast<uint8_t>(c.background)};
    for (int r = top; r <= bottom; ++r)
      for (int col = 1; col <= kColumns; ++col) c.Cell(r, col) = blank;
  }
}

// Rows top+1..bottom move up one row; row bottom becomes blank.
void ScrollRows(Console& c, int top, int bottom) {
  if (top < bottom) {
    if (c.mode == ScreenMode::Graphics) {
      ForgetLines(c, 0, (top - 1) * kCellHeight, kScreenWidth - 1, bottom * kCellHeight - 1);
      std::memmove(&c.pixels[(top - 1) * kCellHeight * kScreenWidth], &c.pixels[top * kCellHeight * kScreenWidth],
                   static_cast<size_t>(bottom - top) * kCellHeight * kScreenWidth);
      std::memmove(&c.shadow[(top - 1) * kColumns], &c.shadow[top * kColumns],
                   static_cast<size_t>(bottom - top) * kColumns);
    } else {
      std::memmove(&c.Cell(top, 1), &c.Cell(top + 1, 1),
                   static_cast<size_t>(bottom - top) * kColumns * sizeof(TextCell));
    }
  }
  BlankRows(c, bottom, bottom);
}

// The line break of printed text: next row, or a scroll of the text window
// when the cursor is on its bottom row. Row 25 lies below the default window;
// a line break there scrolls the window and leaves the cursor on the window's
// bottom row, since there is no row below to go to.
void LineBreak(Console& c) {
  c.wrapPending = false;
  c.column = 1;
  if (c.row == c.windowBottom || c.row == kRows) {
    ScrollRows(c, c.windowTop, c.windowBottom);
    c.row = c.windowBottom;
  } else {
    ++c.row;
  }
}

void HomeCursor(Console& c) {
  c.row = c.windowTop;
  c.column = 1;
  c.wrapPending = false;
}

// Blanks the shadow of every cell whose centre pixel lies inside the cleared
// rectangle: a character more than half erased no longer reads as text.
void BlankShadowIn(Console& c, int x1, int y1, int x2, int y2) {
  for (int r = 1; r <= kRows; ++r) {
    const int cy = (r - 1) * kCellHeight + kCellHeight / 2;
    if (cy < y1 || cy > y2) continue;
    for (int col = 1; col <= kColumns; ++col) {
      const int cx = (col - 1) * kCellWidth + kCellWidth / 2;
      if (cx >= x1 && cx <= x2) c.Shadow(r, col) = ' ';
    }
  }
}

}  // namespace

void SetGraphicsScreen() {
  Console& c = TheConsole();
  if (c.mode == ScreenMode::Graphics) return;
  c.mode = ScreenMode::Graphics;
  if (c.lines) c.lines->ForgetAll();
  c.pixels.fill(0);
  c.shadow.fill(' ');
  c.foreground = 15;
  c.background = 0;
  c.drawColour = 15;
  ResetPen(c, kScreenWidth / 2, kScreenHeight / 2);
  c.viewport = false;
  c.viewX1 = 0, c.viewY1 = 0, c.viewX2 = kScreenWidth - 1, c.viewY2 = kScreenHeight - 1;
  c.windowTop = 1, c.windowBottom = 24;
  c.row = 1, c.column = 1, c.wrapPending = false;
  Changed();
}

void SetTextScreen() {
  Console& c = TheConsole();
  if (c.mode == ScreenMode::Text) return;
  c.mode = ScreenMode::Text;
  c.foreground = 7;
  c.background = 0;
  c.cells.fill(TextCell{});
  c.viewport = false;
  c.viewX1 = 0, c.viewY1 = 0, c.viewX2 = kScreenWidth - 1, c.viewY2 = kScreenHeight - 1;
  c.windowTop = 1, c.windowBottom = 24;
  c.row = 1, c.column = 1, c.wrapPending = false;
  c.cursorVisible = true;
  Changed();
}

// Foreground 0 to 31 (16 and above blink on the text screen), background 0 to
// 7; anything else is an illegal call.
void SetColour(int foreground, int background) {
  detail::Attempt([&] {
    if (foreground < 0 || foreground > 31 || background < -1 || background > 7) return kIllegalCall;
    TheConsole().foreground = foreground;
    if (background >= 0) TheConsole().background = background;
    return 0;
  });
}

void MoveCursor(std::optional<int> row, std::optional<int> column) {
  detail::Attempt([&] {
    if ((row && (*row < 1 || *row > kRows)) || (column && (*column < 1 || *column > kColumns))) return kIllegalCall;
    Console& c = TheConsole();
    if (row) c.row = *row;
    if (column) c.column = *column;
    c.wrapPending = false;
    Changed();
    return 0;
  });
}

void HideCursor() {
  if (Graphics() || !TheConsole().cursorVisible) return;
  TheConsole().cursorVisible = false;
  Changed();
}

int CursorRow() { return TheConsole().row; }
int CursorColumn() { return TheConsole().column; }

void PrintText(std::string_view text, bool lineBreak) {
  Console& c = TheConsole();
  const int length = static_cast<int>(text.size());
  const int start = c.wrapPending ? kColumns + 1 : c.column;
  if (length > 0 && start > 1 && start + length - 1 > kColumns) LineBreak(c);
  // The pieces that fit the row, each put in one go; a character that comes
  // after column 80 breaks the line first.
  while (!text.empty()) {
    if (c.wrapPending) LineBreak(c);
    const size_t room = static_cast<size_t>(kColumns - c.column + 1);
    const std::string_view piece = text.substr(0, room);
    PutCells(c, c.row, c.column, piece);
    text.remove_prefix(piece.size());
    if (piece.size() == room) {
      c.column = kColumns;
      c.wrapPending = true;
    } else {
      c.column += static_cast<int>(piece.size());
    }
  }
  if (lineBreak) LineBreak(c);
  Changed();
}

void ClearScreen() {
  Console& c = TheConsole();
  if (c.mode == ScreenMode::Text) {
    BlankRows(c, 1, kRows);
    HomeCursor(c);
  } else if (c.viewport) {
    ForgetLines(c, c.viewX1, c.viewY1, c.viewX2, c.viewY2);
    for (int y = c.viewY1; y <= c.viewY2; ++y)
      std::memset(&c.pixels[y * kScreenWidth + c.viewX1], 0, static_cast<size_t>(c.viewX2 - c.viewX1 + 1));
    BlankShadowIn(c, c.viewX1, c.viewY1, c.viewX2, c.viewY2);
    ResetPen(c, c.viewX1 + (c.viewX2 - c.viewX1 + 1) / 2, c.viewY1 + (c.viewY2 - c.viewY1 + 1) / 2);
    c.drawColour = c.foreground & 15;
  } else {
    if (c.lines) c.lines->ForgetAll();
    // memset, not the array's fill: in the web page's build that stays a
    // loop a byte at a time, a quarter of a word-browser page's redraw.
    std::memset(c.pixels.data(), 0, c.pixels.size());
    c.shadow.fill(' ');
    HomeCursor(c);
    ResetPen(c, kScreenWidth / 2, kScreenHeight / 2);
    c.drawColour = c.foreground & 15;
  }
  Changed();
}

void SetTextWindow(int top, int bottom) {
  detail::Attempt([&] {
    if (top < 1 || bottom > kRows || top > bottom) return kIllegalCall;
    Console& c = TheConsole();
    c.windowTop = top;
    c.windowBottom = bottom;
    HomeCursor(c);
    Changed();
    return 0;
  });
}

void ResetTextWindow() { SetTextWindow(1, 24); }

void ClearTextWindow() {
  Console& c = TheConsole();
  BlankRows(c, c.windowTop, c.windowBottom);
  HomeCursor(c);
  Changed();
}

// Only the graphics screen has a viewport; the rectangle must lie on the
// screen. The border is drawn where it falls on the screen.
void SetGraphicsViewport(int x1, int y1, int x2, int y2, int borderColour) {
  detail::Attempt([&] {
    if (!Graphics() || x1 < 0 || y1 < 0 || x2 >= kScreenWidth || y2 >= kScreenHeight || x1 > x2 || y1 > y2 ||
        borderColour < 0 || borderColour > 15)
      return kIllegalCall;
    Console& c = TheConsole();
    auto plot = [&](int x, int y) {
      if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return;
      ForgetLines(c, x, y, x, y);
      c.Pixel(x, y) = static_cast<uint8_t>(borderColour);
    };
    for (int x = x1 - 1; x <= x2 + 1; ++x) plot(x, y1 - 1), plot(x, y2 + 1);
    for (int y = y1; y <= y2; ++y) plot(x1 - 1, y), plot(x2 + 1, y);
    c.viewport = true;
    c.viewX1 = x1, c.viewY1 = y1, c.viewX2 = x2, c.viewY2 = y2;
    ResetPen(c, x1 + (x2 - x1 + 1) / 2, y1 + (y2 - y1 + 1) / 2);
    c.drawColour = borderColour;
    Changed();
    return 0;
  });
}

// A text file shown the way a console types it out: control bytes move the
// cursor, the whole screen scrolls below row 25, and the byte 26 ends the
// text. A file that cannot be found or read is reported in one line where the
// text would have begun. The caller's colours are restored afterwards.
void ShowTextFile(const std::string& name) {
  Console& c = TheConsole();
  const int savedForeground = c.foreground, savedBackground = c.background;
  c.foreground = 7;
  c.background = 0;

  auto newline = [&] {
    c.wrapPending = false;
    if (c.row == kRows)
      ScrollRows(c, 1, kRows);
    else
      ++c.row;
  };
  auto put = [&](uint8_t ch) {
    if (c.wrapPending) {
      newline();
      c.column = 1;
    }
    PutCell(c, c.row, c.column, ch);
    if (c.column == kColumns)
      c.wrapPending = true;
    else
      ++c.column;
  };

  const std::string path = LocateDataFile(name);
  std::FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
  if (!file) {
    for (char ch : name + " not found") put(static_cast<uint8_t>(ch));
  } else {
    for (int ch; (ch = std::fgetc(file)) != EOF && ch != 26;) {
      if (ch == 13) {
        c.column = 1;
        c.wrapPending = false;
      } else if (ch == 10) {
        newline();
      } else if (ch == 9) {
        const int next = c.wrapPending ? kColumns + 1 : ((c.column - 1) / 8 + 1) * 8 + 1;
        if (next > kColumns) {
          newline();
          c.column = 1;
        } else {
          c.column = next;
        }
      } else {
        put(static_cast<uint8_t>(ch));
      }
    }
    std::fclose(file);
  }
  c.foreground = savedForeground;
  c.background = savedBackground;
  Changed();
}

void RingBell() { TheBackend().RingBell(); }

std::string PollKey() {
  std::optional<std::string> key = TheBackend().NextKey(TheConsole());
  return key ? std::move(*key) : std::string();
}

}  // namespace morv
