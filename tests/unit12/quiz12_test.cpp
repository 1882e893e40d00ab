// Edition 1.2 in the quiz: the Tibetan -> English question in Tibetan script
// shows the word in script only, without its Amdo reading on row 6.
#include <gtest/gtest.h>

#include "platform/Platform.h"
#include "program/Program.h"
#include "quiz/Quiz.h"
#include "quiz/QuizState.h"
#include "support/ProgramTest.h"
#include "ui/ProgramState.h"

namespace morv {
namespace {

class Quiz12 : public test::ProgramTest {};

TEST_F(Quiz12, TheScriptQuestionHasNoReading) {
  ArmErrorRecovery();
  OpenShippedFile("lista.ord", 7, 34);
  OpenShippedFile("mainfont.ord", 9, 50);
  SetGraphicsScreen();
  ClearScreen();
  TheGlobals().QuizKind = 1;
  TheGlobals().QuizScript = std::string("a");  // not the bare literal: g++ 12 -O3 warns wrongly
  QuizState& q = Program().Part<QuizState>();
  const char* words[] = {"", "nga", "ka", "kha", "ga"};
  for (int i = 1; i <= 4; ++i) q.choice[static_cast<size_t>(i)] = {static_cast<int16_t>(i), words[i], "e"};
  q.correctChoice = 1;
  EXPECT_FALSE(RunUntilIdle([] { ShowMultipleChoice(); }));
  EXPECT_EQ(Row(6), std::string(80, ' '));
  EXPECT_EQ(Text(10, 8, 4), " 1 e");
  bool drawn = false;
  for (int y = 60; y < 100; ++y)
    for (int x = 70; x < 90; ++x) drawn = drawn || console().Pixel(x, y) != 0;
  EXPECT_TRUE(drawn);
}

}  // namespace
}  // namespace morv
