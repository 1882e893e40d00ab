// Edition 1.4's review: the cards due today, the most overdue first, then
// new cards up to the day's limit, asked through the quiz's own screens
// (multiple choice, or a written answer for the English-to-Tibetan cards when
// the menu chose it), each answer appended to the review log before the next
// question. It ends, when the queue is done or on Esc, with a line of what
// was done and what is due tomorrow.
//
// Also the logging of the ordinary quiz's answers in edition 1.4, so that
// every answer counts, and the reading of the log both share.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "database/Database.h"
#include "database/ReviewLog.h"
#include "editions/Edition.h"
#include "platform/Platform.h"
#include "platform/Strings.h"
#include "quiz/Quiz.h"
#include "quiz/QuizState.h"
#include "quiz/Reviews.h"
#include "ui/EditField.h"
#include "ui/ProgramState.h"
#include "ui/Settings.h"
#include "ui/Widgets.h"

namespace morv {

namespace {

// Notes of the review log (a damaged log set aside, a clock that looks
// wrong) on a page of their own, until a key.
void ShowLogNotes(const ReviewLogNotes& notes) {
  if (notes.lines.empty()) return;
  ClearScreen();
  Beep();
  int row = 8;
  for (const std::string& line : notes.lines) {
    // Wrapped at the last blank that leaves a piece of at most 76 characters.
    for (size_t at = 0; at < line.size() && row < 22;) {
      size_t n = std::min<size_t>(76, line.size() - at);
      if (at + n < line.size()) {
        const size_t blank = line.rfind(' ', at + n);
        if (blank != std::string::npos && blank > at) n = blank - at;
      }
      MoveCursor(row++, 3);
      PrintAlert(line.substr(at, n));
      at += n;
      while (at < line.size() && line[at] == ' ') ++at;
    }
    ++row;
  }
  const std::string prompt = "Press any key to continue...";
  PrintCentred(24, prompt);
  WaitKey();
  // Row 24 lies below a question's work area, which is all the clearing
  // reaches when the notes come between two questions.
  PrintCentred(24, std::string(prompt.size(), ' '));
  ClearScreen();
}

std::vector<std::pair<int16_t, WordRecord>> WordsOf(const std::vector<WordRange>& ranges) {
  std::vector<std::pair<int16_t, WordRecord>> words;
  std::vector<bool> taken(static_cast<size_t>(TheGlobals().WordCount) + 1, false);
  for (const WordRange& r : ranges)
    for (int16_t n = r.first; !r.Empty() && n <= r.last; ++n)
      if (!taken[static_cast<size_t>(n)]) {
        taken[static_cast<size_t>(n)] = true;
        words.emplace_back(n, ReadWord(n));
      }
  std::sort(words.begin(), words.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return words;
}

// The three wrong choices of a multiple-choice card: other records of the
// lessons, of other content than the right word where there are enough.
void DrawChoices(const QueuedCard& card, const std::vector<std::pair<int16_t, WordRecord>>& scope) {
  QuizState& q = TheQuizState();
  std::vector<size_t> others, same;
  for (size_t i = 0; i < scope.size(); ++i) {
    if (scope[i].first == card.word.record) continue;
    const bool alike = scope[i].second.tibetan == card.word.tibetan || scope[i].second.english == card.word.english;
    (alike ? same : others).push_back(i);
  }
  q.correctChoice = Pick(4);
  for (int k = 1; k <= 4; ++k) {
    QuizChoice& c = q.choice[static_cast<size_t>(k)];
    if (k == q.correctChoice) {
      c = {card.word.record, card.word.tibetan, card.word.english};
      continue;
    }
    std::vector<size_t>& pool = others.empty() ? same : others;
    if (pool.empty()) {  // fewer than four records: the menus do not let this happen
      c = {card.word.record, card.word.tibetan, card.word.english};
      continue;
    }
    const size_t at = static_cast<size_t>(Pick(static_cast<int>(pool.size())) - 1);
    const auto& [record, word] = scope[pool[at]];
    c = {record, word.tibetan, word.english};
    pool.erase(pool.begin() + static_cast<long>(at));
  }
}

struct Tally {
  int asked = 0, right = 0, fresh = 0;
};

}  // namespace

ReviewHistory LoadHistory(bool showNotes) {
  QuizState& q = TheQuizState();
  const int64_t now = LocalSecondsNow();
  ReviewLogNotes notes;
  ReviewHistory history = LoadReviewHistory(TheGlobals().WordFileName, now, notes);
  q.logLatest = std::max(q.logLatest, history.Latest());
  if (!showNotes) return history;
  ShowLogNotes(notes);
  // Answers dated after the clock were just reported: the first answer of
  // the quiz would report the same clock again.
  if (q.logLatest > now) q.clockNoted = true;
  return history;
}

void JudgeAnswer(bool right) {
  QuizState& q = TheQuizState();
  q.lastRight = right;
  if (!Edition14()) return;
  const QuizChoice& word = q.choice[static_cast<size_t>(q.correctChoice)];
  const int64_t now = LocalSecondsNow();
  const Review review{word.tibetan,  word.english,
                      q.askedSide,   now,
                      right ? 3 : 1, static_cast<uint32_t>(std::clamp<int64_t>(now - q.shownAt, 0, 86400) * 1000)};
  const ReviewLogNotes notes = AppendReview(TheGlobals().WordFileName, review, q.logLatest);
  // Each note once a quiz: every answer after it would say the same.
  if (notes.answerLost ? !q.lossNoted : (!notes.lines.empty() && !q.clockNoted)) {
    (notes.answerLost ? q.lossNoted : q.clockNoted) = true;
    q.pendingNotes = notes.lines;
  }
}

bool ShowPendingNotes() {
  QuizState& q = TheQuizState();
  if (q.pendingNotes.empty()) return false;
  ShowLogNotes({q.pendingNotes});
  q.pendingNotes.clear();
  return true;
}

void StartReview() {
  Globals& g = TheGlobals();
  const int16_t kind = g.QuizKind;  // the menus' choice for the English-to-Tibetan cards
  RefreshCounts();
  std::vector<WordRange> ranges;
  if (g.ReviewScope == 2) {
    QuizState& q = TheQuizState();
    q.lessons = LessonsOfAtLeast(1);
    for (;;) {
      q.lessons.ClearSelection();
      if (RunLessonSelection(q.lessons, false) == SelectionResult::Abandoned) {
        TheQuizState() = QuizState{};
        return;
      }
      ranges.clear();
      int records = 0;
      for (int p = 1; p <= q.lessons.length; ++p)
        if (q.lessons.selected[static_cast<size_t>(p)] && q.lessons.headline[static_cast<size_t>(p)] > 0) {
          ranges.push_back(UsableRange(ReadHeadline(q.lessons.headline[static_cast<size_t>(p)])));
          records += ranges.back().Size();
        }
      if (records >= 4) break;
      if (RunLessonSelection(q.lessons, true) == SelectionResult::Abandoned) {
        TheQuizState() = QuizState{};
        return;
      }
    }
  } else {
    SetGraphicsScreen();
    for (const HeadlineRecord& h : ReadAllHeadlines()) ranges.push_back(UsableRange(h));
  }
  SeedFromClock();
  ClearScreen();
  const auto scope = WordsOf(ranges);
  const std::vector<StudyWord> words = DistinctWords(scope);
  ReviewHistory history = LoadHistory();
  const int64_t today = DayNumber(Today());
  const std::vector<QueuedCard> queue = ReviewQueue(history, words, today, NewWordsPerDayOf(g.settings));

  Tally tally;
  QuizState& q = TheQuizState();
  for (const QueuedCard& card : queue) {
    g.QuizKind = card.side == CardSide::Recognition ? kQuizChooseEnglish : kind;
    DrawQuizHeader("REVIEW " + std::to_string(tally.asked + 1) + " of " + std::to_string(queue.size()));
    if (g.QuizKind == kQuizWrite) {
      q.correctChoice = 1;
      q.choice[1] = {card.word.record, card.word.tibetan, card.word.english};
    } else {
      DrawChoices(card, scope);
    }
    q.askedSide = card.side;
    q.shownAt = LocalSecondsNow();
    const bool goOn = g.QuizKind == kQuizWrite ? ShowWrittenQuestion() : ShowMultipleChoice();
    if (!goOn) break;
    ShowPendingNotes();  // the next question draws its screen afresh
    ++tally.asked;
    tally.right += q.lastRight;
    tally.fresh += card.fresh;
  }
  g.QuizKind = kind;
  CloseReviewLog();
  // Cards answered wrongly today come back tomorrow; those not reached stay
  // due. The count is the log's, read again: it holds the answers the disk
  // took (one it refused is not counted), and a long review's reading saves
  // the cards' state for the next one. Its notes were shown at the start.
  ReviewHistory after = LoadHistory(false);
  SetGraphicsScreen();
  SetColour(7);
  ClearScreen();
  DrawBox(1, 20, 3, 60);
  PrintCentred(2, "REVIEW");
  std::string done = queue.empty()
                         ? "Nothing is due today."
                         : "Reviewed " + std::to_string(tally.asked) + " of " +
                               Counted(static_cast<long long>(queue.size()), "card") + ": " +
                               std::to_string(tally.right) + " right, " + std::to_string(tally.asked - tally.right) +
                               " wrong, " + std::to_string(tally.fresh) + " new.";
  PrintCentred(10, done);
  PrintCentred(12, "Due tomorrow: " + Counted(DueBy(after, words, today + 1), "card") + ".");
  PrintCentred(24, "Press any key to continue...");
  WaitKey();
  ClearScreen();
  TheQuizState() = QuizState{};
}

}  // namespace morv
