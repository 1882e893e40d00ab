// The menu bar, the pull-down menus and the built-in menu tables.
#pragma once

#include <cstdint>

namespace morv {

enum class MenuTable {
  Bar, Intro, Alphabet, QuizDirection, QuizType, DisplayScript, WriteScript, Choices
};

void LoadMenu(MenuTable table, int n);
// Returns the chosen item 1 to n, 0 for Esc, -2 for Left and -3 for Right in a
// pull-down.
int16_t RunMenu(int initial, int n, bool barForm);
void ClearMenuArea();
void MainMenu();

}  // namespace morv
