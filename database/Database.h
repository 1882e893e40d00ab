// The word database: files, browser, editing and the database prompt.
//
// The browser has two uses. The main loop runs it in edit mode, where the
// learner inserts and deletes headlines and words and changes database. The
// quiz runs it in selection mode over a list of lessons it has built, lets
// the learner mark some, and gets control back when they press F8 (or Esc).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "database/DatabaseFiles.h"

namespace morv {

// The browser in edit mode at the headline level, first page (main loop).
void RunDatabaseBrowser();

// The lessons the quiz offers: list positions 1 to `length` name headline
// records; index 0 of both vectors is unused. `selected` holds 0 or 1.
struct LessonList {
  int16_t length = 0;
  std::vector<int16_t> headline;  // size length + 1
  std::vector<uint8_t> selected;  // size length + 1
  int16_t selectedCount = 0;

  // Builds the list of the given headline numbers with nothing selected.
  static LessonList Of(const std::vector<int16_t>& headlines);
  void ClearSelection();
};

enum class SelectionResult {
  Chosen,     // F8 with at least one lesson selected
  Abandoned,  // Esc: the caller goes back to the main menu
};

// The browser in selection mode over `lessons` (held by the caller for the
// whole call; the browser toggles its flags and count).
//
// With needFourWords false the browser starts afresh: headline level, first
// page, cursor on row 1. With needFourWords true it keeps the screen, page and
// cursor of the previous call, prints "A total of at least 4 words required!"
// on row 4 and waits for keys.
SelectionResult RunLessonSelection(LessonList& lessons, bool needFourWords);

// The words of a headline that can be read without leaving the word file: its
// range clipped to the records the file holds, empty (0, 0) when nothing
// usable is left. For a database that keeps its invariants this is the
// headline's own range. The quiz reads words only through this.
struct WordRange {
  int16_t first = 0, last = 0;
  bool Empty() const { return first <= 0 || last < first; }
  int16_t Size() const { return Empty() ? int16_t(0) : int16_t(last - first + 1); }
};
WordRange UsableRange(const HeadlineRecord& headline);
// The same, for a word file of `wordRecords` whole records.
WordRange UsableRange(const HeadlineRecord& headline, int64_t wordRecords);

// Every headline of the loaded database (HeadlineCount of them), read in one go.
std::vector<HeadlineRecord> ReadAllHeadlines();

// The lessons the quiz offers: the headlines, in order, whose usable range
// holds at least `words` words.
LessonList LessonsOfAtLeast(int words);

// Reads both counts into WordCount and HeadlineCount and shows the word count
// at the right of the menu bar.
void RefreshCounts();

// True when the loaded database breaks an invariant of its files (checked again
// whenever a file length has changed since the last check, and after every
// edit). The browser then shows a message on row 4 and refuses every edit.
bool DatabaseDamaged();

// A stored word the stack table does not know (DrawableWord false): its code
// after kUndrawableMark, in light red, at (row, column), wherever the browser
// or the quiz would draw it, write its Wylie or its transcription. Drawing it
// would end on the unexpected-error screen.
void PrintUndrawable(const std::string& tibetan, int row, int column);

// The text the browser shows on row 4 for a damaged database.
inline constexpr const char* kDamagedMessage = "DATABASE DAMAGED! Changes refused.";
// ... and when an insertion would go past 32767 words or headlines.
inline constexpr const char* kDatabaseFullMessage = "DATABASE FULL!";

}  // namespace morv
