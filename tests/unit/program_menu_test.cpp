// RunMenu's two looks, and the a-chung choice as the main loop saves it.
#include <gtest/gtest.h>

#include "platform/Platform.h"
#include "program/Menus.h"
#include "program/Program.h"
#include "support/ProgramTest.h"
#include "ui/ProgramState.h"

namespace morv {
namespace {

class MenuTest : public test::ProgramTest {};

TEST_F(MenuTest, GraphicsMenuOnceGivesOneLightOnDarkMenuWithoutStatusLine) {
  SetGraphicsScreen();
  MoveCursor(25, 1);
  PrintText("kept", false);
  LoadMenu(MenuTable::Choices, 2);
  TheGlobals().GraphicsMenuOnce = 1;
  Press("Down");
  Press("Enter");
  int16_t r = 0;
  ASSERT_TRUE(RunUntilIdle([&] { r = RunMenu(1, 2, false); }));
  EXPECT_EQ(r, 2);
  EXPECT_EQ(TheGlobals().GraphicsMenuOnce, 0);
  EXPECT_EQ(Text(25, 1, 4), "kept");
  EXPECT_EQ(TheConsole().foreground, 7) << "the normal colours of this form are light on dark";

  // The next menu is the ordinary one: its help goes to row 25.
  Press("Esc");
  ASSERT_TRUE(RunUntilIdle([&] { r = RunMenu(1, 2, false); }));
  EXPECT_EQ(r, 0);
  EXPECT_EQ(Text(25, 16, 8), "Pick all");
}

TEST_F(MenuTest, TheAchungChoiceIsSavedIntoItsByteOfTheSettingsRecord) {
  struct Case {
    const char* keys;  // in the a-chung pull-down
    char saved;
    const char* label;
  };
  const Case cases[] = {
      {"Enter", '\'', " a-chung romanization = ' "},
      {"Down Enter", 'v', " a-chung romanization = v "},
      {"Esc", ' ', " No a-chung romanization  "},
      {"Right", ' ', " No a-chung romanization  "},
  };
  ArmErrorRecovery();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // The bar: Left twice to Options, open it, the a-chung item.
    for (const char* k : {"Left", "Left", "Enter", "Down", "Enter"}) Press(k);
    std::string keysText = c.keys;
    for (size_t at = 0; at < keysText.size();) {
      const size_t end = std::min(keysText.find(' ', at), keysText.size());
      Press(keysText.substr(at, end - at));
      at = end + 1;
    }
    RunUntilIdle([] { MainLoop(); });
    const std::string file = ReadFile("DefDatb.tib");
    ASSERT_EQ(file.size(), 134u);
    EXPECT_EQ(file, std::string(50, '\0') + c.saved + std::string(83, '\0'));
    EXPECT_EQ(Text(4, 42, 26), c.label) << "the options pull-down is open again";
  }
}

}  // namespace
}  // namespace morv
