// Edition 1.2's word form clears wider rows than edition 1.3 when the Tibetan
// field returns: 70 columns of the message row, and the whole script row on
// Enter. Marks printed beyond column 50 beforehand show how far each
// clearing reached; the browser's redraw would hide it on the screen.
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

class WordFormRows12 : public test::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    test::OpenFormOnOneWord();
    for (const auto& [row, column] : {std::pair{2, 80}, {3, 70}, {3, 71}}) {
      MoveCursor(row, column);
      PrintText("#", false);
    }
  }
};

TEST_F(WordFormRows12, AcceptedWordClearsSeventyMessageColumnsAndTheWholeScriptRow) {
  Keys("ka");
  Press("Enter");
  EXPECT_FALSE(RunUntilIdle([] { RunWordForm(); })) << "waits in the English field";
  EXPECT_EQ(TheGlobals().formField, 2);
  EXPECT_EQ(Text(3, 70, 2), " #") << "the message row up to column 70";
  EXPECT_EQ(Text(2, 80, 1), " ") << "the script row to its last column";
}

}  // namespace
}  // namespace morv
