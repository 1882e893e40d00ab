// Edition 1.2's drill writes every a-chung of its Wylie answers as the
// apostrophe, whatever mark a settings file of edition 1.3 left behind.
#include <gtest/gtest.h>

#include <vector>

#include "script/Drill.h"
#include "support/ProgramTest.h"
#include "ui/ProgramState.h"
#include "unit/script_glyph_fixture.h"

namespace morv {
namespace {

class Drill12Test : public test::ProgramTest {};

TEST_F(Drill12Test, AchungAnswersUseTheApostrophe) {
  test::OpenGlyphFixture();
  struct Case {
    int group;
    std::vector<int> picks;
    const char* wylie;
  };
  const std::vector<Case> cases = {
      {6, {2, 30, 5}, "'Ig"},    // a-chen with a final
      {6, {16, 23, 5}, "'an"},   // a-chung with a final
      {7, {1, 85}, "'kha'"},     // prefix and closing a-chung
      {8, {99, 1, 10}, "'bag"},  // prefix a-chung with a final
  };
  for (const char* mark : {"v", ""}) {
    TheGlobals().AchungMark = mark;
    for (const Case& c : cases) {
      size_t next = 0;
      const DrillItem item = BuildDrillItem(c.group, 1, [&](int) { return c.picks.at(next++); });
      EXPECT_EQ(item.wylie, c.wylie) << "group " << c.group << " mark \"" << mark << "\"";
    }
  }
}

}  // namespace
}  // namespace morv
