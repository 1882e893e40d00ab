// The browser in the quiz's selection mode: marking lessons, F8 and Esc, the
// four-words message over the same page, and an empty lesson list.
#include <gtest/gtest.h>

#include "database/Database.h"
#include "database/DatabaseState.h"
#include "platform/Platform.h"
#include "program/Program.h"
#include "ui/ProgramState.h"
#include "unit/database_fixture.h"

namespace morv {
namespace {

class LessonSelection : public test::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ArmErrorRecovery();
    test::WriteLayout("db", {"a:1-2 empty:0-0 c:3-6", "ka kha ga nga ca cha"});
    test::Load("db");
  }

  SelectionResult Run(LessonList& list, bool needFourWords = false) {
    SelectionResult result = SelectionResult::Abandoned;
    EXPECT_TRUE(RunUntilIdle([&] { result = RunLessonSelection(list, needFourWords); }));
    return result;
  }
};

TEST_F(LessonSelection, EnterMarksAndUnmarksAndF8NeedsAMark) {
  LessonList list = LessonList::Of({1, 3});
  // F8 without a mark; mark both, unmark the first; F8.
  Press("F8");
  Press("Enter");
  Press("Down");
  Press("Enter");
  Press("Up");
  Press("Enter");
  Press("F8");
  EXPECT_EQ(Run(list), SelectionResult::Chosen);
  EXPECT_EQ(list.selectedCount, 1);
  EXPECT_EQ(list.selected[1], 0);
  EXPECT_EQ(list.selected[2], 1);
  EXPECT_EQ(Text(6, 5, 12), " a   (2 word");
  EXPECT_EQ(Text(7, 5, 12), "*c   (4 word");
  EXPECT_EQ(Text(1, 36, 23), " Enter: Select/Unselect");
  EXPECT_FALSE(Program().Part<DatabaseState>().selectionMode);
}

TEST_F(LessonSelection, TheFourWordsMessageKeepsThePageAndTheMarks) {
  LessonList list = LessonList::Of({1, 3});
  Press("Down");
  Press("Enter");
  Press("F8");
  ASSERT_EQ(Run(list), SelectionResult::Chosen);
  // Called again: the message on row 4 over the same page, cursor kept.
  Press("F8");
  EXPECT_EQ(Run(list, true), SelectionResult::Chosen);
  EXPECT_EQ(Program().Part<DatabaseState>().cursor, 2);
  EXPECT_EQ(Text(7, 5, 2), "*c");
  EXPECT_FALSE(RunUntilIdle([&] { RunLessonSelection(list, true); }));
  EXPECT_EQ(Text(4, 2, 37), "A total of at least 4 words required!");
  Press("Esc");
  EXPECT_EQ(Run(list, true), SelectionResult::Abandoned);
}

TEST_F(LessonSelection, AnEmptyListOffersNothingToSelect) {
  LessonList list = LessonList::Of({});
  Press("Enter");
  Press("Down");
  Press("F8");
  EXPECT_FALSE(RunUntilIdle([&] { RunLessonSelection(list, false); }));
  EXPECT_EQ(Text(6, 6, 14), "DATABASE EMPTY");
  EXPECT_EQ(Text(4, 2, 20), "No Lessons Selected!");
  EXPECT_EQ(list.selectedCount, 0);
}

}  // namespace
}  // namespace morv
