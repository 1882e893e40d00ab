// The one-step edit of a database: temporary copy, journal, finishing at open.
// Journal.h gives the design; the order of the steps below is what makes every
// interruption end in the state before or the state after the edit:
//
//   0. check that every file the edit changes may be written;
//   1. build the copy (if the edit needs one) and force it to the disk;
//   2. write the journal (if the edit rewrites records), checksum record last,
//      and force it to the disk: from here on the edit is committed;
//   3. rename the copy over its file;
//   4. write the journal's records into the files;
//   5. remove the journal.
//
// Step 0 makes nothing. Steps 1 and 2 are undone by removing what they made. An edit without a
// journal commits at its rename (step 3). Failures before the commit (a
// write-protected disk, an abandoned copy) close and remove the copy so that
// the database stays usable and the next deletion can make the copy again.
#include "database/Journal.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "database/DatabaseFiles.h"
#include "database/DatabaseLock.h"
#include "platform/Attempt.h"
#include "platform/Backend.h"
#include "platform/FileErrors.h"
#include "platform/Platform.h"
#include "platform/Recovery.h"
#include "ui/ProgramState.h"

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
  const FileFacts facts = InspectFile(name);
  return facts.exists || facts.link;
}

// Used only to take back what an abandoned edit made: the error recovery has
// already reported the failure, and a second report would only repeat it.
// It still asks the fault hook first, so a kill can land here too.
void RemoveQuietly(const std::string& name) {
  if (TheBackend().InjectedFault(FileOp::Delete, name) != 0) return;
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

// Whether a step since the last StartSteps was not done. A disk that was not
// ready and came back on Retry leaves LastFileError at 71 with the step done:
// the edit goes on.
void StartSteps() {
  TheGlobals().LastFileError = 0;
  ClearOperationNotDone();
}
bool Failed() { return OperationNotDone(); }

// Puts the finished copy in the place of the file in one step. The platform's
// RenameFile refuses an existing target (deleting the file first would open a
// moment in which neither name holds the learner's words), so the replacing
// rename is made here, under the same fault injection and error recovery. The
// folder is forced to the disk as well, so that the new name survives a crash.
void ReplaceFile(const std::string& copyName, const std::string& fileName) {
  const bool renamed = detail::Attempt([&] {
    if (BadFileName(copyName) || BadFileName(fileName)) return kBadName;
    if (int fault = TheBackend().InjectedFault(FileOp::Rename, copyName)) return fault;
    if (std::rename(copyName.c_str(), fileName.c_str()) != 0) return FileErrorCode(errno, FileOp::Rename);
    return 0;
  });
  if (renamed) SyncFolderOf(fileName);
}

// Records moved per read and write while a copy is built: large enough that
// the system calls cost nothing beside the bytes, small enough to keep the
// memory of an edit bounded.
constexpr int kCopyBlockBytes = 1 << 20;

// Step 1: the copy of the word file (channel 1 to 2) or the headline file
// (channel 3 to 4) with the edit's change, moved in blocks of whole records.
// False when it was abandoned; the copy is then closed and removed.
bool BuildCopy(const DatabaseEdit& edit, int source, int copyChannel, const std::string& copyName) {
  const int length = RecordLengthOf(source);
  RemoveQuietly(copyName);  // a stale copy would keep records past the new end
  OpenRecordFile(copyName, copyChannel, length);
  if (Failed()) {
    CloseQuietly(copyChannel);
    RemoveQuietly(copyName);
    return false;
  }
  const int n = edit.copy == CopyChange::ReplaceWords ? 0 : RecordCount(FileLength(source), length);
  const bool inserting = edit.copy == CopyChange::InsertWord || edit.copy == CopyChange::InsertHeadline;
  const int block = std::max(1, kCopyBlockBytes / length);
  int next = 1;  // the copy's next record
  // Source records from..to (inclusive) go to the copy as they are.
  auto move = [&](int from, int to) {
    for (int s = from; s <= to && !Failed(); s += block) {
      const int count = std::min(block, to - s + 1);
      const std::string bytes = ReadRecords(source, s, count);
      if (Failed()) return false;
      WriteRecords(copyChannel, next, bytes);
      next += count;
    }
    return !Failed();
  };
  bool ok = true;
  if (edit.copy == CopyChange::ReplaceWords) {
    // The whole file is given as its words: encoded and written in the same blocks.
    std::string bytes;
    bytes.reserve(static_cast<size_t>(block) * static_cast<size_t>(length));
    for (size_t w = 0; w < edit.wordFile.size() && ok; next += block) {
      bytes.clear();
      for (const size_t end = std::min(edit.wordFile.size(), w + static_cast<size_t>(block)); w < end; ++w)
        AppendWord(bytes, edit.wordFile[w]);
      WriteRecords(copyChannel, next, bytes);
      ok = !Failed();
    }
  } else {
    const int at = std::clamp<int>(edit.position, 1, n + 1);
    ok = move(1, at - 1);
    if (ok && inserting) {
      std::string record = edit.bytes;
      record.resize(static_cast<size_t>(length), '\0');
      WriteRecords(copyChannel, next++, record);
      ok = !Failed() && move(at, n);
    } else if (ok) {
      ok = move(at + 1, n);
    }
  }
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
  if (ok && !Failed() && records.size() > 1) {
    std::string body;
    body.reserve((records.size() - 1) * kJournalRecordLength);
    for (size_t i = 1; i < records.size(); ++i) body += records[i];
    WriteRecords(kJournalChannel, 2, body);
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

// Runs of writes to consecutive records of one file go down in one write. A
// replaced pair is then cut to the records written.
void ApplyWrites(const std::vector<RecordWrite>& writes, CopyChange copy) {
  bool word = false, headline = false;
  for (size_t i = 0; i < writes.size() && !Failed();) {
    const RecordWrite& w = writes[i];
    const size_t length = static_cast<size_t>(RecordLengthOf(w.channel));
    std::string run;
    size_t j = i;
    for (; j < writes.size() && writes[j].channel == w.channel && writes[j].record == w.record + int(j - i); ++j) {
      const std::string& bytes = writes[j].bytes;
      const size_t n = std::min(bytes.size(), length);
      run.append(bytes, 0, n);
      run.append(length - n, '\0');
    }
    WriteRecords(w.channel, w.record, run);
    (w.channel == kWordChannel ? word : headline) = true;
    i = j;
  }
  if (copy == CopyChange::ReplacePair && !Failed()) {
    int last[2] = {0, 0};
    for (const RecordWrite& w : writes) {
      int& end = last[w.channel == kWordChannel ? 0 : 1];
      end = std::max<int>(end, w.record);
    }
    CutFile(kWordChannel, last[0]);
    if (!Failed()) CutFile(kHeadlineChannel, last[1]);
    word = headline = true;
  }
  if (word && !Failed()) SyncFile(kWordChannel);
  if (headline && !Failed()) SyncFile(kHeadlineChannel);
}

}  // namespace

void ReplaceWithCopy(const std::string& copyName, const std::string& fileName) { ReplaceFile(copyName, fileName); }

std::string FollowLinks(const std::string& name) {
  std::filesystem::path at(name);
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(at, ec))) break;
    const std::filesystem::path target = std::filesystem::read_symlink(at, ec);
    if (ec) break;
    at = (target.is_absolute() ? target : at.parent_path() / target).lexically_normal();
  }
  return at.string();
}

std::string JournalName(const std::string& wordFile) { return SiblingName(wordFile, 'j'); }

namespace {
// The CRC-32 of IEEE 802.3 (zlib's), eight bytes a step (slicing by eight):
// table k is the CRC of a byte followed by k zero bytes. The review log's
// records are checked a million at a time, and a byte a step cost as much
// as the rest of their reading.
constexpr std::array<std::array<uint32_t, 256>, 8> kCrcTables = [] {
  std::array<std::array<uint32_t, 256>, 8> t{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    t[0][n] = c;
  }
  for (uint32_t n = 0; n < 256; ++n)
    for (size_t k = 1; k < 8; ++k) t[k][n] = (t[k - 1][n] >> 8) ^ t[0][t[k - 1][n] & 0xFFu];
  return t;
}();
}  // namespace

uint32_t Crc32(std::string_view bytes, uint32_t crc) {
  crc = ~crc;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t n = bytes.size();
  const auto& t = kCrcTables;
  for (; n >= 8; n -= 8, p += 8) {
    const uint32_t lo = crc ^ (uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
    crc = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^ t[3][p[4]] ^
          t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
  }
  for (; n > 0; --n, ++p) crc = t[0][(crc ^ *p) & 0xFFu] ^ (crc >> 8);
  return ~crc;
}

static_assert(5 + kWordRecordLength <= kJournalRecordLength && 5 + kHeadlineRecordLength <= kJournalRecordLength);

std::vector<std::string> EncodeJournal(CopyChange copy, const std::vector<RecordWrite>& writes) {
  std::vector<std::string> records;
  records.reserve(writes.size() + 1);
  records.emplace_back(kJournalRecordLength, '\0');
  uint32_t crc = 0;
  for (const RecordWrite& w : writes) {
    // The record's bytes cut or padded with zeros to its file's length (a
    // word record and its five bytes of place fit in an entry).
    std::string& entry = records.emplace_back(kJournalRecordLength, '\0');
    entry[0] = static_cast<char>(w.channel);
    PutU32(entry, 1, static_cast<uint32_t>(w.record));
    const size_t n = std::min(w.bytes.size(), static_cast<size_t>(RecordLengthOf(w.channel)));
    entry.replace(5, n, w.bytes.data(), n);
    crc = Crc32(entry, crc);
  }
  std::string& header = records[0];
  header.replace(0, 8, kMagic, 8);
  // The opening finishes every copy of the word file alike: what the copy
  // holds is the edit's own business.
  header[8] = static_cast<char>(copy == CopyChange::ReplaceWords ? CopyChange::InsertWord : copy);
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
  if (kind > static_cast<int>(CopyChange::ReplacePair)) return false;
  uint32_t crc = 0;
  std::vector<RecordWrite> decoded;
  for (size_t i = 1; i < records.size(); ++i) {
    std::string entry = records[i];
    if (entry.size() != kJournalRecordLength) return false;
    crc = Crc32(entry, crc);
    const int channel = static_cast<unsigned char>(entry[0]);
    const uint32_t record = GetU32(entry, 1);
    if ((channel != kWordChannel && channel != kHeadlineChannel) || record < 1 || record > kMostRecords) return false;
    decoded.push_back({channel, static_cast<int16_t>(record), entry.substr(5, RecordLengthOf(channel))});
  }
  if (crc != GetU32(header, 13)) return false;
  copy = static_cast<CopyChange>(kind);
  writes = std::move(decoded);
  return true;
}

EditOutcome ApplyEdit(const DatabaseEdit& edit) {
  Globals& g = TheGlobals();
  StartSteps();
  const bool headlineCopy = edit.copy == CopyChange::RemoveHeadline || edit.copy == CopyChange::InsertHeadline;
  const int target = headlineCopy ? kHeadlineChannel : kWordChannel;
  const std::string targetName = FollowLinks(headlineCopy ? g.HeadlineFileName : g.WordFileName);
  const std::string copyName = TemporaryName(targetName);
  const std::string journal = JournalName(FollowLinks(g.WordFileName));
  const bool replacesPair = edit.copy == CopyChange::ReplacePair;
  const bool journalled = !edit.writes.empty() || replacesPair;
  const bool copied = edit.copy != CopyChange::None && !replacesPair;

  // Every file the edit changes must take the change before anything is
  // made: a file that may only be read (the folder being writable) would
  // otherwise be replaced by the rename, or refuse the journal's writes after
  // the edit had committed.
  bool changes[2] = {replacesPair || (copied && target == kWordChannel),
                     replacesPair || (copied && target == kHeadlineChannel)};
  for (const RecordWrite& w : edit.writes) changes[w.channel == kWordChannel ? 0 : 1] = true;
  if (changes[0]) RequireWritable(kWordChannel);
  if (!Failed() && changes[1]) RequireWritable(kHeadlineChannel);
  if (Failed()) return EditOutcome::Refused;
  DatabaseLock editLock;
  if (!TakeEditLock(editLock, g.WordFileName)) return EditOutcome::Refused;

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
      const std::string openName = headlineCopy ? g.HeadlineFileName : g.WordFileName;
      CloseFile(target);
      if (!Failed()) ReplaceFile(copyName, targetName);
      const bool renamed = !Failed();
      const int16_t error = g.LastFileError;
      StartSteps();
      OpenRecordFile(openName, target, RecordLengthOf(target));
      if (!renamed) {
        // Nothing has changed yet: taking the journal back leaves the database
        // as it was. Should even that fail, the next opening finishes the edit.
        if (journalled) {
          RemoveQuietly(journal);
          if (Exists(journal)) return EditOutcome::Pending;
        }
        RemoveQuietly(copyName);
        g.LastFileError = error;
        return EditOutcome::Refused;
      }
      if (Failed()) return EditOutcome::Pending;
    }
    if (journalled) {
      ApplyWrites(edit.writes, edit.copy);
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
  const std::string realWords = FollowLinks(wordFile), realHeadlines = FollowLinks(headlineFile);
  const std::string journal = JournalName(realWords);
  const std::string wordCopy = TemporaryName(realWords), headlineCopy = TemporaryName(realHeadlines);
  Globals& g = TheGlobals();
  const int16_t before = g.LastFileError;
  StartSteps();
  DatabaseLock editLock;
  if (!TakeEditLock(editLock, wordFile)) return;
  auto removeCopies = [&] {
    RemoveQuietly(wordCopy);
    if (headlineCopy != wordCopy) RemoveQuietly(headlineCopy);
  };
  // Each step stops at a failure (the recovery has said why): whatever is
  // left stays for the next opening, which starts again from the journal.
  auto finish = [&] {
    if (!Exists(journal)) {
      if (Exists(wordCopy) || Exists(headlineCopy)) removeCopies();
      return;
    }
    OpenRecordFile(journal, kJournalChannel, kJournalRecordLength);
    if (!ChannelOpen(kJournalChannel)) return;
    std::vector<std::string> records;
    const int64_t length = FileLength(kJournalChannel);
    if (!Failed() && length % kJournalRecordLength == 0 && length / kJournalRecordLength <= 2 * 32768) {
      const int count = static_cast<int>(length / kJournalRecordLength);
      const std::string bytes = ReadRecords(kJournalChannel, 1, count);
      for (int r = 0; r < count && !Failed(); ++r)
        records.push_back(bytes.substr(static_cast<size_t>(r) * kJournalRecordLength, kJournalRecordLength));
    }
    CloseFile(kJournalChannel);
    if (Failed()) return;
    CopyChange copy = CopyChange::None;
    std::vector<RecordWrite> writes;
    if (!DecodeJournal(records, copy, writes)) {
      // Never committed: nothing of the edit has reached the database.
      removeCopies();
      DeleteFile(journal);
      return;
    }
    const bool headlineKind = copy == CopyChange::RemoveHeadline || copy == CopyChange::InsertHeadline;
    const std::string& copyName = headlineKind ? headlineCopy : wordCopy;
    if (copy != CopyChange::None && copy != CopyChange::ReplacePair && Exists(copyName)) {
      ReplaceFile(copyName, headlineKind ? realHeadlines : realWords);
      if (Failed()) return;
    }
    if (!writes.empty() || copy == CopyChange::ReplacePair) {
      OpenRecordFile(wordFile, kWordChannel, kWordRecordLength);
      OpenRecordFile(headlineFile, kHeadlineChannel, kHeadlineRecordLength);
      const bool open = ChannelOpen(kWordChannel) && ChannelOpen(kHeadlineChannel);
      if (open) ApplyWrites(writes, copy);
      CloseQuietly(kWordChannel);
      CloseQuietly(kHeadlineChannel);
      if (!open || Failed()) return;
    }
    DeleteFile(journal);
  };
  finish();
  const FileFacts probe = InspectFile(kProbeName);
  if (probe.regular && probe.size == 0) RemoveQuietly(kProbeName);
  if (!Failed()) g.LastFileError = before;
}

void FinishInMemory(std::string& words, std::string& headlines, const std::string& journal,
                    const std::optional<std::string>& wordCopy, const std::optional<std::string>& headlineCopy) {
  std::vector<std::string> records;
  for (size_t at = 0; at + kJournalRecordLength <= journal.size(); at += kJournalRecordLength)
    records.push_back(journal.substr(at, kJournalRecordLength));
  CopyChange copy = CopyChange::None;
  std::vector<RecordWrite> writes;
  if (journal.size() % kJournalRecordLength != 0 || !DecodeJournal(records, copy, writes)) return;
  const bool headlineKind = copy == CopyChange::RemoveHeadline || copy == CopyChange::InsertHeadline;
  if (copy != CopyChange::None && copy != CopyChange::ReplacePair) {
    const std::optional<std::string>& made = headlineKind ? headlineCopy : wordCopy;
    if (made) (headlineKind ? headlines : words) = *made;
  }
  size_t last[2] = {0, 0};
  for (const RecordWrite& w : writes) {
    std::string& file = w.channel == kWordChannel ? words : headlines;
    const size_t length = static_cast<size_t>(RecordLengthOf(w.channel));
    const size_t at = static_cast<size_t>(w.record - 1) * length;
    if (file.size() < at + length) file.resize(at + length, '\0');
    std::string bytes = w.bytes;
    bytes.resize(length, '\0');
    file.replace(at, length, bytes);
    size_t& end = last[w.channel == kWordChannel ? 0 : 1];
    end = std::max(end, at + length);
  }
  if (copy == CopyChange::ReplacePair) {
    words.resize(std::min(words.size(), last[0]));
    headlines.resize(std::min(headlines.size(), last[1]));
  }
}

std::vector<std::string> LeftoversOfEdit(const std::string& wordFile, const std::string& headlineFile) {
  const std::string realWords = FollowLinks(wordFile);
  std::vector<std::string> names{JournalName(realWords), TemporaryName(realWords)};
  if (!headlineFile.empty()) {
    const std::string headlineCopy = TemporaryName(FollowLinks(headlineFile));
    if (headlineCopy != names[1]) names.push_back(headlineCopy);
  }
  std::vector<std::string> found;
  for (const std::string& name : names) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(name, ec))) found.push_back(name);
  }
  return found;
}

}  // namespace morv
