// Edition 1.4's memory of answers: each card's state replayed from the
// review log (database/ReviewLog.h) through the scheduler (quiz/Fsrs.h), the
// queue of cards a review asks, and the figures of the progress page.
//
// Pure: the answers, the database's words and the day in; states, queues and
// figures out. Days are day numbers of the local calendar
// (platform/Platform.h DayNumber); an answer counts on the day its local
// time falls in.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "database/DatabaseFiles.h"
#include "database/ReviewLog.h"
#include "quiz/Fsrs.h"

// The graded lists ship as data/graded-A0.txt ... graded-B1.txt.

namespace morv {

struct CardState {
  Memory memory;
  int64_t lastDay = 0, dueDay = 0;
  int reviews = 0, lapses = 0;  // answers, and of them "again"
};

// A card failed this many times is a leech: the progress page names it.
inline constexpr int kLeechLapses = 8;
// A word is known when both its cards are at least this stable.
inline constexpr double kKnownStability = 21;

std::string CardKey(std::string_view tibetan, std::string_view english, CardSide side);

class ReviewHistory {
 public:
  // One answer, in the order of the log. An answer dated before the card's
  // previous one counts as given on the same day (a clock set back).
  void Add(const Review& review);
  const CardState* Find(std::string_view tibetan, std::string_view english, CardSide side) const;

  struct Day {
    int answers = 0, right = 0;
  };
  const std::map<int64_t, Day>& Days() const { return days_; }
  // The latest time of an answer added (not of those a saved state holds).
  int64_t Latest() const { return latest_; }
  // Every card with its key, in the order first met (EncodeReviewState).
  template <class Each>
  void ForEachCard(Each each) const {
    for (const Entry& e : entries_) each(e.key, e.state);
  }
  size_t CardCount() const { return entries_.size(); }
  // A card and a day as a saved state holds them (DecodeReviewState).
  void Restore(const std::string& key, const CardState& card);
  void RestoreDay(int64_t day, Day d) { days_[day] = d; }

 private:
  // The cards in a flat table of open addressing over their keys' hashes: a
  // replay of a long log looks a card up for every answer, and a table of
  // nodes costs a miss of the cache for each node on the way. The states
  // stand in a deque, so a state found stays where it is as cards are added.
  struct Slot {
    uint64_t hash = 0;
    uint32_t entry = 0;  // 0 for a free slot, else the index in entries_ plus 1
  };
  struct Entry {
    std::string key;
    CardState state;
  };
  // The card of `key`, made new (never answered) when the table lacks it.
  CardState& CardFor(const std::string& key);
  size_t SlotOf(std::string_view key, uint64_t hash) const;
  void Grow();

  Scheduler scheduler_;
  std::string key_;          // the card key of the answer being added, its room kept
  std::vector<Slot> slots_;  // a power of two of them, at most half taken
  std::deque<Entry> entries_;
  std::map<int64_t, Day> days_;
  int64_t latest_ = 0;
};

// A word of the database as a review asks it; record is its first record
// (two records with the same content are one word).
struct StudyWord {
  int16_t record = 0;
  std::string tibetan, english;
};
// The words of these records, each content once, in record order.
std::vector<StudyWord> DistinctWords(const std::vector<std::pair<int16_t, WordRecord>>& records);

struct QueuedCard {
  StudyWord word;
  CardSide side = CardSide::Recognition;
  bool fresh = false;  // never answered
  int64_t dueDay = 0;
};

// The cards a review asks today: those due (due day today or before), the
// most overdue first, then cards never answered, in word order, up to
// `newPerDay` less those first answered today, the recognition cards of these
// before their recall cards.
std::vector<QueuedCard> ReviewQueue(const ReviewHistory& history, const std::vector<StudyWord>& words, int64_t today,
                                    int newPerDay);
// Cards of these words due on or before `day` (answered ones only).
int DueBy(const ReviewHistory& history, const std::vector<StudyWord>& words, int64_t day);

struct LessonProgress {
  std::string title;
  int fresh = 0, learning = 0, known = 0;  // words
};

struct ProgressFigures {
  int dueToday = 0, dueTomorrow = 0, dueWeek = 0;  // the week: tomorrow and the 6 days after
  int answersToday = 0;
  int streak = 0, bestStreak = 0;          // days in a row with an answer; the current one ends today or yesterday
  int right30 = 0, answers30 = 0;          // the last 30 days, today included
  int fresh = 0, learning = 0, known = 0;  // words of the whole database, each content once
  std::vector<LessonProgress> lessons;
  struct Leech {
    StudyWord word;
    CardSide side;
    int lapses;
  };
  std::vector<Leech> leeches;             // cards failed kLeechLapses times or more
  std::vector<std::string> knownTibetan;  // the code of every known word
};

// Of the graded headword list `headwords` (Unicode Tibetan, one a line;
// lines without Tibetan are skipped), how many headwords there are and how many the
// Unicode forms `known` hold, a final tsheg or shad ignored on both sides.
struct Coverage {
  int known = 0, total = 0;
};
Coverage GradedCoverage(std::string_view headwords, const std::vector<std::string>& known);

struct StudyLesson {
  std::string title;
  std::vector<StudyWord> words;
};
ProgressFigures Progress(const ReviewHistory& history, const std::vector<StudyLesson>& lessons, int64_t today);

bool KnownWord(const ReviewHistory& history, const StudyWord& word);

// The saved state of the cards (NAME.tis, database/ReviewLog.h): every
// card's state and every day's answers as the log up to `place` leaves them,
// so that a reading goes on from there instead of replaying every answer.
std::string EncodeReviewState(const ReviewHistory& history, const ReviewLogPlace& place);
// False, leaving both as they were, for bytes that are not a whole state.
bool DecodeReviewState(std::string_view bytes, ReviewHistory& history, ReviewLogPlace& place);

// The history of the loaded database's cards: the saved state and the answers
// after it, or every answer; a new state is saved when the reading replayed
// many answers. `notes` gets the log's notes for the learner.
ReviewHistory LoadReviewHistory(const std::string& wordFileName, int64_t now, ReviewLogNotes& notes);

}  // namespace morv
