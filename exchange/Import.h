// Vocabulary brought into a database: the records of a file read, every word
// taken through the word form's checks, the lessons made headlines, and the
// whole change made as one edit of the database (database/Journal.h), so that
// an import interrupted at any moment leaves the database as it was or with
// everything imported.
//
// Planning is pure (the text and the database before, in memory); applying
// changes the loaded database.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/Journal.h"
#include "exchange/Ewts.h"
#include "exchange/Table.h"
#include "exchange/Tibetan.h"
#include "exchange/Vocabulary.h"

namespace morv::exchange {

struct ImportOptions {
  std::optional<Format> format;                                // nullopt: from the header lines or the first record
  int tibetanColumn = 0, englishColumn = 0, lessonColumn = 0;  // 1-based; 0: found in the file
  TibetanAs tibetanAs = TibetanAs::Detect;
  std::string lesson = "Imported";      // for records without a lesson
  WylieStyle wylie = WylieStyle::Ewts;  // how Wylie fields are written
  std::string achungMark = "'";         // how the Wylie writes the a-chung
  bool skipBad = false;                 // land the good records when some are refused
};

struct Problem {
  int line = 0;       // 0: the file as a whole
  std::string field;  // "Tibetan", "English", "lesson", ...
  std::string reason;
  bool warning = false;  // reported, refuses nothing
};

struct ImportPlan {
  std::vector<Problem> problems;  // in line order
  int records = 0;                // records read
  int refused = 0;                // records refused
  int wordsAdded = 0, headlinesAdded = 0;
  bool lands = false;  // the import is to be made
  Vocabulary after;    // the database as the import leaves it
};

// `before` must keep the database's invariants.
ImportPlan PlanImport(std::string_view text, const Vocabulary& before, const ImportOptions& options);

// Plans the import against the loaded database (channels 1 and 3, with
// TheGlobals().WordFileName and HeadlineFileName set) and, when the plan lands, makes
// it as one edit. `outcome` is empty when nothing was to be made; a damaged
// database is refused as the browser refuses edits to it.
struct ImportResult {
  ImportPlan plan;
  std::optional<EditOutcome> outcome;
};
ImportResult ImportIntoLoadedDatabase(std::string_view text, const ImportOptions& options);

// The one edit that turns `before` into `after` when `after` only adds: the
// records that differ, written through the journal, or, when most words
// differ (a new database), the word file built whole as its copy from
// `after`'s words (which must outlive the edit) and only the headlines
// journalled.
DatabaseEdit EditBetween(const Vocabulary& before, const Vocabulary& after);

}  // namespace morv::exchange
