// The menu routine shared by the program's menus and the browser's column
// menus. Edition 1.3 draws a menu once light on dark (GraphicsMenuOnce, set by
// the caller just before) and then shows no help line for it.
#include "ui/Menu.h"

#include <string>

#include "editions/Edition.h"
#include "platform/Platform.h"
#include "ui/EditField.h"
#include "ui/Keys.h"
#include "ui/ProgramState.h"
#include "ui/Widgets.h"

namespace morv {

namespace {

void PrintLabel(int i) {
  const Globals& g = TheGlobals();
  MoveCursor(g.MenuRow[static_cast<size_t>(i)], g.MenuColumn[static_cast<size_t>(i)]);
  PrintText(g.MenuLabel[static_cast<size_t>(i)], false);
}

}  // namespace

MenuAction MenuKeyAction(int16_t key, bool barForm, int k, int n) {
  using K = MenuAction::Kind;
  const int previous = (n + k - 2) % n + 1;
  const int next = k % n + 1;
  switch (key) {
    case kUp: return barForm ? MenuAction{K::Beep} : MenuAction{K::Move, previous};
    case kDown: return barForm ? MenuAction{K::Return, k} : MenuAction{K::Move, next};
    case kLeft: return barForm ? MenuAction{K::Move, previous} : MenuAction{K::Return, kMenuToLeft};
    case kRight: return barForm ? MenuAction{K::Move, next} : MenuAction{K::Return, kMenuToRight};
    case kEnter: return {K::Return, k};
    case kEsc: return {K::Return, 0};
    default: return {K::Beep};
  }
}

int16_t RunMenu(int initial, int n, bool barForm) {
  Globals& g = TheGlobals();
  bool lightOnDark = false;
  if constexpr (!kEdition12) {
    if (g.GraphicsMenuOnce) {
      g.GraphicsMenuOnce = false;
      lightOnDark = true;
    }
  }
  const int fg = lightOnDark ? 7 : 0, bg = lightOnDark ? 0 : 7;
  int k = initial;

  if (barForm) {
    SetColour(0, 7);
    MoveCursor(1, 1);
    PrintText(std::string(80, ' '), false);
  } else {
    SetColour(fg, bg);
    const int row1 = g.MenuRow[1], column1 = g.MenuColumn[1];
    const int rowN = g.MenuRow[static_cast<size_t>(n)], columnN = g.MenuColumn[static_cast<size_t>(n)];
    const int width = static_cast<int>(g.MenuLabel[1].size());
    DrawBox(row1 - 1, column1 - 1, rowN + 1, column1 + width + 1);
    const std::string shade(2, static_cast<char>(178));
    for (int r = row1; r <= row1 + n; ++r) {
      MoveCursor(r, column1 + width + 2);
      PrintText(shade, false);
    }
    MoveCursor(rowN + 2, columnN + 2);
    PrintText(std::string(g.MenuLabel[static_cast<size_t>(n)].size() + 2, static_cast<char>(178)), false);
  }
  SetColour(fg, bg);
  for (int i = 1; i <= n; ++i) PrintLabel(i);

  for (;;) {
    if (g.MenuReplay != 0) return 0;
    SetColour(15, 0);
    PrintLabel(k);
    if (g.warningOnRow25) {
      g.warningOnRow25 = false;  // the warning stays on row 25 instead of the help
    } else if (!lightOnDark) {
      ShowStatusLine(g.MenuHelp[static_cast<size_t>(k)]);
    }
    std::string polled;
    do polled = PollKey();
    while (polled.empty());
    const int16_t key = KeyResultOf(polled);
    SetColour(fg, bg);
    PrintLabel(k);
    const MenuAction action = MenuKeyAction(key, barForm, k, n);
    switch (action.kind) {
      case MenuAction::Kind::Beep: Beep(); break;
      case MenuAction::Kind::Move: k = action.value; break;
      case MenuAction::Kind::Return: return static_cast<int16_t>(action.value);
    }
  }
}

void ClearMenuArea() {
  SetTextWindow(2, 24);
  SetColour(7, 0);
  ClearTextWindow();
  ResetTextWindow();
}

}  // namespace morv
