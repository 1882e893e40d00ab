// The menu every screen draws the same way: items 1 to n of the shared item
// tables (Globals: label, row, column, help), a bar across row 1 or a framed
// pull-down, run until a key ends it. The program's own menus fill the tables
// (program/Menus.cpp); the database browser fills them for its column menus.
#pragma once

#include <cstdint>

namespace morv {

struct MenuAction {
  enum class Kind { Beep, Move, Return } kind;
  int value = 0;  // the new item for Move, the result for Return
  bool operator==(const MenuAction&) const = default;
};

// What a key does in a menu, kept pure so that every cell can be checked on
// its own. k is the highlighted item of n; barForm tells the bar from a
// pull-down.
MenuAction MenuKeyAction(int16_t key, bool barForm, int k, int n);

// What RunMenu returns for Left and Right in a pull-down: go to the
// neighbouring pull-down.
inline constexpr int16_t kMenuToLeft = -2, kMenuToRight = -3;

// Returns the chosen item 1 to n, 0 for Esc, kMenuToLeft or kMenuToRight.
int16_t RunMenu(int initial, int n, bool barForm);
void ClearMenuArea();

}  // namespace morv
