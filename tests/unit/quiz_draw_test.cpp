// The draws of the quiz questions: which records a question offers, from
// which lessons, and where its right answer stands, over many questions from
// many random states.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "quiz/Quiz.h"
#include "quiz/QuizState.h"
#include "ui/ProgramState.h"
#include "unit/database_fixture.h"

namespace morv {
namespace {

struct DrawCase {
  const char* name;
  const char* words;
  std::vector<QuizLesson> lessons;
  int kind;
  int scope;
  // What every question must show, beyond the rules every draw keeps.
  bool allWordsEachTime;  // the four records are exactly the words of all lessons
  int scopeAfter;         // ChoiceScope after the first question
};

const DrawCase kCases[] = {
    {"OneLessonOfFourUnderAllSelected", "ka kha ga nga", {{1, 4}}, 1, 2, true, 1},
    {"TwoLessonsOfTwo", "ka kha ga nga", {{1, 2}, {3, 4}}, 2, 2, true, 2},
    {"WithinHeadline", "ka kha ga nga ca cha ja nya", {{1, 4}, {5, 8}}, 1, 1, false, 1},
    {"FromAllSelected", "ka kha ga nga ca cha ja", {{1, 3}, {4, 4}, {5, 7}}, 2, 2, false, 2},
    {"ScopeNeverSetByTheMenu", "ka kha ga nga ca", {{1, 2}, {3, 5}}, 2, 0, false, 0},
    {"Written", "ka kha ga nga ca", {{1, 2}, {3, 5}}, 3, 2, false, 2},
};

void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

class QuizDraw : public test::ProgramTest, public ::testing::WithParamInterface<DrawCase> {};

int LessonOf(const std::vector<QuizLesson>& lessons, int record) {
  for (size_t i = 0; i < lessons.size(); ++i)
    if (record >= lessons[i].firstWord && record <= lessons[i].lastWord) return static_cast<int>(i);
  return -1;
}

TEST_P(QuizDraw, EveryQuestionKeepsTheRules) {
  const DrawCase& c = GetParam();
  test::WriteLayout("db", {"all:1-1", c.words});
  test::Load("db");
  Globals& g = TheGlobals();
  QuizState& q = Program().Part<QuizState>();
  g.QuizKind = static_cast<int16_t>(c.kind);
  g.ChoiceScope = static_cast<int16_t>(c.scope);
  q.lessonTable.assign(1, QuizLesson{});
  q.lessonTable.insert(q.lessonTable.end(), c.lessons.begin(), c.lessons.end());
  std::set<int> allWords;
  for (const QuizLesson& l : c.lessons)
    for (int r = l.firstWord; r <= l.lastWord; ++r) allWords.insert(r);

  const int choices = c.kind == 3 ? 1 : 4;
  std::set<int> lessonsSeen, mixedQuestions;
  int askedTwiceInARow = 0, previousRecord = 0;
  Program().random.SetState(4711);
  for (int question = 0; question < 400; ++question) {
    const std::string previous = q.lastAnswer;
    DrawQuestion();
    if (question == 0) {
      EXPECT_EQ(g.ChoiceScope, c.scopeAfter);
    }
    std::set<int> records, lessons;
    for (int k = 1; k <= choices; ++k) {
      const QuizChoice& choice = q.choice[static_cast<size_t>(k)];
      ASSERT_EQ(LessonOf(c.lessons, choice.record) >= 0, true) << "record " << choice.record;
      records.insert(choice.record);
      lessons.insert(LessonOf(c.lessons, choice.record));
      EXPECT_EQ(choice.tibetan, ReadWord(choice.record).tibetan);
      EXPECT_EQ(choice.english, test::Tagged("e", choice.record));
    }
    ASSERT_EQ(static_cast<int>(records.size()), choices) << "question " << question;
    if (c.kind == 3) {
      EXPECT_EQ(q.correctChoice, 1);
      EXPECT_TRUE(q.lastAnswer.empty());
      askedTwiceInARow += q.choice[1].record == previousRecord;
      previousRecord = q.choice[1].record;
    } else {
      ASSERT_GE(q.correctChoice, 1);
      ASSERT_LE(q.correctChoice, 4);
      EXPECT_NE(q.lastAnswer, previous) << "question " << question;
      EXPECT_EQ(q.lastAnswer, q.choice[static_cast<size_t>(q.correctChoice)].tibetan);
    }
    if (g.ChoiceScope == 1) {
      EXPECT_EQ(lessons.size(), 1u) << "question " << question;
    }
    if (c.allWordsEachTime) {
      EXPECT_EQ(records, allWords);
    }
    lessonsSeen.insert(lessons.begin(), lessons.end());
    if (lessons.size() > 1) mixedQuestions.insert(question);
  }
  // Every lesson is asked sooner or later; outside "Choices within headline"
  // a question may mix lessons.
  EXPECT_EQ(lessonsSeen.size(), c.lessons.size());
  if (c.scopeAfter != 1 && c.kind != 3) {
    EXPECT_FALSE(mixedQuestions.empty());
  }
  if (c.kind == 3) {
    EXPECT_GT(askedTwiceInARow, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, QuizDraw, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class QuizDrawFixture : public test::ProgramTest {};

// Four records of one Tibetan word: no position can differ from the previous
// right answer, so the draw accepts the repetition and the quiz goes on.
TEST_F(QuizDrawFixture, FourRecordsOfOneWordStillGiveAQuestion) {
  test::WriteLayout("db", {"same:1-4", "ka ka ka ka"});
  test::Load("db");
  TheGlobals().QuizKind = 1;
  TheGlobals().ChoiceScope = 1;
  QuizState& q = Program().Part<QuizState>();
  q.lessonTable = {{}, {1, 4}};
  for (int question = 0; question < 3; ++question) {
    DrawQuestion();
    EXPECT_GE(q.correctChoice, 1);
    EXPECT_LE(q.correctChoice, 4);
    EXPECT_EQ(q.lastAnswer, "ka");
  }
}

// Two words of one text among four: the right answer alternates between the
// repeated text and the others, never the same text twice in a row.
TEST_F(QuizDrawFixture, ARepeatedWordIsNeverTheRightAnswerTwiceInARow) {
  test::WriteLayout("db", {"l:1-4", "ka ka kha ga"});
  test::Load("db");
  TheGlobals().QuizKind = 2;
  TheGlobals().ChoiceScope = 1;
  QuizState& q = Program().Part<QuizState>();
  q.lessonTable = {{}, {1, 4}};
  std::string previous;
  for (int question = 0; question < 200; ++question) {
    DrawQuestion();
    ASSERT_NE(q.lastAnswer, previous) << "question " << question;
    previous = q.lastAnswer;
  }
}

}  // namespace
}  // namespace morv
