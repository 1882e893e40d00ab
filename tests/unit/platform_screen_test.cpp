// The screen services: mode switches, printing with its wrap and scroll
// rules, clearing, the text window and the graphics viewport.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/Platform.h"
#include "platform/Recovery.h"
#include "support/ProgramTest.h"

namespace morv {
namespace {

using test::ProgramTest;

class Screen : public ProgramTest {};

// Where printing leaves the cursor, and where the text went.
struct PrintCase {
  const char* name;
  int row, column;  // cursor before
  int length;       // characters printed ('a', 'b', ...)
  bool lineBreak;
  int firstRow, firstColumn;  // where the first character stands afterwards
  int endRow, endColumn;      // cursor after
  bool scrolled;              // the row-1 marker scrolled off the top
  friend void PrintTo(const PrintCase& c, std::ostream* os) { *os << c.name; }
};

class PrintRules : public Screen, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(PrintRules, PlacesTextAndCursor) {
  for (bool graphics : {false, true}) {
    SCOPED_TRACE(graphics ? "graphics" : "text");
    TheConsole() = Console{};
    if (graphics) SetGraphicsScreen();
    const PrintCase& p = GetParam();
    MoveCursor(1, 1);
    PrintText("marker", false);
    MoveCursor(p.row, p.column);
    std::string text;
    for (int i = 0; i < p.length; ++i) text += static_cast<char>('a' + i % 26);
    PrintText(text, p.lineBreak);
    EXPECT_EQ(CursorRow(), p.endRow);
    EXPECT_EQ(CursorColumn(), p.endColumn);
    EXPECT_EQ(Text(1, 1, 6) == "marker", !p.scrolled);
    if (p.length > 0) {
      EXPECT_EQ(Text(p.firstRow, p.firstColumn, 1), "a");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Platform, PrintRules,
    ::testing::Values(PrintCase{"fits", 5, 1, 10, false, 5, 1, 5, 11, false},
                      PrintCase{"wraps_whole_text_first", 5, 75, 10, false, 6, 1, 6, 11, false},
                      PrintCase{"just_fits_at_71", 5, 71, 10, false, 5, 71, 5, 80, false},
                      PrintCase{"ends_in_column_80_no_scroll_on_25", 25, 1, 80, false, 25, 1, 25, 80, false},
                      PrintCase{"fills_row_24_no_scroll", 24, 1, 80, false, 24, 1, 24, 80, false},
                      PrintCase{"row_24_break_scrolls", 24, 1, 80, true, 23, 1, 24, 1, true},
                      PrintCase{"long_text_wraps_char_by_char", 3, 1, 100, false, 3, 1, 4, 21, false},
                      PrintCase{"long_text_at_column_5_breaks_first", 3, 5, 100, false, 4, 1, 5, 21, false},
                      PrintCase{"long_text_at_window_bottom_scrolls", 24, 1, 100, false, 23, 1, 24, 21, true},
                      PrintCase{"break_below_window_scrolls", 25, 1, 3, true, 25, 1, 24, 1, true},
                      PrintCase{"empty_with_break", 7, 40, 0, true, 7, 40, 8, 1, false},
                      PrintCase{"empty_without_break_keeps_cursor", 7, 40, 0, false, 7, 40, 7, 40, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A text is painted a row's piece at a time; from column 1 (where no line
// break comes first) it must leave the screen as its characters printed one
// by one do: across a wrap, a scroll of the window, and row 25.
TEST_F(Screen, ATextPaintsAsItsCharactersOneByOne) {
  std::string text;
  for (int i = 0; i < 250; ++i) text += static_cast<char>(i % 7 == 0 ? ' ' : 33 + (i * 37) % 220);
  for (const int row : {2, 23, 25})
    for (const bool graphics : {true, false}) {
      auto print = [&](bool whole) {
        TheConsole() = Console{};
        if (graphics) SetGraphicsScreen();
        SetColour(11);
        MoveCursor(row, 1);
        if (whole) {
          PrintText(text, true);
        } else {
          for (char ch : text) PrintText(std::string(1, ch), false);
          PrintText("", true);
        }
        return TheConsole();
      };
      const Console whole = print(true), byChars = print(false);
      SCOPED_TRACE(std::to_string(row) + (graphics ? " graphics" : " text"));
      EXPECT_TRUE(whole.pixels == byChars.pixels);
      EXPECT_TRUE(whole.shadow == byChars.shadow);
      EXPECT_EQ(whole.row, byChars.row);
      EXPECT_EQ(whole.column, byChars.column);
      for (size_t i = 0; i < whole.cells.size(); ++i) {
        ASSERT_EQ(whole.cells[i].character, byChars.cells[i].character) << i;
        ASSERT_EQ(whole.cells[i].foreground, byChars.cells[i].foreground) << i;
      }
    }
}

TEST_F(Screen, TextAfterFullRowGoesToTheNextRow) {
  MoveCursor(10, 1);
  PrintText(std::string(80, 'x'), false);
  PrintText("y", false);
  EXPECT_EQ(Text(11, 1, 1), "y");
  EXPECT_EQ(CursorRow(), 11);
  EXPECT_EQ(CursorColumn(), 2);
}

TEST_F(Screen, ScrollStaysInsideTheTextWindow) {
  SetTextWindow(5, 8);
  for (int r = 1; r <= 10; ++r) {
    MoveCursor(r, 1);
    PrintText("row" + std::to_string(r), false);
  }
  MoveCursor(8, 1);
  PrintText("new", true);
  EXPECT_EQ(Text(4, 1, 4), "row4");
  EXPECT_EQ(Text(5, 1, 4), "row6");
  EXPECT_EQ(Text(7, 1, 3), "new");
  EXPECT_EQ(Row(8), std::string(80, ' '));
  EXPECT_EQ(Text(9, 1, 4), "row9");
  EXPECT_EQ(CursorRow(), 8);
}

TEST_F(Screen, GraphicsScrollMovesPixelsAndShadow) {
  SetGraphicsScreen();
  SetTextWindow(2, 3);
  console().Pixel(5, 14 * 2 + 3) = 9;  // inside row 3
  console().Pixel(5, 14 * 1 + 3) = 9;  // inside row 2, scrolled away
  console().Pixel(5, 3) = 4;           // row 1, outside the window
  MoveCursor(3, 1);
  PrintText("", true);
  EXPECT_EQ(console().Pixel(5, 14 + 3), 9);
  EXPECT_EQ(console().Pixel(5, 14 * 2 + 3), 0);
  EXPECT_EQ(console().Pixel(5, 3), 4);
}

TEST_F(Screen, GraphicsPrintPaintsWholeCell) {
  SetGraphicsScreen();
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < 8; ++x) console().Pixel(x, y) = 3;
  SetColour(14);
  PrintText(" ", false);
  int nonZero = 0;
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < 8; ++x) nonZero += console().Pixel(x, y) != 0;
  EXPECT_EQ(nonZero, 0) << "a blank paints its cell in colour 0";
  MoveCursor(1, 1);
  PrintText("\xDB", false);  // the full block
  EXPECT_EQ(console().Pixel(3, 7), 14);
  EXPECT_EQ(console().Shadow(1, 1), 0xDB);
}

TEST_F(Screen, ModeSwitchResetsStateOnlyOnChange) {
  SetGraphicsScreen();
  SetColour(2);
  MoveCursor(10, 10);
  PrintText("keep", false);
  console().Pixel(600, 300) = 5;
  console().penX256 = 10 * 256;
  const uint64_t before = console().generation;
  SetGraphicsScreen();
  EXPECT_EQ(console().generation, before);
  EXPECT_EQ(console().Pixel(600, 300), 5);
  EXPECT_EQ(console().foreground, 2);
  EXPECT_EQ(console().penX256, 10 * 256);
  EXPECT_EQ(CursorColumn(), 14);

  SetTextScreen();
  EXPECT_EQ(console().mode, ScreenMode::Text);
  EXPECT_EQ(console().foreground, 7);
  EXPECT_EQ(CursorRow(), 1);
  EXPECT_EQ(Row(10), std::string(80, ' '));
  SetGraphicsScreen();
  EXPECT_EQ(console().Pixel(600, 300), 0);
  EXPECT_EQ(console().foreground, 15);
  EXPECT_EQ(console().drawColour, 15);
  EXPECT_EQ(console().penX256, 320 * 256 + 128);
  EXPECT_EQ(console().penY256, 175 * 256 + 128);
  EXPECT_EQ(console().scale, 0);
  EXPECT_EQ(console().angle, -1);
  EXPECT_EQ(Text(10, 10, 4), "    ");
}

TEST_F(Screen, HideCursorLastsUntilTheNextSwitchToText) {
  HideCursor();
  EXPECT_FALSE(console().cursorVisible);
  SetTextScreen();  // already shown: nothing changes
  EXPECT_FALSE(console().cursorVisible);
  SetGraphicsScreen();
  SetTextScreen();
  EXPECT_TRUE(console().cursorVisible);
}

TEST_F(Screen, TextColoursGoIntoCells) {
  SetColour(17, 3);
  PrintText("a", false);
  SetColour(2);  // background kept
  PrintText("b", false);
  EXPECT_EQ(console().Cell(1, 1).foreground, 17);
  EXPECT_EQ(console().Cell(1, 2).foreground, 2);
  EXPECT_EQ(console().Cell(1, 2).background, 3);
}

TEST_F(Screen, ClearScreenOnText) {
  SetTextWindow(3, 10);
  SetColour(7, 1);
  MoveCursor(25, 1);
  PrintText("status", false);
  ClearScreen();
  EXPECT_EQ(Row(25), std::string(80, ' '));
  EXPECT_EQ(console().Cell(25, 1).background, 1);
  EXPECT_EQ(CursorRow(), 3);
  EXPECT_EQ(CursorColumn(), 1);
}

TEST_F(Screen, ClearScreenOnGraphicsResetsPenAndColour) {
  SetGraphicsScreen();
  MoveCursor(25, 70);
  PrintText("x", false);
  console().scale = 8;
  console().angle = 90;
  console().penX256 = 0;
  SetColour(12);
  ClearScreen();
  EXPECT_EQ(console().Pixel(0, 349), 0);
  EXPECT_EQ(console().Shadow(25, 70), ' ');
  EXPECT_EQ(console().drawColour, 12);
  EXPECT_EQ(console().penX256, 320 * 256 + 128);
  EXPECT_EQ(console().scale, 0);
  EXPECT_EQ(console().angle, -1);
  EXPECT_EQ(CursorRow(), 1);
}

// The work area of the drill and the quiz: a viewport clear touches only the
// viewport, keeps the cursor, and centres the pen in the viewport.
TEST_F(Screen, ViewportClearTouchesOnlyTheViewport) {
  SetGraphicsScreen();
  console().pixels.fill(6);
  MoveCursor(1, 1);
  PrintText("top", false);
  MoveCursor(10, 40);
  PrintText("mid", false);
  MoveCursor(20, 5);
  SetGraphicsViewport(2, 52, 635, 220, 9);
  EXPECT_EQ(console().drawColour, 9);
  EXPECT_EQ(console().Pixel(1, 51), 9);  // border corner
  EXPECT_EQ(console().Pixel(636, 221), 9);
  EXPECT_EQ(console().Pixel(300, 100), 6);  // setting does not clear
  SetColour(7);
  ClearScreen();
  EXPECT_EQ(CursorRow(), 20);
  EXPECT_EQ(CursorColumn(), 5);
  EXPECT_EQ(console().penX256, (2 + 634 / 2) * 256 + 128);
  EXPECT_EQ(console().penY256, (52 + 169 / 2) * 256 + 128);
  EXPECT_EQ(console().drawColour, 7);
  int changedOutside = 0, leftInside = 0;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      const bool inside = x >= 2 && x <= 635 && y >= 52 && y <= 220;
      const uint8_t p = console().Pixel(x, y);
      if (inside)
        leftInside += p != 0;
      else if (p == 0)
        ++changedOutside;
    }
  // Outside, only the painted text cells hold colour 0 pixels.
  EXPECT_EQ(leftInside, 0);
  EXPECT_EQ(Text(1, 1, 3), "top");
  EXPECT_EQ(Text(10, 40, 3), "   ");
  EXPECT_GT(changedOutside, 0);
  for (int y = 0; y < 14; ++y)
    for (int x = 24; x < kScreenWidth; ++x) ASSERT_EQ(console().Pixel(x, y), 6) << x << "," << y;
}

TEST_F(Screen, ViewportEndsWithTheModeSwitch) {
  SetGraphicsScreen();
  SetGraphicsViewport(10, 10, 20, 20, 1);
  SetTextScreen();
  SetGraphicsScreen();
  console().Pixel(300, 300) = 4;
  ClearScreen();
  EXPECT_EQ(console().Pixel(300, 300), 0);
  EXPECT_FALSE(console().viewport);
}

struct WindowClearCase {
  const char* name;
  int top, bottom;
  friend void PrintTo(const WindowClearCase& c, std::ostream* os) { *os << c.name; }
};

class WindowClear : public Screen, public ::testing::WithParamInterface<WindowClearCase> {};

TEST_P(WindowClear, BlanksOnlyTheWindowRows) {
  const WindowClearCase& w = GetParam();
  for (bool graphics : {false, true}) {
    SCOPED_TRACE(graphics ? "graphics" : "text");
    TheConsole() = Console{};
    if (graphics) SetGraphicsScreen();
    for (int r = 1; r <= 25; ++r) {
      MoveCursor(r, 1);
      PrintText("r", false);
    }
    SetTextWindow(w.top, w.bottom);
    MoveCursor(w.bottom, 5);
    ClearTextWindow();
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(Text(r, 1, 1), (r >= w.top && r <= w.bottom) ? " " : "r") << "row " << r;
    EXPECT_EQ(CursorRow(), w.top);
    EXPECT_EQ(CursorColumn(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Platform, WindowClear,
                         ::testing::Values(WindowClearCase{"default", 1, 24}, WindowClearCase{"band", 5, 8},
                                           WindowClearCase{"one_row", 12, 12}, WindowClearCase{"with_25", 20, 25}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Screen, ResetTextWindowRestoresDefault) {
  SetTextWindow(5, 8);
  ResetTextWindow();
  EXPECT_EQ(console().windowTop, 1);
  EXPECT_EQ(console().windowBottom, 24);
  EXPECT_EQ(CursorRow(), 1);
}

// Arguments out of range are illegal calls (code 5), with no effect.
TEST_F(Screen, IllegalCallsReportCodeFive) {
  struct Case {
    const char* name;
    std::function<void()> call;
  } cases[] = {
      {"row 0", [] { MoveCursor(0, 1); }},
      {"row 26", [] { MoveCursor(26, std::nullopt); }},
      {"column 81", [] { MoveCursor(std::nullopt, 81); }},
      {"window upside down", [] { SetTextWindow(9, 8); }},
      {"window row 26", [] { SetTextWindow(1, 26); }},
      {"colour 32", [] { SetColour(32); }},
      {"background 8", [] { SetColour(7, 8); }},
      {"viewport on text", [] { SetGraphicsViewport(1, 1, 5, 5, 1); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    MoveCursor(3, 4);
    int seen = 0;
    SetErrorHandler([&](int code) {
      seen = code;
      return Recovery::GoOn;
    });
    c.call();
    EXPECT_EQ(seen, 5);
    EXPECT_EQ(CursorRow(), 3);
    EXPECT_EQ(CursorColumn(), 4);
    EXPECT_EQ(console().windowTop, 1);
    EXPECT_EQ(console().foreground, 7);
  }
  SetGraphicsScreen();
  int seen = 0;
  SetErrorHandler([&](int code) {
    seen = code;
    return Recovery::GoOn;
  });
  SetGraphicsViewport(0, 0, 640, 10, 1);
  EXPECT_EQ(seen, 5);
  EXPECT_FALSE(console().viewport);
}

TEST_F(Screen, MoveCursorKeepsAnOmittedCoordinate) {
  MoveCursor(7, 9);
  MoveCursor(std::nullopt, 20);
  EXPECT_EQ(CursorRow(), 7);
  MoveCursor(12, std::nullopt);
  EXPECT_EQ(CursorColumn(), 20);
}

TEST_F(Screen, EveryVisibleChangeBumpsTheGeneration) {
  const std::function<void()> changes[] = {
      [] { SetGraphicsScreen(); }, [] { PrintText("a", false); }, [] { ClearScreen(); }, [] { MoveCursor(3, 3); },
      [] { ClearTextWindow(); },   [] { SetTextScreen(); },       [] { HideCursor(); },
  };
  for (auto& change : changes) {
    const uint64_t before = console().generation;
    change();
    EXPECT_GT(console().generation, before);
  }
}

struct TextFileCase {
  const char* name;
  std::string bytes;
  int startRow, startColumn;
  std::vector<std::pair<int, std::string>> rows;  // row, text from column 1
  int endRow, endColumn;
  friend void PrintTo(const TextFileCase& c, std::ostream* os) { *os << c.name; }
};

class ShowFile : public Screen, public ::testing::WithParamInterface<TextFileCase> {};

TEST_P(ShowFile, TypesItOutLikeAConsole) {
  const TextFileCase& t = GetParam();
  WriteFile("page.txt", t.bytes);
  MoveCursor(1, 1);
  PrintText("first", false);
  MoveCursor(t.startRow, t.startColumn);
  SetColour(14, 1);
  ShowTextFile("page.txt");
  for (auto& [row, text] : t.rows) EXPECT_EQ(Text(row, 1, static_cast<int>(text.size())), text) << "row " << row;
  EXPECT_EQ(CursorRow(), t.endRow);
  EXPECT_EQ(CursorColumn(), t.endColumn);
  EXPECT_EQ(console().foreground, 14) << "the caller's colours come back";
  EXPECT_EQ(console().background, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Platform, ShowFile,
    ::testing::Values(
        TextFileCase{"lines", "ab\r\ncd", 3, 1, {{3, "ab"}, {4, "cd"}}, 4, 3},
        TextFileCase{"tab_to_column_9", "a\tb\t\tc", 3, 1, {{3, "a       b               c"}}, 3, 26},
        TextFileCase{"byte_26_ends",
                     "ab\x1a"
                     "cd",
                     3,
                     1,
                     {{3, "ab  "}},
                     3,
                     3},
        TextFileCase{
            "long_line_continues", std::string(85, 'x'), 3, 1, {{3, std::string(80, 'x')}, {4, "xxxxx "}}, 4, 6},
        TextFileCase{
            "line_feed_on_25_scrolls_whole_screen", "a\nb", 25, 1, {{24, "a"}, {25, " b"}, {1, "     "}}, 25, 3},
        TextFileCase{"carriage_return_overwrites", "abc\rX", 3, 1, {{3, "Xbc"}}, 3, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Screen, MissingTextFileIsNamed) {
  ShowTextFile("nothere.txt");
  EXPECT_EQ(Text(1, 1, 21), "nothere.txt not found");
}

}  // namespace
}  // namespace morv
