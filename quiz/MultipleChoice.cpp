// A multiple-choice question: one word, four numbered answers, a digit.
//
// Tibetan is shown in the script the menu chose: drawn with the pen, as
// Wylie text, or as the Amdo reading printed with its raised symbols and
// marks. A phonetic reading needs the rows above and below its own, which is
// why the English-to-Tibetan choices stand three rows apart in that script.
#include <string>

#include "editions/Edition.h"
#include "input/Analysis.h"
#include "platform/Platform.h"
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

// The Amdo reading of a stored word. A word that fails the analysis (a file
// written by other means) shows the reading of the syllables before the
// failure.
void PrintReading(const std::string& tibetan, AnalysisContext context) {
  PrintPhonetic(AnalyseWord(tibetan, context).transcription);
}

int ChoiceRow(int i) {
  const Globals& g = TheGlobals();
  return g.QuizKind == kQuizChooseTibetan && g.QuizScript == "m" ? 3 * i + 8 : 2 * i + 8;
}

void ShowQuestionWord() {
  const Globals& g = TheGlobals();
  const QuizState& q = TheQuizState();
  const QuizChoice& right = q.choice[static_cast<size_t>(q.correctChoice)];
  MoveCursor(8, 10);
  if (g.QuizKind == kQuizChooseTibetan) {
    PrintText(right.english, false);
  } else if (g.QuizScript == "a") {
    DrawCommands("BM70,70");
    DrawStoredWord(right.tibetan, 8, 10);
    if constexpr (!kEdition12) {
      MoveCursor(6, 30);
      PrintReading(right.tibetan, AnalysisContext::QuizQuestion);
    }
  } else if (g.QuizScript == "c") {
    PrintText(WylieText(right.tibetan, CurrentAchungMark()), false);
  } else {
    PrintReading(right.tibetan, AnalysisContext::QuizQuestion);
  }
}

void ShowChoices() {
  const Globals& g = TheGlobals();
  for (int i = 1; i <= 4; ++i) {
    const QuizChoice& c = TheQuizState().choice[static_cast<size_t>(i)];
    MoveCursor(ChoiceRow(i), 8);
    PrintText(NumberText(static_cast<int16_t>(i)) + " ", false);
    if (g.QuizKind == kQuizChooseEnglish) {
      PrintText(c.english, false);
    } else if (g.QuizScript == "a") {
      DrawCommands("BM90, 100");
      for (int j = 0; j < i; ++j) DrawCommands("BD28");
      DrawStoredWord(c.tibetan, ChoiceRow(i), 11);
    } else if (g.QuizScript == "c") {
      PrintText(WylieText(c.tibetan, CurrentAchungMark()), false);
    } else {
      PrintReading(c.tibetan, AnalysisContext::QuizChoice);
    }
  }
}

}  // namespace

bool ShowMultipleChoice() {
  ShowQuestionWord();
  ShowChoices();
  int16_t code = kModeChoiceKey;
  std::string text;
  EditField(code, text, 0);
  if (code == kEsc) {
    ClearScreen();
    return false;
  }
  QuizState& q = TheQuizState();
  const int correct = q.correctChoice;
  JudgeAnswer(code == 48 + correct);
  if (code != 48 + correct) {
    Beep();
    MoveCursor(ChoiceRow(correct), 7);
    PrintAlert("\x10");
    WaitKey();
  }
  ClearWorkArea(2);
  return true;
}

}  // namespace morv
