// Edition 1.2's word form blanks wider rows: 79 columns on Esc.
#include <gtest/gtest.h>

#include "database/Database.h"
#include "database/Steps.h"
#include "frame/Frame.h"
#include "frame/ProgramState.h"
#include "platform/DataFiles.h"
#include "platform/Platform.h"
#include "unit/database_fixture.h"

namespace morv {
namespace {

class WordForm12 : public test::ProgramTest {};

TEST_F(WordForm12, EscBlanksSeventyNineColumnsOfTheFormRows) {
  ArmErrorRecovery();
  SetGraphicsScreen();
  OpenRecordFile(LocateDataFile("lista.ord"), 7, 34);
  OpenRecordFile(LocateDataFile("mainfont.ord"), 9, 50);
  test::WriteLayout("db", {"a:1-1", "nga"});
  test::Load("db");
  DatabaseState& s = Program().database;
  s.level = BrowserLevel::Words;
  s.currentHeadline = 1;
  s.current = ReadHeadline(1);
  s.top = s.cursor = s.lastShown = 1;

  Keys("ka");
  Press("Enter");
  Keys(std::string(60, 'x'));
  Press("Esc");
  ASSERT_TRUE(RunUntilIdle([] { RunWordForm(); }));
  EXPECT_EQ(Text(4, 1, 79), std::string(79, ' '));
  EXPECT_EQ(CountWords(), 1);
}

}  // namespace
}  // namespace morv
