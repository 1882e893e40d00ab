// The word entry form: what reaches the word file, and the refusals that
// reopen the Tibetan field.
#include <gtest/gtest.h>

#include "database/Database.h"
#include "database/DatabaseState.h"
#include "database/Steps.h"
#include "platform/DataFiles.h"
#include "platform/Platform.h"
#include "program/Program.h"
#include "ui/ProgramState.h"
#include "unit/database_fixture.h"

namespace morv {
namespace {

class WordForm : public test::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    test::OpenFormOnOneWord();
  }

  // Types each field (an entry of the list, then Enter) and runs the form.
  bool Run(const std::vector<std::string>& fields, BrowserStep* step = nullptr) {
    for (const std::string& f : fields) {
      Keys(f);
      Press("Enter");
    }
    return RunUntilIdle([&] {
      const BrowserStep s = RunWordForm();
      if (step) *step = s;
    });
  }
};

TEST_F(WordForm, AnAcceptedWordIsStoredInItsNormalizedForm) {
  struct Case {
    const char* typed;
    const char* stored;
  };
  for (const Case& c : {Case{"ka", "ka"}, Case{"bo d'ska d", "bo+d'ska+d"}}) {
    SCOPED_TRACE(c.typed);
    BrowserStep step{};
    ASSERT_TRUE(Run({c.typed, "  an English text  "}, &step));
    EXPECT_EQ(step, BrowserStep::Redraw);
    const WordRecord stored = ReadWord(2);
    EXPECT_EQ(stored.tibetan, c.stored);
    EXPECT_EQ(stored.english, "  an English text");
    EXPECT_EQ(TheGlobals().formField, 0);
    CloseFile(kWordChannel);
    CloseFile(kHeadlineChannel);
    test::WriteLayout("db", {"a:1-1", "nga"});
    test::Load("db");
    Program().Part<DatabaseState>().current = ReadHeadline(1);
    Program().Part<DatabaseState>().cursor = 1;
  }
}

TEST_F(WordForm, RefusedWordsReopenTheTibetanFieldWithTheirMessage) {
  struct Case {
    const char* typed;
    const char* message;
  };
  const Case cases[] = {
      {"k k k k k k k k k k k k k k k", "A maximum of 14 letters allowed!"},
      {"ka ka ka ka ka", "Max 4 characters allowed in a syllable!"},
      {"qqq", "Unacceptable combination!"},
      // The plus key, unlike Space, may open the field; alone it is no word.
      {"+", "Unacceptable combination!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The form waits in the reopened Tibetan field: nothing is stored.
    EXPECT_FALSE(Run({c.typed}));
    EXPECT_EQ(Text(3, 2, static_cast<int>(std::string(c.message).size())), c.message);
    EXPECT_EQ(Text(4, 2, 10), "Tibetan = ");
    EXPECT_EQ(CountWords(), 1);
  }
}

TEST_F(WordForm, EscInTheEnglishFieldStoresNothing) {
  Keys("ka");
  Press("Enter");
  Keys("pillar");
  Press("Esc");
  BrowserStep step{};
  ASSERT_TRUE(RunUntilIdle([&] { step = RunWordForm(); }));
  EXPECT_EQ(step, BrowserStep::Redraw);
  EXPECT_EQ(CountWords(), 1);
  EXPECT_EQ(TheGlobals().formField, 0);
}

// Esc blanks rows 2 to 4 over 50 columns in this edition (79 in edition 1.2).
TEST_F(WordForm, EscBlanksFiftyColumnsOfTheFormRows) {
  Keys("ka");
  Press("Enter");
  Keys(std::string(60, 'x'));
  Press("Esc");
  ASSERT_TRUE(RunUntilIdle([] { RunWordForm(); }));
  EXPECT_EQ(Text(4, 1, 50), std::string(50, ' '));
  EXPECT_EQ(Text(4, 51, 10), std::string(10, 'x'));
}

}  // namespace
}  // namespace morv
