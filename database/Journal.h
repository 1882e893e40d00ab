// Every insertion and deletion changes the database as one step: a kill at
// any moment leaves it as it was before the edit or as it is after it.
//
// A file that shrinks or has records moved is rebuilt in its temporary copy
// (the file name ending in "t") and renamed over the file once the copy's data
// has reached the disk; a rename is the one step that cannot be seen half
// done. An edit that also rewrites records of the other file first writes
// those records, with their numbers, to a journal (the word file name ending
// in "j"); a checksum in its first record makes it count only once it is
// complete. From then on the edit is committed: the copy is renamed, the
// records are written, and the journal is removed. Opening the database
// finishes a committed edit (the rename, then the writes again, which give
// the same result however often they run) and removes what an uncommitted one
// left. docs/DATABASE.md describes the journal's records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace morv {

// One record of the word file (channel 1) or the headline file (channel 3)
// as it stands after the edit.
struct RecordWrite {
  int channel = 0;
  int16_t record = 0;
  std::string bytes;
};

enum class CopyChange {
  None,
  InsertWord,      // the word file gets `bytes` as record `position`
  RemoveWord,      // word record `position` goes
  RemoveHeadline,  // headline record `position` goes
  InsertHeadline,  // the headline file gets `bytes` as record `position`
};

struct DatabaseEdit {
  CopyChange copy = CopyChange::None;
  int16_t position = 0;
  std::string bytes;                // the inserted word record
  std::vector<RecordWrite> writes;  // made after the copy has replaced its file
};

enum class EditOutcome {
  Done,
  Refused,  // nothing changed; TheGlobals().LastFileError tells why
  Pending,  // committed but not finished (a later step failed): the next
            // opening of the database finishes it
};

// Applies the edit to the loaded database (channels 1 and 3 stay open).
EditOutcome ApplyEdit(const DatabaseEdit& edit);

// Before a database is opened: finish an interrupted edit or remove what it
// left, and remove a write probe left behind empty.
void FinishOrUndoEdit(const std::string& wordFile, const std::string& headlineFile);

std::string JournalName(const std::string& wordFile);

// What an interrupted edit left beside these files (the journal, the copies),
// for `morvante-tool check` and the browser's damage check. Only looks: it
// never opens anything, so it runs outside the program as well.
std::vector<std::string> LeftoversOfEdit(const std::string& wordFile, const std::string& headlineFile = "");

// ---- The journal's bytes (pure) ----------------------------------------------
inline constexpr int kJournalRecordLength = 140;
std::vector<std::string> EncodeJournal(CopyChange copy, const std::vector<RecordWrite>& writes);
// False when the records are not a complete journal.
bool DecodeJournal(const std::vector<std::string>& records, CopyChange& copy, std::vector<RecordWrite>& writes);
uint32_t Crc32(std::string_view bytes, uint32_t crc = 0);

}  // namespace morv
