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
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "database/DatabaseFiles.h"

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
  ReplacePair,     // no copy: the writes are every record of both files, which
                   // are then cut to the last record written to each (0: none)
  ReplaceWords,    // the word file's copy is `wordFile`, the whole file after
                   // the edit (an import that moves most words); its journal
                   // is that of any word-file copy, kind 1, finished the same way
};

struct DatabaseEdit {
  CopyChange copy = CopyChange::None;
  int16_t position = 0;
  std::string bytes;                // the inserted word record
  std::vector<RecordWrite> writes;  // made after the copy has replaced its file
  // ReplaceWords: every word of the file after the edit, encoded into the
  // copy a block at a time. They belong to the caller and must outlive the edit.
  std::span<const WordRecord> wordFile;
};

enum class EditOutcome {
  Done,
  Refused,  // nothing changed; TheGlobals().LastFileError tells why
  Pending,  // committed but not finished (a later step failed): the next
            // opening of the database finishes it
};

// Applies the edit to the loaded database (channels 1 and 3 stay open),
// holding the edit lock (database/DatabaseLock.h) from the first step to the
// last; readers elsewhere that keep it longer than kEditWait make the
// operation fail as a disk that is not ready.
EditOutcome ApplyEdit(const DatabaseEdit& edit);

// Before a database is opened, by the holder of its writer's lock: finish an
// interrupted edit or remove what it left (under the edit lock), and remove a
// write probe left behind empty.
void FinishOrUndoEdit(const std::string& wordFile, const std::string& headlineFile);

std::string JournalName(const std::string& wordFile);

// The file a name leads to: symbolic links followed (a link's relative target
// counts from the link's own folder). An edit replaces that file, beside it,
// so that a database whose files are links keeps its two files together.
std::string FollowLinks(const std::string& name);

// What an interrupted edit left beside these files (the journal, the copies),
// for `morvante-tool check` and the browser's damage check. Only looks: it
// never opens anything, so it runs outside the program as well.
std::vector<std::string> LeftoversOfEdit(const std::string& wordFile, const std::string& headlineFile = "");

// What the files hold once an interrupted edit is finished, worked out in
// memory for a process that reads the database without changing it: with a
// complete journal (`journal`: its bytes), its copy, when it is there
// (`wordCopy` or `headlineCopy`: that file's bytes), takes its file's place
// and its records are written (a replaced pair is cut to them). Without a
// complete journal the files stay as they are, as the opening would undo the
// edit.
void FinishInMemory(std::string& words, std::string& headlines, const std::string& journal,
                    const std::optional<std::string>& wordCopy, const std::optional<std::string>& headlineCopy);

// ---- The journal's bytes (pure) ----------------------------------------------
inline constexpr int kJournalRecordLength = 140;
std::vector<std::string> EncodeJournal(CopyChange copy, const std::vector<RecordWrite>& writes);
// False when the records are not a complete journal.
bool DecodeJournal(const std::vector<std::string>& records, CopyChange& copy, std::vector<RecordWrite>& writes);
uint32_t Crc32(std::string_view bytes, uint32_t crc = 0);

// Renames a finished copy over its file in one step (the rename of an edit's
// step 3, under the fault hook and the recovery), the folder forced to the disk.
void ReplaceWithCopy(const std::string& copyName, const std::string& fileName);

}  // namespace morv
