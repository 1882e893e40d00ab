// Edition 1.4's progress page: what is due, what was done, the streak, the
// words known per lesson, the leeches and how much of the graded headword
// lists the known words cover, on the text screen, a page of lines that
// PgDn and PgUp turn, until Esc or Enter.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "database/Database.h"
#include "platform/DataFiles.h"
#include "platform/Platform.h"
#include "platform/Strings.h"
#include "quiz/Quiz.h"
#include "quiz/QuizState.h"
#include "quiz/Reviews.h"
#include "script/StackTable.h"
#include "script/Unicode.h"
#include "ui/EditField.h"
#include "ui/Keys.h"
#include "ui/ProgramState.h"
#include "ui/Widgets.h"

namespace morv {

namespace {

constexpr int kPageRows = 21;  // rows 3 to 23

std::string Padded(std::string text, size_t width) {
  if (text.size() > width) text.resize(width);
  text.resize(width, ' ');
  return text;
}

std::string Percent(int part, int whole) {
  return whole == 0 ? std::string("-") : std::to_string((part * 100 + whole / 2) / whole) + "%";
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> ProgressLines(const ProgressFigures& f) {
  std::vector<std::string> lines;
  lines.push_back("Cards due today: " + std::to_string(f.dueToday) + "    tomorrow: " + std::to_string(f.dueTomorrow) +
                  "    in the next 7 days: " + std::to_string(f.dueWeek));
  lines.push_back("Answers today: " + std::to_string(f.answersToday) +
                  "    right in the last 30 days: " + Percent(f.right30, f.answers30) + " (" +
                  std::to_string(f.right30) + " of " + std::to_string(f.answers30) + ")");
  lines.push_back("Streak: " + Counted(f.streak, "day") + " in a row    best: " + Counted(f.bestStreak, "day"));
  lines.push_back("");
  lines.push_back("Words: " + std::to_string(f.fresh) + " new, " + std::to_string(f.learning) + " learning, " +
                  std::to_string(f.known) + " known (both ways stable for 21 days)");
  lines.push_back("  " + Padded("Lesson", 44) + "     New  Learning     Known");
  for (const LessonProgress& l : f.lessons) {
    char numbers[40];
    std::snprintf(numbers, sizeof numbers, "%8d%10d%10d", l.fresh, l.learning, l.known);
    lines.push_back("  " + Padded(l.title, 44) + numbers);
  }
  lines.push_back("");
  if (f.leeches.empty()) {
    lines.push_back("Leeches (cards failed 8 times or more): none");
  } else {
    lines.push_back("Leeches (cards failed 8 times or more):");
    for (const auto& leech : f.leeches)
      lines.push_back("  " +
                      Padded(WylieText(leech.word.tibetan, CurrentAchungMark()) + " = " + leech.word.english, 50) +
                      (leech.side == CardSide::Recognition ? " Tib->Eng" : " Eng->Tib") + ", failed " +
                      std::to_string(leech.lapses) + " times");
  }
  lines.push_back("");
  std::vector<std::string> known;
  for (const std::string& code : f.knownTibetan)
    if (const UnicodeResult u = ToUnicode(code); u.ok) known.push_back(u.text);
  lines.push_back("Graded headword lists (Esukhia Corpora, CC BY 4.0):");
  for (const char* level : {"A0", "A1", "A2", "B1"}) {
    const std::string path = LocateDataFile(std::string("graded-") + level + ".txt");
    if (path.empty()) continue;
    const Coverage c = GradedCoverage(ReadText(path), known);
    lines.push_back(std::string("  you know ") + std::to_string(c.known) + " of the " + std::to_string(c.total) + " " +
                    level + " words");
  }
  return lines;
}

}  // namespace

void ShowProgress() {
  Globals& g = TheGlobals();
  RefreshCounts();
  SetGraphicsScreen();  // the log's notes, if any, stand on the graphics screen like the quiz's
  ClearScreen();
  const ReviewHistory history = LoadHistory();
  std::vector<StudyLesson> lessons;
  for (const HeadlineRecord& h : ReadAllHeadlines()) {
    StudyLesson lesson{h.title, {}};
    const WordRange r = UsableRange(h);
    std::vector<std::pair<int16_t, WordRecord>> records;
    for (int16_t n = r.first; !r.Empty() && n <= r.last; ++n) records.emplace_back(n, ReadWord(n));
    lesson.words = DistinctWords(records);
    lessons.push_back(std::move(lesson));
  }
  const std::vector<std::string> lines = ProgressLines(Progress(history, lessons, DayNumber(Today())));
  TheQuizState() = QuizState{};

  SetTextScreen();
  int top = 0;
  for (;;) {
    SetColour(7, 0);
    ClearScreen();
    SetColour(15, 0);
    PrintCentred(1, "PROGRESS   " + BaseNameOf(g.WordFileName) + "   " + DateText(Today()));
    SetColour(7, 0);
    for (int i = 0; i < kPageRows && top + i < static_cast<int>(lines.size()); ++i) {
      MoveCursor(3 + i, 3);
      PrintText(lines[static_cast<size_t>(top + i)].substr(0, 77), false);
    }
    const bool more = top + kPageRows < static_cast<int>(lines.size());
    PrintCentred(25, more || top > 0 ? "PgDn / PgUp: more   Esc: back to the menus" : "Esc: back to the menus");
    const int16_t key = WaitKey();
    if (key == kPgDn && more)
      top += kPageRows;
    else if (key == kPgUp && top > 0)
      top -= kPageRows;
    else if (key == kEsc || key == kEnter)
      break;
  }
  SetColour(7, 0);
  ClearScreen();
}

}  // namespace morv
