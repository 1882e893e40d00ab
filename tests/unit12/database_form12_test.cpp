// Edition 1.2's word form blanks wider rows: 79 columns on Esc.
#include <gtest/gtest.h>

#include "database/Database.h"
#include "database/Steps.h"
#include "platform/DataFiles.h"
#include "platform/Platform.h"
#include "program/Program.h"
#include "ui/ProgramState.h"
#include "unit/database_fixture.h"

namespace morv {
namespace {

class WordForm12 : public test::ProgramTest {};

TEST_F(WordForm12, EscBlanksSeventyNineColumnsOfTheFormRows) {
  test::OpenFormOnOneWord();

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
