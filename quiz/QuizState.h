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
#include "database/ReviewLog.h"
#include "ui/ProgramState.h"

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
  std::string lastAnswer;               // Tibetan text of the previous multiple-choice right answer
  std::array<QuizChoice, 5> choice{};   // choices 1 to 4; index 0 unused
  int correctChoice = 0;

  // The judgement of the last answer. Edition 1.4: the side of the card
  // asked and when it was shown, for the review log; the latest time the
  // log holds; the log's notes of the last answer, shown after its question
  // (once a quiz).
  bool lastRight = false;
  CardSide askedSide = CardSide::Recognition;
  int64_t shownAt = 0;
  int64_t logLatest = 0;
  std::vector<std::string> pendingNotes;
  bool clockNoted = false;
  bool lossNoted = false;  // an answer the disk did not take was reported (once a quiz)
};

inline QuizState& TheQuizState() { return Program().Part<QuizState>(); }

}  // namespace morv
