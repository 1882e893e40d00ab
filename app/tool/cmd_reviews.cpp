// `morvante-tool reviews NAME [--stats] [--date YYYY-MM-DD]`: edition 1.4's
// memory of the database NAME from its review log, for scripts. Without
// --stats, one line a card, tab-separated under a header: the word (code,
// strict EWTS, English), the direction, the due date ("new" for a card never
// answered), stability in days, difficulty, answers and lapses. With
// --stats, the progress page's figures as "name: value" lines. The day is
// the system's, or the one --date names. The files are only read: a log
// that breaks its rules is named on standard error (check and repair deal
// with it) and its readable answers counted.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/tool/ScriptToolText.h"
#include "app/tool/Tool.h"
#include "app/tool/ToolSession.h"
#include "database/Database.h"
#include "database/DatabaseFiles.h"
#include "database/ReviewLog.h"
#include "exchange/Ewts.h"
#include "platform/Backend.h"
#include "platform/DataFiles.h"
#include "platform/Platform.h"
#include "platform/Strings.h"
#include "quiz/Reviews.h"
#include "script/StackTable.h"
#include "script/Unicode.h"

namespace morv::tool {
namespace {

std::vector<StudyLesson> LessonsOf(const std::string& words, const std::string& headlines) {
  const int64_t wordRecords = static_cast<int64_t>(words.size() / kWordRecordLength);
  std::vector<StudyLesson> lessons;
  for (size_t at = 0; at + kHeadlineRecordLength <= headlines.size(); at += kHeadlineRecordLength) {
    const HeadlineRecord h = DecodeHeadline(std::string_view(headlines).substr(at, kHeadlineRecordLength));
    const WordRange r = UsableRange(h, wordRecords);
    std::vector<std::pair<int16_t, WordRecord>> records;
    for (int16_t n = r.first; !r.Empty() && n <= r.last; ++n)
      records.emplace_back(n, DecodeWord(std::string_view(words).substr(static_cast<size_t>(n - 1) * kWordRecordLength,
                                                                        kWordRecordLength)));
    lessons.push_back({h.title, DistinctWords(records)});
  }
  return lessons;
}

// Strict EWTS, as the word export and the review export write it.
std::string Wylie(const std::string& code) { return exchange::EwtsText(code).value_or(""); }

void PrintCards(const ReviewHistory& history, const std::vector<StudyLesson>& lessons) {
  std::printf("code\twylie\tenglish\tdirection\tdue\tstability\tdifficulty\treviews\tlapses\n");
  std::vector<std::pair<std::string, std::string>> seen;
  for (const StudyLesson& lesson : lessons)
    for (const StudyWord& w : lesson.words)
      for (CardSide side : {CardSide::Recognition, CardSide::Recall}) {
        const CardState* c = history.Find(w.tibetan, w.english, side);
        const char* direction = side == CardSide::Recognition ? "tibetan-english" : "english-tibetan";
        if (!c) {
          std::printf("%s\t%s\t%s\t%s\tnew\t0\t0\t0\t0\n", w.tibetan.c_str(), Wylie(w.tibetan).c_str(),
                      w.english.c_str(), direction);
          continue;
        }
        std::printf("%s\t%s\t%s\t%s\t%s\t%.6f\t%.6f\t%d\t%d\n", w.tibetan.c_str(), Wylie(w.tibetan).c_str(),
                    w.english.c_str(), direction, DateText(DateOfDayNumber(c->dueDay)).c_str(), c->memory.stability,
                    c->memory.difficulty, c->reviews, c->lapses);
      }
}

void PrintStats(const ReviewHistory& history, const std::vector<StudyLesson>& lessons, int64_t today) {
  const ProgressFigures f = Progress(history, lessons, today);
  std::printf("date: %s\n", DateText(DateOfDayNumber(today)).c_str());
  std::printf("due today: %d\ndue tomorrow: %d\ndue in the next 7 days: %d\n", f.dueToday, f.dueTomorrow, f.dueWeek);
  std::printf("answers today: %d\nstreak: %d\nbest streak: %d\n", f.answersToday, f.streak, f.bestStreak);
  std::printf("right in the last 30 days: %d of %d\n", f.right30, f.answers30);
  std::printf("words new: %d\nwords learning: %d\nwords known: %d\n", f.fresh, f.learning, f.known);
  for (const LessonProgress& l : f.lessons)
    std::printf("lesson %s: %d new, %d learning, %d known\n", l.title.c_str(), l.fresh, l.learning, l.known);
  for (const auto& leech : f.leeches)
    std::printf("leech: %s = %s (%s, failed %d times)\n", Wylie(leech.word.tibetan).c_str(), leech.word.english.c_str(),
                leech.side == CardSide::Recognition ? "tibetan-english" : "english-tibetan", leech.lapses);
  std::vector<std::string> known;
  for (const std::string& code : f.knownTibetan)
    if (DrawableWord(code))
      if (const UnicodeResult u = ToUnicode(code); u.ok) known.push_back(u.text);
  for (const char* level : {"A0", "A1", "A2", "B1"}) {
    std::string list;
    const std::string path = LocateDataFile(std::string("graded-") + level + ".txt");
    if (path.empty() || !ReadWholeFile(path, list)) continue;
    const Coverage c = GradedCoverage(list, known);
    std::printf("graded %s: %d of %d\n", level, c.known, c.total);
  }
}

int Reviews(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  bool stats = false;
  std::optional<std::string> date;
  for (size_t i = 0; i < args.size(); ++i)
    if (args[i] == "--stats") {
      stats = true;
      args.erase(args.begin() + static_cast<long>(i));
      break;
    }
  if (!TakeOption(args, "--date", date) || args.size() != 1) return UsageError("reviews", args);
  // The system's date: the tool runs on the headless back-end, whose date
  // stands still.
  std::optional<CivilDate> day = date ? ParseDate(*date) : std::optional<CivilDate>(TheBackend().Backend::Today());
  if (!day) {
    std::fprintf(stderr, "reviews: --date wants YYYY-MM-DD, a day the calendar has\n");
    return 2;
  }
  const std::string base = DatabaseBase(args[0]);
  // The files read under the edit lock held shared: no answer half written.
  DatabaseFiles files;
  if (!ReadDatabaseFiles(base, files, "reviews")) return 1;
  if (files.wordRead != FileRead::Read || files.headlineRead != FileRead::Read) {
    std::fprintf(stderr, "reviews: no database %s (%s.tib and %s.tih) %s\n", base.c_str(), base.c_str(), base.c_str(),
                 DatabasePlaces(args[0]).c_str());
    return 1;
  }
  const std::string &words = files.words, &headlines = files.headlines;
  ReviewHistory history;
  const std::string logName = ReviewLogName(base + ".tib");
  if (files.reviewLog) {
    const std::string& log = *files.reviewLog;
    for (const std::string& b : ReviewLogBreaches(log, ReviewLogOwner(base + ".tib")))
      std::fprintf(stderr, "reviews: %s: %s\n", logName.c_str(), b.c_str());
    // Another database's answers are not this one's history.
    const ReviewLogState state = ScanReviewLog(log, {});
    if (state.headerBad || SameIgnoringCase(state.owner, ReviewLogOwner(base + ".tib")))
      ScanReviewLog(log, [&](const Review& r) { history.Add(r); });
  }
  const std::vector<StudyLesson> lessons = LessonsOf(words, headlines);
  if (stats)
    PrintStats(history, lessons, DayNumber(*day));
  else
    PrintCards(history, lessons);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

MORV_TOOL_COMMAND(reviews, "reviews",
                  "NAME [--stats] [--date YYYY-MM-DD]   each card's state from the review log, or the progress figures",
                  Reviews);

}  // namespace morv::tool
