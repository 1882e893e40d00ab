// Inserting and deleting headlines and words from the browser in edit mode.
//
// The word file holds no headline links: the headline ranges are the only
// grouping, so every insertion or deletion of a word renumbers the ranges
// after it. Each routine here works out the whole change first (the records
// that move, the ranges that shift) as one DatabaseEdit, and ApplyEdit makes
// it in one step (Journal.h), so an interruption never leaves the two files
// out of step. The browser's cursor moves only once the edit has been made: a
// refused edit leaves the page and the cursor exactly as they were.
#include <string>
#include <vector>

#include "database/Database.h"
#include "database/DatabaseState.h"
#include "database/Journal.h"
#include "database/Steps.h"
#include "platform/Platform.h"
#include "ui/EditField.h"
#include "ui/ProgramState.h"
#include "ui/Widgets.h"

namespace morv {

namespace {

RecordWrite HeadlineWrite(int16_t n, const HeadlineRecord& h) { return {kHeadlineChannel, n, EncodeHeadline(h)}; }

// Headlines first to last in one read.
std::vector<HeadlineRecord> ReadHeadlines(int16_t first, int16_t last) {
  std::vector<HeadlineRecord> records;
  if (last < first) return records;
  const std::string bytes = ReadRecords(kHeadlineChannel, first, last - first + 1);
  records.reserve(static_cast<size_t>(last - first + 1));
  for (size_t at = 0; at + kHeadlineRecordLength <= bytes.size(); at += kHeadlineRecordLength)
    records.push_back(DecodeHeadline(std::string_view(bytes).substr(at, kHeadlineRecordLength)));
  return records;
}

// After ApplyEdit: Done goes on; Refused and Pending leave the page as it is
// with the message of the error recovery on row 4.
bool Full(int16_t count) { return RefusedAsFull(count); }

bool Made(EditOutcome outcome) {
  ForgetDamageCheck();
  if (outcome == EditOutcome::Done) return true;
  TheDatabaseState().rowFourMessage = true;
  return false;
}

}  // namespace

// A database holds at most 32767 records of each kind: the record numbers are
// 16-bit in memory, and one more would wrap them round.
bool RefusedAsFull(int16_t count) {
  if (count < kMostRecords) return false;
  Beep();
  MoveCursor(4, 2);
  PrintText(kDatabaseFullMessage, false);
  TheDatabaseState().rowFourMessage = true;
  return true;
}

BrowserStep StoreHeadline(const std::string& title) {
  DatabaseState& s = TheDatabaseState();
  Globals& g = TheGlobals();
  g.LastFileError = 0;
  if (!ProbeWritable()) {
    s.rowFourMessage = true;
    return BrowserStep::KeyWait;
  }
  const int16_t p = static_cast<int16_t>(s.cursor + s.top - 1);
  const int16_t n = g.HeadlineCount;
  if (Full(n)) return BrowserStep::KeyWait;
  const HeadlineRecord fresh{title, 0, 0};
  DatabaseEdit edit;
  if (n == 0 || p >= n) {
    edit.writes.push_back(HeadlineWrite(static_cast<int16_t>(n + 1), fresh));
  } else {
    // Records p+1 to n move up one place, in a copy of the file: the new
    // headline follows the one under the cursor.
    edit.copy = CopyChange::InsertHeadline;
    edit.position = static_cast<int16_t>(p + 1);
    edit.bytes = EncodeHeadline(fresh);
  }
  if (!Made(ApplyEdit(edit))) return BrowserStep::KeyWait;

  if (s.cursor == kHeadlinesPerPage) {
    s.cursor = 1;
    s.moreAbove = true;
    s.top = static_cast<int16_t>(s.lastShown + 1);
  } else if (n > 0) {
    ++s.cursor;
    s.keepCursor = true;
  }
  return BrowserStep::Redraw;
}

namespace {

// Where a new word of the empty headline h goes: right after the words of
// the nearest headline before it that has any, else first.
int16_t PlaceInEmptyHeadline(int16_t h) {
  for (int16_t k = static_cast<int16_t>(h - 1); k >= 1; --k) {
    const HeadlineRecord before = ReadHeadline(k);
    if (before.lastWord > 0) return static_cast<int16_t>(before.lastWord + 1);
  }
  return 1;
}

// The new word appended after the last word of the file: written in place,
// its headline h (record `own`) one word longer.
DatabaseEdit AppendingEdit(const std::string& record, int16_t h, HeadlineRecord own, int16_t position) {
  DatabaseEdit edit;
  edit.writes.push_back({kWordChannel, position, record});
  if (own.firstWord == 0)
    own.firstWord = own.lastWord = position;
  else
    ++own.lastWord;
  edit.writes.push_back(HeadlineWrite(h, own));
  return edit;
}

// The new word inserted before word `position`: the words from there on move
// up one, and so do the ranges of headline h and of every later headline
// with words (later empty headlines stay 0 and 0).
DatabaseEdit InsertingEdit(const std::string& record, int16_t h, int16_t headlines, bool headlineWasEmpty,
                           int16_t position) {
  DatabaseEdit edit;
  edit.copy = CopyChange::InsertWord;
  edit.position = position;
  edit.bytes = record;
  std::vector<HeadlineRecord> later = ReadHeadlines(h, headlines);
  for (int k = 0; k < static_cast<int>(later.size()); ++k) {
    HeadlineRecord& r = later[static_cast<size_t>(k)];
    if (k > 0 && r.lastWord == 0) continue;
    if (k == 0 && headlineWasEmpty) {
      r.firstWord = r.lastWord = position;
    } else {
      ++r.lastWord;
      if (k > 0) ++r.firstWord;
    }
    edit.writes.push_back(HeadlineWrite(static_cast<int16_t>(h + k), r));
  }
  return edit;
}

}  // namespace

BrowserStep StoreWord(const std::string& tibetan, const std::string& english) {
  DatabaseState& s = TheDatabaseState();
  Globals& g = TheGlobals();
  const int16_t h = s.currentHeadline;
  const int16_t headlines = CountHeadlines();

  const HeadlineRecord own = ReadHeadline(h);
  const bool headlineWasEmpty = own.firstWord == 0;
  const int16_t position = headlineWasEmpty ? PlaceInEmptyHeadline(h) : static_cast<int16_t>(s.cursor + s.top);

  const int16_t n = CountWords();
  if (Full(n)) return BrowserStep::KeyWait;
  g.LastFileError = 0;
  if (!ProbeWritable()) {
    s.rowFourMessage = true;
    return BrowserStep::KeyWait;
  }
  const DatabaseEdit edit =
      position == n + 1 ? AppendingEdit(EncodeWord({tibetan, english}), h, own, position)
                        : InsertingEdit(EncodeWord({tibetan, english}), h, headlines, headlineWasEmpty, position);
  if (!Made(ApplyEdit(edit))) return BrowserStep::KeyWait;

  g.formField = 0;
  // The first word of a headline that had none stands at the top of its list.
  if (headlineWasEmpty) s.top = position;
  s.current = ReadHeadline(h);
  if (s.listEmpty) {
    // The headline had no words: the redraw shows the new one on row 1.
  } else if (s.cursor == kWordsPerPage) {
    s.cursor = 1;
    s.moreAbove = true;
    s.top = static_cast<int16_t>(s.lastShown + 1);
  } else {
    ++s.cursor;
    s.keepCursor = true;
  }
  return BrowserStep::Redraw;
}

namespace {

BrowserStep DeleteWord() {
  DatabaseState& s = TheDatabaseState();
  const int16_t h = s.currentHeadline;
  const int16_t d = static_cast<int16_t>(s.cursor + s.top - 1);
  const HeadlineRecord own = ReadHeadline(h);
  const bool wasOnlyWord = own.firstWord == own.lastWord;
  const int16_t headlines = CountHeadlines();

  DatabaseEdit edit;
  edit.copy = CopyChange::RemoveWord;
  edit.position = d;
  std::vector<HeadlineRecord> later = ReadHeadlines(h, headlines);
  for (int k = 0; k < static_cast<int>(later.size()); ++k) {
    const int16_t number = static_cast<int16_t>(h + k);
    HeadlineRecord& r = later[static_cast<size_t>(k)];
    if (k == 0 && wasOnlyWord) {
      r.firstWord = r.lastWord = 0;
    } else if (r.firstWord > 0) {
      --r.lastWord;
      if (k > 0) --r.firstWord;
    }
    edit.writes.push_back(HeadlineWrite(number, r));
  }
  if (!Made(ApplyEdit(edit))) return BrowserStep::KeyWait;

  s.keepCursor = true;
  if (s.cursor == 1 && d == own.lastWord) {
    if (!wasOnlyWord) {
      s.top = static_cast<int16_t>(s.top - kWordsPerPage);
      s.cursor = kWordsPerPage;
    }
  } else if (s.cursor > 1) {
    --s.cursor;
  }
  s.current = ReadHeadline(h);
  return BrowserStep::Redraw;
}

BrowserStep DeleteHeadline(int16_t p) {
  DatabaseState& s = TheDatabaseState();
  const int16_t before = TheGlobals().HeadlineCount;
  DatabaseEdit edit;
  edit.copy = CopyChange::RemoveHeadline;
  edit.position = p;
  if (!Made(ApplyEdit(edit))) return BrowserStep::KeyWait;

  s.keepCursor = true;
  if (s.cursor == 1 && s.top > 1 && s.top == before) {
    s.top = static_cast<int16_t>(s.top - kHeadlinesPerPage);
    s.cursor = kHeadlinesPerPage;
  } else if (s.cursor > 1) {
    --s.cursor;
  }
  return BrowserStep::Redraw;
}

}  // namespace

BrowserStep DeletionDialogue() {
  DatabaseState& s = TheDatabaseState();
  const bool words = s.level == BrowserLevel::Words;
  const int16_t p = static_cast<int16_t>(s.cursor + s.top - 1);
  if (!words && ReadHeadline(p).firstWord > 0) {
    Beep();
    s.rowFourMessage = true;
    MoveCursor(4, 2);
    PrintText("DIRECTORY NOT EMPTY!", false);
    return BrowserStep::KeyWait;
  }
  MoveCursor(4, 2);
  PrintText("DELETE THIS ITEM (y/n) ?", false);
  int16_t key = kModeDeleteConfirm;
  std::string text;
  EditField(key, text, 0);
  MoveCursor(4, 1);
  PrintText(std::string(60, ' '), false);
  if (key != 'y' && key != 'Y') return BrowserStep::KeyWait;
  TheGlobals().LastFileError = 0;
  return words ? DeleteWord() : DeleteHeadline(p);
}

}  // namespace morv
