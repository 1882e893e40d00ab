// A written question: the English word, and the learner writes the Tibetan,
// letter by letter in script with the composer, or typed as Wylie or as the
// Amdo reading with the phonetic symbol keys.
//
// A composed word is compared with the letters the stored word is made of:
// the stored code writes out the inherent vowel of every root (ska), while
// the composer keeps the letters as typed (sk), so the stored word is first
// stripped of those vowels. A final tsheg is allowed to be typed or not.
#include <string>

#include "editions/Edition.h"
#include "input/Analysis.h"
#include "input/Composer.h"
#include "input/TypedText.h"
#include "platform/Platform.h"
#include "platform/Strings.h"
#include "quiz/Quiz.h"
#include "quiz/QuizState.h"
#include "script/Glyphs.h"
#include "script/StackTable.h"
#include "ui/EditField.h"
#include "ui/Keys.h"
#include "ui/ProgramState.h"
#include "ui/Widgets.h"

namespace morv {

namespace {

const QuizChoice& RightAnswer() { return TheQuizState().choice[1]; }

// A structure message of the syllable check stands on row 3, over the frame
// of the quiz header; the header is drawn again under it.
void RestoreHeader() {
  MoveCursor(3, 2);
  PrintText(std::string(18, ' '), false);
  DrawBox(1, 20, 3, 60);
  PrintCentred(2, "QUIZ");
}

bool ComposedQuestion() {
  Globals& g = TheGlobals();
  MoveCursor(15, 2);
  PrintText("Letter: ", false);
  DrawCommands("BM100,124");
  for (auto& e : g.composedElements) e.clear();
  g.composedCount = 0;
  g.composedWord.clear();
  g.composerActive = true;
  if (RunComposer(ReportRejectedLetter) == ComposerEnd::Abandoned) return false;
  CheckComposedAnswer();
  return true;
}

bool TypedQuestion() {
  const Globals& g = TheGlobals();
  const bool phonetic = g.QuizScript == "m";
  std::string expected;
  if (phonetic) {
    expected = AnalyseWord(RightAnswer().tibetan, AnalysisContext::QuizQuestion).transcription;
  } else {
    expected = WylieText(RightAnswer().tibetan, CurrentAchungMark());
  }
  int16_t code = phonetic ? kModeWrittenPhonetic : kModeWrittenAnswer;
  std::string typed;
  EditField(code, typed, 0);
  if (code == kEsc) {
    ClearScreen();
    return false;
  }
  QuizState& q = TheQuizState();
  JudgeAnswer(TypedAnswerRight(typed, expected));
  if (!q.lastRight) {
    Beep();
    MoveCursor(14, 12);
    if (phonetic) {
      SetColour(12);
      PrintPhonetic(expected);
      SetColour(7);
    } else {
      PrintAlert(expected);
    }
    WaitKey();
  }
  ClearWorkArea(1);
  return true;
}

}  // namespace

bool ComposedAnswerRight(std::string_view composedWord, std::string_view tibetan) {
  std::string_view composed = WithoutTrailingBlanks(composedWord);
  if (composed.empty()) return false;
  if (composed.back() == '\'') composed.remove_suffix(1);
  return composed == WithoutTrailingBlanks(ExpectedLetters(WithoutTrailingBlanks(tibetan)));
}

bool TypedAnswerRight(std::string_view typed, std::string_view expected) {
  return WithoutTrailingBlanks(typed) == WithoutTrailingBlanks(expected);
}

void ReportRejectedLetter(const AnalysisResult& rejected) {
  if (rejected.messageShown) RestoreHeader();
  Beep();
  MoveCursor(13, 2);
  PrintAlert("Not allowed combination!");
  MoveCursor(15, 10);
  PrintText(std::string(20, ' '), false);
}

void CheckComposedAnswer() {
  const Globals& g = TheGlobals();
  QuizState& q = TheQuizState();
  JudgeAnswer(ComposedAnswerRight(g.composedWord, RightAnswer().tibetan));
  if (!q.lastRight) {
    Beep();
    MoveCursor(15, 1);
    PrintText(std::string(79, ' '), false);
    DrawCommands("C12 BM100,160");
    DrawStoredWord(RightAnswer().tibetan, 12, 13);
    WaitKey();
    DrawCommands("C7");
  }
  ClearWorkArea(1);
}

bool ShowWrittenQuestion() {
  MoveCursor(8, 10);
  PrintText(RightAnswer().english, false);
  MoveCursor(10, 10);
  PrintText("=", false);
  return TheGlobals().QuizScript == "a" ? ComposedQuestion() : TypedQuestion();
}

}  // namespace morv
