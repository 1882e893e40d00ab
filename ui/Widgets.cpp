// The small routines that give every screen its common look. They keep no
// state: each one works through the platform's text services on whichever
// screen is shown, and the colours they leave behind are part of their
// contract (ShowStatusLine leaves 0 on 7, PrintAlert leaves foreground 7).
#include "ui/Widgets.h"

#include <string>

#include "platform/Platform.h"
#include "ui/ProgramState.h"

namespace morv {

namespace {
constexpr char kTopLeft = '\xDA', kTopRight = '\xBF', kBottomLeft = '\xC0', kBottomRight = '\xD9';
constexpr char kHorizontal = '\xC4', kVertical = '\xB3';

// 41 - L/2, with an exact half going to the even neighbour.
int CentredColumn(int length) {
  const int twice = 82 - length;
  if (twice % 2 == 0) return twice / 2;
  const int below = (twice - 1) / 2;
  return below % 2 == 0 ? below : below + 1;
}
}  // namespace

void DrawBox(int top, int left, int bottom, int right) {
  const int inside = right - left - 1;
  const std::string line(static_cast<size_t>(inside > 0 ? inside : 0), kHorizontal);
  const std::string blanks(line.size(), ' ');
  MoveCursor(top, left);
  PrintText(kTopLeft + line + kTopRight, false);
  for (int r = top + 1; r <= bottom - 1; ++r) {
    MoveCursor(r, left);
    PrintText(kVertical + blanks + kVertical, false);
  }
  MoveCursor(bottom, left);
  PrintText(kBottomLeft + line + kBottomRight, false);
}

void PrintCentred(int row, std::string_view text) {
  MoveCursor(row, CentredColumn(static_cast<int>(text.size())));
  PrintText(text, false);
}

void PrintAlert(std::string_view text) {
  SetColour(12);
  PrintText(text, false);
  SetColour(7);
}

void ShowStatusLine(std::string_view text) {
  SetColour(0, 7);
  MoveCursor(25, 1);
  PrintText(std::string(80, ' '), false);
  PrintCentred(25, text);
}

void ShowFunctionKeyHelp() {
  SetColour(7);
  DrawBox(17, 1, 24, 80);
  SetColour(12);
  PrintCentred(17, " Function Keys ");
  SetColour(7);
  MoveCursor(19, 10);
  PrintText("F1   F2    F3    F4    F5    F6    F7     F8     F9     F10", true);
  MoveCursor(20, 10);
  PrintText("m    ng    r     v     w     h     hg     hl     hng    sh", true);
  MoveCursor(22, 10);
  PrintText("ALT + e k s w x", true);
}

void ErasePointer(int position, int doubleSpaced) {
  MoveCursor(doubleSpaced == 1 ? 2 * position + 4 : position + 5, 3);
  PrintText(" ", false);
}

void Beep() {
  if (TheGlobals().SoundOn) RingBell();
}

void ClearWorkArea(int shortArea) {
  SetGraphicsViewport(2, 52, 635, shortArea == 1 ? 220 : 320, 0);
  ClearScreen();
  ResetTextWindow();
}

void SeedFromClock() {
  const std::string now = TimeOfDayText();
  const int minutes = std::stoi(now.substr(3, 2));
  const int seconds = std::stoi(now.substr(6, 2));
  Program().random.Seed(seconds * minutes);
}

}  // namespace morv
