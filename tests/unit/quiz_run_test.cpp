// The quiz from its start: the lessons it offers, the four-word minimum over
// the marked lessons, and a long quiz that must not deepen the stack.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "program/Program.h"
#include "quiz/Quiz.h"
#include "quiz/QuizState.h"
#include "ui/ProgramState.h"
#include "unit/database_fixture.h"

namespace morv {
namespace {

class QuizRun : public test::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ArmErrorRecovery();
  }
  void Database(const std::string& headlines, const std::string& words) {
    test::WriteLayout("db", {headlines, words});
    test::Load("db");
  }
};

struct ListCase {
  const char* headlines;
  int scope;
  std::vector<int16_t> listed;
};

// Which headlines the selection offers: four words or more under "Choices
// within headline", any word otherwise, and only words the word file holds.
TEST_F(QuizRun, TheLessonsOffered) {
  const ListCase cases[] = {
      {"a:1-4 none:0-0 three:5-7 b:8-12", 1, {1, 4}},
      {"a:1-4 none:0-0 three:5-7 b:8-12", 2, {1, 3, 4}},
      {"a:1-4 none:0-0 three:5-7 b:8-12", 0, {1, 3, 4}},
      {"a:1-4 past:10-13 cut:9-14", 1, {1, 3}},  // the file ends at record 12
      {"a:1-4 past:13-14 cut:11-14", 2, {1, 3}},
  };
  for (const ListCase& c : cases) {
    CloseAllFiles();
    ResetProgramState();
    Database(c.headlines, "ka kha ga nga ca cha ja nya ta tha da na");
    TheGlobals().ChoiceScope = static_cast<int16_t>(c.scope);
    TheGlobals().QuizKind = 1;
    EXPECT_FALSE(RunUntilIdle([] { StartQuiz(); }));
    const LessonList& list = Program().Part<QuizState>().lessons;
    EXPECT_EQ(std::vector<int16_t>(list.headline.begin() + 1, list.headline.end()), c.listed)
        << c.headlines << " scope " << c.scope;
  }
}

// Two headlines over the same two records add up to four, but they hold
// only two different words: not enough for four different choices.
TEST_F(QuizRun, OverlappingLessonsCountTheirWordsOnce) {
  Database("a:1-2 b:1-2 c:3-4", "ka kha ga nga");
  TheGlobals().QuizKind = 1;
  TheGlobals().QuizScript = "c";
  TheGlobals().ChoiceScope = 2;
  for (const char* key : {"Enter", "Down", "Enter", "F8"}) Press(key);
  EXPECT_FALSE(RunUntilIdle([] { StartQuiz(); }));
  EXPECT_EQ(Text(4, 2, 37), "A total of at least 4 words required!");
  // Afresh: a and c together are four words, and the quiz begins.
  for (const char* key : {"F8", "Enter", "Down", "Down", "Enter", "F8"}) Press(key);
  EXPECT_FALSE(RunUntilIdle([] { StartQuiz(); }));
  EXPECT_EQ(Text(2, 39, 4), "QUIZ");
}

// A stored word that breaks the syllable rules (a file written by other
// means) makes the reading printed for a question fail with a message of its
// own. The question still goes on.
struct DamagedCase {
  int kind;
  const char* script;
};

TEST_F(QuizRun, AReadingThatFailsLetsTheQuestionGoOn) {
  OpenShippedFile("lista.ord", 7, 34);
  const DamagedCase cases[] = {{1, "m"}, {2, "m"}, {3, "m"}};
  for (const DamagedCase& c : cases) {
    ResetProgramState();
    SetGraphicsScreen();
    ClearScreen();
    TheGlobals().QuizKind = static_cast<int16_t>(c.kind);
    TheGlobals().QuizScript = c.script;
    QuizState& q = Program().Part<QuizState>();
    const char* words[] = {"", "k+k+k+k+k", "ka", "kha", "ga"};
    for (int i = 1; i <= 4; ++i) q.choice[static_cast<size_t>(i)] = {static_cast<int16_t>(i), words[i], "e"};
    q.correctChoice = 1;
    Press("Esc");
    EXPECT_TRUE(RunUntilIdle([&c] { c.kind == 3 ? ShowWrittenQuestion() : ShowMultipleChoice(); })) << c.kind;
  }
}

// A stored word the stack table does not know (a file written by other
// means) cannot be drawn: where the quiz would draw it, in the question, a
// choice or the right answer after a wrong composed one, its code stands
// marked, as in the browser, and the quiz goes on instead of showing the
// unexpected-error screen.
struct UndrawableCase {
  int kind;
  const char* keys;
  int row, column;
};

TEST_F(QuizRun, AWordTheScriptCannotDrawIsShownAsItsCode) {
  OpenShippedFile("lista.ord", 7, 34);
  OpenShippedFile("mainfont.ord", 9, 50);
  const UndrawableCase cases[] = {
      {1, "", 8, 10},        // the question word
      {2, "", 10, 11},       // choice 1
      {3, "Enter", 12, 13},  // the right answer under an empty composed word
  };
  for (const UndrawableCase& c : cases) {
    ResetProgramState();
    SetGraphicsScreen();
    ClearScreen();
    TheGlobals().QuizKind = static_cast<int16_t>(c.kind);
    TheGlobals().QuizScript = std::string("a");  // not the bare literal: g++ 12 -O3 warns wrongly
    QuizState& q = Program().Part<QuizState>();
    const char* words[] = {"", "xq+zz", "ka", "kha", "ga"};
    for (int i = 1; i <= 4; ++i) q.choice[static_cast<size_t>(i)] = {static_cast<int16_t>(i), words[i], "e"};
    q.correctChoice = 1;
    if (*c.keys) Press(c.keys);
    EXPECT_FALSE(RunUntilIdle([&c] { c.kind == 3 ? ShowWrittenQuestion() : ShowMultipleChoice(); })) << c.kind;
    EXPECT_EQ(Text(c.row, c.column, 7), "\xA8 xq+zz") << c.kind;
    EXPECT_NE(Text(4, 2, 6), "Ooops!") << c.kind;
  }
}

// Each answered question returns to the quiz's loop before the next one is
// asked: the wait for the answer of the last question stands exactly as deep
// in the stack as that of the first.
TEST_F(QuizRun, AHundredThousandQuestionsRunInConstantStack) {
  Database("l:1-4", "ka kha ga nga");
  TheGlobals().QuizKind = 3;
  TheGlobals().QuizScript = "c";
  TheGlobals().ChoiceScope = 2;
  Press("Enter");
  Press("F8");
  uintptr_t first = 0, last = 0;
  auto depth = [](uintptr_t& at) {
    return [&at](const Console&) { at = reinterpret_cast<uintptr_t>(__builtin_frame_address(0)); };
  };
  keys.PushAction(depth(first));
  const std::string enter = *KeyCodeFromName("Enter");
  for (int question = 0; question < 100000; ++question) {
    keys.PushKey(enter);  // no answer: wrong
    keys.PushKey(enter);  // after the right answer is shown
  }
  keys.PushAction(depth(last));
  Press("Esc");
  EXPECT_TRUE(RunUntilIdle([] { StartQuiz(); }));
  EXPECT_NE(first, 0u);
  EXPECT_EQ(first, last);
  EXPECT_FALSE(keys.StepsLeft());
}

}  // namespace
}  // namespace morv
