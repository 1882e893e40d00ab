// A damaged database made sound again: the word file's records kept in their
// order, the headline ranges clipped to the words there are and cut again so
// that they follow the headline order without gaps or overlaps, and every
// word given to a lesson. Pure: the files' bytes in, the sound vocabulary and
// what changed out; the tool writes the files (keeping the originals) as
// one edit (PairEdit).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "database/Journal.h"
#include "exchange/Vocabulary.h"

namespace morv::exchange {

struct RepairPlan {
  Vocabulary after;
  std::vector<std::string> changes;  // one sentence each; empty when nothing was wrong
};

// The title of the headline made for words that no headline can take (a
// word file without any headline that has words).
inline constexpr const char* kRecoveredTitle = "Recovered words";

// With dropUndrawable, words whose Tibetan holds a letter unit the stack
// table lacks are left out (and named); otherwise they are kept as they are.
RepairPlan PlanRepair(std::string_view wordFile, std::string_view headlineFile, bool dropUndrawable);

// The one edit that makes the loaded database's two files exactly `v`'s:
// every record of both through the journal, the files then cut to them
// (CopyChange::ReplacePair), so that a repair or a rebuilt database replaces
// the old pair in one step and keeps links as links.
DatabaseEdit PairEdit(const Vocabulary& v);

}  // namespace morv::exchange
