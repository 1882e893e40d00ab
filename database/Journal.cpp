// The one-step edit of a database: temporary copy, journal, finishing at open.
// Journal.h gives the design; the order of the steps below is what makes every
// interruption end in the state before or the state after the edit:
//
//   1. build the copy (if the edit needs one) and force it to the disk;
//   2. write the journal (if the edit rewrites records), checksum record last,
//      and force it to the disk: from here on the edit is committed;
//   3. rename the copy over its file;
//   4. write the journal's records into the files;
//   5. remove the journal.
//
// Steps 1 and 2 are undone by removing what they made. An edit without a
// journal commits at its rename (step 3). Failures before the commit (a
// write-protected disk, an abandoned copy) close and remove the copy so that
// the database stays usable and the next deletion can make the copy again.
#include "database/Journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "database/Files.h"
#include "ui/ProgramState.h"
#include "platform/Attempt.h"
#include "platform/Backend.h"
#include "platform/FileErrors.h"
#include "platform/Platform.h"

namespace morv {

namespace {

constexpr char kMagic[] = "MORVJRN1";

void PutU32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

uint32_t GetU32(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(s[at + i])) << (8 * i);
  return v;
}

int RecordLengthOf(int channel) { return channel == kWordChannel ? kWordRecordLength : kHeadlineRecordLength; }

bool Exists(const std::string& name) {
  std::error_code ec;
  return std::filesystem::exists(name, ec);
}

// Used only to take back what an abandoned edit made: the error recovery has
// already reported the failure, and a second report would only repeat it.
void RemoveQuietly(const std::string& name) {
  std::error_code ec;
  std::filesystem::remove(name, ec);
}

void CloseQuietly(int channel) {
  if (ChannelOpen(channel)) {
    try {
      CloseFile(channel);
    } catch (...) {
    }
  }
}

bool Failed() { return G().LastFileError != 0; }

// Forces the folder holding `fileName` to the disk, so that a name just made
// or changed in it survives a crash of the system, not only of the program.
void SyncFolderOf(const std::string& fileName) {
  std::filesystem::path folder = std::filesystem::path(fileName).parent_path();
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    (void)::fsync(fd);
    ::close(fd);
  }
}

// Puts the finished copy in the place of the file in one step. The platform's
// RenameFile refuses an existing target (deleting the file first would open a
// moment in which neither name holds the learner's words), so the replacing
// rename is made here, under the same fault injection and error recovery. The
// folder is forced to the disk as well, so that the new name survives a crash.
void ReplaceFile(const std::string& copyName, const std::string& fileName) {
  detail::Attempt([&] {
    if (BadFileName(copyName) || BadFileName(fileName)) return 64;
    if (int fault = TheBackend().InjectedFault(FileOp::Rename, copyName)) return fault;
    if (std::rename(copyName.c_str(), fileName.c_str()) != 0) return FileErrorCode(errno, FileOp::Rename);
    SyncFolderOf(fileName);
    return 0;
  });
}

// Step 1: the copy of the word file (channel 1 to 2) or the headline file
// (channel 3 to 4) with the edit's change. False when it was abandoned; the
// copy is then closed and removed.
bool BuildCopy(const DatabaseEdit& edit, int source, int copyChannel, const std::string& copyName) {
  const int length = RecordLengthOf(source);
  RemoveQuietly(copyName);  // a stale copy would keep records past the new end
  OpenRecordFile(copyName, copyChannel, length);
  if (Failed()) {
    CloseQuietly(copyChannel);
    RemoveQuietly(copyName);
    return false;
  }
  const int n = RecordCount(FileLength(source), length);
  int next = 0;
  auto put = [&](const std::string& bytes) {
    WriteRecord(copyChannel, ++next, bytes);
    return !Failed();
  };
  bool ok = !Failed();
  for (int s = 1; ok && s <= n; ++s) {
    if (edit.copy == CopyChange::InsertWord && s == edit.position) ok = put(edit.bytes);
    if (!ok) break;
    if (edit.copy != CopyChange::InsertWord && s == edit.position) continue;
    std::string bytes = ReadRecord(source, s);
    ok = !Failed() && put(bytes);
  }
  if (ok && edit.copy == CopyChange::InsertWord && edit.position > n) ok = put(edit.bytes);
  if (ok) SyncFile(copyChannel);
  if (ok && !Failed()) {
    CloseFile(copyChannel);
    if (!Failed()) return true;
  }
  CloseQuietly(copyChannel);
  RemoveQuietly(copyName);
  return false;
}

// Step 2. False when the journal could not be written; it is then removed.
bool WriteJournal(const std::string& name, CopyChange copy, const std::vector<RecordWrite>& writes) {
  const std::vector<std::string> records = EncodeJournal(copy, writes);
  RemoveQuietly(name);
  OpenRecordFile(name, kJournalChannel, kJournalRecordLength);
  bool ok = !Failed();
  // Record 1 stays blank (not a journal) until everything after it is down.
  if (ok) WriteRecord(kJournalChannel, 1, std::string(kJournalRecordLength, '\0'));
  for (size_t i = 1; ok && i < records.size(); ++i) {
    ok = !Failed();
    if (ok) WriteRecord(kJournalChannel, static_cast<int>(i + 1), records[i]);
  }
  if (ok && !Failed()) SyncFile(kJournalChannel);
  if (ok && !Failed()) WriteRecord(kJournalChannel, 1, records[0]);
  if (ok && !Failed()) SyncFile(kJournalChannel);
  if (ok && !Failed()) CloseFile(kJournalChannel);
  // The journal's own name must be on the disk before any record it holds is
  // written into the files.
  if (ok && !Failed()) SyncFolderOf(name);
  if (ok && !Failed()) return true;
  CloseQuietly(kJournalChannel);
  RemoveQuietly(name);
  return false;
}

void ApplyWrites(const std::vector<RecordWrite>& writes) {
  bool word = false, headline = false;
  for (const RecordWrite& w : writes) {
    if (Failed()) return;
    WriteRecord(w.channel, w.record, w.bytes);
    (w.channel == kWordChannel ? word : headline) = true;
  }
  if (word && !Failed()) SyncFile(kWordChannel);
  if (headline && !Failed()) SyncFile(kHeadlineChannel);
}

}  // namespace

std::string JournalName(const std::string& wordFile) {
  if (wordFile.empty()) return "j";
  std::string name = wordFile;
  name.back() = 'j';
  return name;
}

uint32_t Crc32(const std::string& bytes, uint32_t crc) {
  crc = ~crc;
  for (unsigned char c : bytes) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

std::vector<std::string> EncodeJournal(CopyChange copy, const std::vector<RecordWrite>& writes) {
  std::vector<std::string> records(1, std::string(kJournalRecordLength, '\0'));
  uint32_t crc = 0;
  for (const RecordWrite& w : writes) {
    std::string entry(kJournalRecordLength, '\0');
    entry[0] = static_cast<char>(w.channel);
    PutU32(entry, 1, static_cast<uint32_t>(w.record));
    std::string data = w.bytes;
    data.resize(RecordLengthOf(w.channel), '\0');
    entry.replace(5, data.size(), data);
    crc = Crc32(entry, crc);
    records.push_back(entry);
  }
  std::string& header = records[0];
  header.replace(0, 8, kMagic, 8);
  header[8] = static_cast<char>(copy);
  PutU32(header, 9, static_cast<uint32_t>(writes.size()));
  PutU32(header, 13, crc);
  PutU32(header, 17, Crc32(header.substr(0, 17)));
  return records;
}

bool DecodeJournal(const std::vector<std::string>& records, CopyChange& copy, std::vector<RecordWrite>& writes) {
  if (records.empty()) return false;
  std::string header = records[0];
  header.resize(kJournalRecordLength, '\0');
  if (header.compare(0, 8, kMagic, 8) != 0) return false;
  if (GetU32(header, 17) != Crc32(header.substr(0, 17))) return false;
  const uint32_t count = GetU32(header, 9);
  if (count != records.size() - 1) return false;
  const int kind = static_cast<unsigned char>(header[8]);
  if (kind > static_cast<int>(CopyChange::RemoveHeadline)) return false;
  uint32_t crc = 0;
  std::vector<RecordWrite> decoded;
  for (size_t i = 1; i < records.size(); ++i) {
    std::string entry = records[i];
    if (entry.size() != kJournalRecordLength) return false;
    crc = Crc32(entry, crc);
    const int channel = static_cast<unsigned char>(entry[0]);
    const uint32_t record = GetU32(entry, 1);
    if ((channel != kWordChannel && channel != kHeadlineChannel) || record < 1 || record > 32767) return false;
    decoded.push_back({channel, static_cast<int16_t>(record), entry.substr(5, RecordLengthOf(channel))});
  }
  if (crc != GetU32(header, 13)) return false;
  copy = static_cast<CopyChange>(kind);
  writes = std::move(decoded);
  return true;
}

EditOutcome ApplyEdit(const DatabaseEdit& edit) {
  Globals& g = G();
  g.LastFileError = 0;
  const bool headlineCopy = edit.copy == CopyChange::RemoveHeadline;
  const int target = headlineCopy ? kHeadlineChannel : kWordChannel;
  const std::string& targetName = headlineCopy ? g.HeadlineFileName : g.WordFileName;
  const std::string copyName = TemporaryName(targetName);
  const std::string journal = JournalName(g.WordFileName);
  const bool journalled = !edit.writes.empty();
  const bool copied = edit.copy != CopyChange::None;
  bool committed = false;
  try {
    if (copied && !BuildCopy(edit, target, headlineCopy ? kHeadlineCopyChannel : kWordCopyChannel, copyName))
      return EditOutcome::Refused;
    if (journalled && !WriteJournal(journal, edit.copy, edit.writes)) {
      RemoveQuietly(copyName);
      return EditOutcome::Refused;
    }
    committed = true;
    if (copied) {
      CloseFile(target);
      if (!Failed()) ReplaceFile(copyName, targetName);
      const bool renamed = !Failed();
      const int16_t error = g.LastFileError;
      g.LastFileError = 0;
      OpenRecordFile(targetName, target, RecordLengthOf(target));
      if (!renamed) {
        // Nothing has changed yet: taking the journal back leaves the database
        // as it was. Should even that fail, the next opening finishes the edit.
        RemoveQuietly(journal);
        if (Exists(journal)) return EditOutcome::Pending;
        RemoveQuietly(copyName);
        g.LastFileError = error;
        return EditOutcome::Refused;
      }
      if (Failed()) return EditOutcome::Pending;
    }
    if (journalled) {
      ApplyWrites(edit.writes);
      if (!Failed()) DeleteFile(journal);
      if (Failed()) return EditOutcome::Pending;
    }
  } catch (...) {
    if (!committed) {
      CloseQuietly(kWordCopyChannel);
      CloseQuietly(kHeadlineCopyChannel);
      CloseQuietly(kJournalChannel);
      RemoveQuietly(copyName);
      RemoveQuietly(journal);
    }
    throw;
  }
  return EditOutcome::Done;
}

void FinishOrUndoEdit(const std::string& wordFile, const std::string& headlineFile) {
  const std::string journal = JournalName(wordFile);
  const std::string copyName = TemporaryName(wordFile);  // the same for both files
  Globals& g = G();
  const int16_t before = g.LastFileError;
  g.LastFileError = 0;
  // Each step stops at a failure (the recovery has said why): whatever is
  // left stays for the next opening, which starts again from the journal.
  auto finish = [&] {
    if (!Exists(journal)) {
      RemoveQuietly(copyName);
      return;
    }
    OpenRecordFile(journal, kJournalChannel, kJournalRecordLength);
    if (!ChannelOpen(kJournalChannel)) return;
    std::vector<std::string> records;
    const int64_t length = FileLength(kJournalChannel);
    if (length % kJournalRecordLength == 0)
      for (int64_t r = 1; r <= length / kJournalRecordLength && !Failed(); ++r)
        records.push_back(ReadRecord(kJournalChannel, static_cast<int>(r)));
    CloseFile(kJournalChannel);
    if (Failed()) return;
    CopyChange copy = CopyChange::None;
    std::vector<RecordWrite> writes;
    if (!DecodeJournal(records, copy, writes)) {
      // Never committed: nothing of the edit has reached the database.
      RemoveQuietly(copyName);
      DeleteFile(journal);
      return;
    }
    if (copy != CopyChange::None && Exists(copyName)) {
      ReplaceFile(copyName, copy == CopyChange::RemoveHeadline ? headlineFile : wordFile);
      if (Failed()) return;
    }
    if (!writes.empty()) {
      OpenRecordFile(wordFile, kWordChannel, kWordRecordLength);
      OpenRecordFile(headlineFile, kHeadlineChannel, kHeadlineRecordLength);
      const bool open = ChannelOpen(kWordChannel) && ChannelOpen(kHeadlineChannel);
      if (open) ApplyWrites(writes);
      CloseQuietly(kWordChannel);
      CloseQuietly(kHeadlineChannel);
      if (!open || Failed()) return;
    }
    DeleteFile(journal);
  };
  finish();
  std::error_code ec;
  if (Exists(kProbeName) && std::filesystem::file_size(kProbeName, ec) == 0 && !ec) RemoveQuietly(kProbeName);
  if (!Failed()) g.LastFileError = before;
}

std::vector<std::string> LeftoversOfEdit(const std::string& wordFile) {
  std::vector<std::string> found;
  for (const std::string& name : {JournalName(wordFile), TemporaryName(wordFile)})
    if (Exists(name)) found.push_back(name);
  return found;
}

}  // namespace morv
