// State of this subsystem that only its own routines use, kept for one run of
// the program and rebuilt afresh by a restart (ui/ProgramState.h).
//
// A quiz keeps its lessons, the previous right answer and the question being
// asked; nothing of it outlives the quiz except what the menus own
// (QuizKind, QuizScript, ChoiceScope in Globals).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "database/Database.h"

namespace morv {

// One selected lesson: the word records the quiz may ask from it.
struct QuizLesson {
  int16_t firstWord = 0, lastWord = 0;
};

// One of the four words of a question (kind 3 uses choice 1 only).
struct QuizChoice {
  int16_t record = 0;
  std::string tibetan, english;  // trailing blanks removed
};

struct QuizState {
  LessonList lessons;
  std::vector<QuizLesson> lessonTable;  // lessons 1 to m in list order; index 0 unused
  std::string lastAnswer;  // Tibetan text of the previous multiple-choice right answer
  std::array<QuizChoice, 5> choice{};  // choices 1 to 4; index 0 unused
  int correctChoice = 0;

  // Edition 1.4: the judgement of the last answer and when it was made, for
  // the review log; the latest time the log holds; whether a note of the log
  // was shown this quiz (and so the quiz screen must be drawn again).
  bool lastRight = false;
  int64_t judgedAt = 0;
  int64_t logLatest = 0;
  bool clockNoted = false, headerLost = false;
};

}  // namespace morv
