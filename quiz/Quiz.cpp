// The quiz: the lessons the learner marks, then questions drawn at random
// from them until Esc.
//
// Lessons are read only through UsableRange, so a headline whose range runs
// past the word file offers just the words the file holds, and one with none
// is not offered. The four-word minimum counts distinct records: for a sound
// database that is the sum of the lesson sizes, and for ranges that overlap
// it keeps the draw of four different records from running for ever.
//
// Each question is one call of NextQuestion that returns when the answer has
// been judged; StartQuiz's loop asks the next one.
#include "quiz/Quiz.h"

#include <algorithm>
#include <utility>

#include "database/Database.h"
#include "editions/Edition.h"
#include "platform/Platform.h"
#include "quiz/QuizState.h"
#include "quiz/Reviews.h"
#include "script/Glyphs.h"
#include "ui/ProgramState.h"
#include "ui/Widgets.h"

namespace morv {

namespace {

// When all four choices carry the previous right answer's text, the draw of
// the right answer accepts the repetition after this many draws.
constexpr int kRightAnswerDraws = 100;

LessonList BuildLessonList() { return LessonsOfAtLeast(TheGlobals().ChoiceScope == 1 ? 4 : 1); }

// Fills the lesson table from the marks; returns the number of distinct
// word records the selected lessons hold together.
int FillLessonTable() {
  QuizState& q = TheQuizState();
  q.lessonTable.assign(1, QuizLesson{});
  std::vector<std::pair<int, int>> ranges;
  int taken = 0;
  for (int p = 1; p <= q.lessons.length && taken < q.lessons.selectedCount; ++p) {
    if (!q.lessons.selected[static_cast<size_t>(p)]) continue;
    const int16_t headline = q.lessons.headline[static_cast<size_t>(p)];
    if (headline <= 0) continue;
    ++taken;
    const WordRange range = UsableRange(ReadHeadline(headline));
    if (range.Empty()) continue;
    q.lessonTable.push_back({range.first, range.last});
    ranges.emplace_back(range.first, range.last);
  }
  std::sort(ranges.begin(), ranges.end());
  int words = 0, covered = 0;  // records 1 to covered are counted
  for (auto [first, last] : ranges) {
    first = std::max(first, covered + 1);
    if (last >= first) words += last - first + 1;
    covered = std::max(covered, last);
  }
  return words;
}

// The lesson selection with its four-word minimum; false on Esc.
bool SelectLessons() {
  QuizState& q = TheQuizState();
  for (;;) {
    q.lessons.ClearSelection();
    q.lastAnswer.clear();
    if (RunLessonSelection(q.lessons, false) == SelectionResult::Abandoned) return false;
    if (FillLessonTable() >= 4) return true;
    // The message over the same page; the next F8 starts the choice afresh.
    if (RunLessonSelection(q.lessons, true) == SelectionResult::Abandoned) return false;
  }
}

}  // namespace

int Pick(int n) { return 1 + Program().random.Below(n); }

void DrawQuizHeader(const std::string& title) {
  // The quiz screen's grey: the review comes straight from the menus, whose
  // last colour is the highlight's white.
  SetColour(7);
  DrawQuizScreen(title);
}

void DrawQuizScreen(const std::string& title) {
  const Globals& g = TheGlobals();
  ClearScreen();
  DrawBox(1, 20, 3, 60);
  PrintCentred(2, title);
  if (g.QuizKind == kQuizWrite && g.QuizScript == "m") {
    ShowFunctionKeyHelp();
  } else if (g.QuizKind == kQuizWrite && g.QuizScript == "a") {
    DrawBox(21, 2, 24, 78);
    PrintCentred(22, "SPACE BAR = Insert Character   ' = Next Syllable   ENTER = Accept");
    PrintCentred(23, "DELETE = Delete previous   ESC = Quit");
  }
}

void DrawStoredWord(const std::string& tibetan, int row, int column) {
  if (DrawableWord(tibetan))
    DrawTibetanWord(tibetan);
  else
    PrintUndrawable(tibetan, row, column);
}

void DrawQuestion() {
  Globals& g = TheGlobals();
  QuizState& q = TheQuizState();
  const bool multiple = g.QuizKind != kQuizWrite;
  const int n = multiple ? 4 : 1;
  const int m = static_cast<int>(q.lessonTable.size()) - 1;
  int fixed = 0;
  for (int k = 1; k <= n; ++k) {
    int16_t record = 0;
    for (;;) {
      int lesson = fixed;
      if (lesson == 0) {
        if (m == 1) {
          lesson = fixed = 1;
          g.ChoiceScope = 1;
        } else {
          lesson = Pick(m);
          if (g.ChoiceScope == 1) fixed = lesson;
        }
      }
      const QuizLesson& l = q.lessonTable[static_cast<size_t>(lesson)];
      const int size = l.lastWord - l.firstWord + 1;
      record = static_cast<int16_t>(l.firstWord + Pick(size) - 1);
      bool repeated = false;
      if (multiple)
        for (int j = 1; j < k; ++j) repeated = repeated || q.choice[static_cast<size_t>(j)].record == record;
      if (!repeated) break;
    }
    const WordRecord word = ReadWord(record);
    q.choice[static_cast<size_t>(k)] = {record, word.tibetan, word.english};
  }
  if (!multiple) {
    q.correctChoice = 1;
    return;
  }
  bool anyDiffers = false;
  for (int k = 1; k <= 4; ++k) anyDiffers = anyDiffers || q.choice[static_cast<size_t>(k)].tibetan != q.lastAnswer;
  // While one choice differs the draws go on until they meet it (the
  // generator passes through all its states); when none does, the
  // repetition is accepted after a fixed number of draws.
  int draws = 0;
  do q.correctChoice = Pick(4);
  while (q.choice[static_cast<size_t>(q.correctChoice)].tibetan == q.lastAnswer &&
         (anyDiffers || ++draws < kRightAnswerDraws));
  q.lastAnswer = q.choice[static_cast<size_t>(q.correctChoice)].tibetan;
}

bool NextQuestion() {
  DrawQuestion();
  if (Edition14()) {
    // Every answer of edition 1.4 counts for its card (JudgeAnswer).
    QuizState& q = TheQuizState();
    q.askedSide = TheGlobals().QuizKind == kQuizChooseEnglish ? CardSide::Recognition : CardSide::Recall;
    q.shownAt = LocalSecondsNow();
  }
  const bool goOn = TheGlobals().QuizKind == kQuizWrite ? ShowWrittenQuestion() : ShowMultipleChoice();
  if (goOn && ShowPendingNotes()) DrawQuizHeader("QUIZ");
  return goOn;
}

void StartQuiz() {
  RefreshCounts();
  TheQuizState().lessons = BuildLessonList();
  if (!SelectLessons()) return;
  SeedFromClock();
  if (Edition14()) {
    ClearScreen();
    LoadHistory();  // its notes first, and the latest answer for the clock's check
  }

  DrawQuizScreen("QUIZ");
  while (NextQuestion()) {
  }
  CloseReviewLog();
  TheQuizState() = QuizState{};
}

}  // namespace morv
