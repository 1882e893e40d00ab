// Edition 1.2's menus have one look only.
#include <gtest/gtest.h>

#include "platform/Platform.h"
#include "program/Menus.h"
#include "support/ProgramTest.h"
#include "ui/ProgramState.h"

namespace morv {
namespace {

class Menu12Test : public test::ProgramTest {};

TEST_F(Menu12Test, GraphicsMenuOnceIsNotAFormOfThisEdition) {
  LoadMenu(MenuTable::Choices, 2);
  TheGlobals().GraphicsMenuOnce = 1;
  Press("Esc");
  ASSERT_TRUE(RunUntilIdle([] { RunMenu(1, 2, false); }));
  EXPECT_EQ(Text(25, 16, 8), "Pick all");
  EXPECT_EQ(TheConsole().Cell(12, 12).background, 7) << "item 2 in the normal colours, black on light grey";
}

}  // namespace
}  // namespace morv
