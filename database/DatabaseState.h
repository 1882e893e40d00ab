// State of this subsystem that only its own routines use, kept for one run of
// the program and rebuilt afresh by a restart (ui/ProgramState.h).
//
// The browser's state outlives one call of the browser: the quiz calls it a
// second time to show a message over the same page, and an edit hands the
// cursor to the redraw that follows it.
#pragma once

#include <cstdint>
#include <string>

#include "database/DatabaseFiles.h"
#include "database/DatabaseLock.h"
#include "ui/ProgramState.h"

namespace morv {

struct LessonList;

enum class BrowserLevel { Headlines, Words };

struct DatabaseState {
  BrowserLevel level = BrowserLevel::Headlines;
  bool selectionMode = false;
  int16_t top = 1;
  int16_t cursor = 1;
  int16_t rowsOnPage = 0;
  int16_t lastShown = 0;
  bool moreAbove = false, moreBelow = false;
  bool listEmpty = false;
  int16_t currentHeadline = 0;
  HeadlineRecord current;  // the record of currentHeadline while its words are shown
  int16_t savedTop = 0, savedCursor = 0;
  bool keepCursor = false;
  bool reopenLeftMenu = false;
  bool rowFourMessage = false;
  bool needFourWords = false;

  LessonList* lessons = nullptr;  // selection mode: the quiz's list

  // The damage check of the loaded database, made again when a file length
  // differs from the lengths it was made for (or after an edit).
  bool damageChecked = false;
  bool damaged = false;
  int64_t checkedWordLength = -1, checkedHeadlineLength = -1;

  // Edition 1.4: the review log open for appends during a quiz (empty for none).
  std::string openReviewLog;

  // The writer's lock of the loaded database (database/DatabaseLock.h), and
  // who held the one the last LockDatabase was refused.
  DatabaseLock writerLock;
  std::string lockRefusedBy;
};

inline DatabaseState& TheDatabaseState() { return Program().Part<DatabaseState>(); }

}  // namespace morv
