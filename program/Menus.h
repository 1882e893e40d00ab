// The menu bar, the pull-down menus and the built-in menu tables.
#pragma once

#include <cstdint>

#include "ui/Menu.h"

namespace morv {

enum class MenuTable {
  Bar,
  Intro,
  Alphabet,
  QuizDirection,
  QuizType,
  DisplayScript,
  WriteScript,
  Choices,
  ReviewScope  // edition 1.4
};

void LoadMenu(MenuTable table, int n);
void MainMenu();

}  // namespace morv
