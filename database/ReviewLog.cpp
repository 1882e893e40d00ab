// The review log's bytes and its reading and appending (database/ReviewLog.h).
//
// Reading goes through the record channels in blocks of about 1 MiB, so a
// log of a million answers is one sequential pass and never held whole.
// Setting a damaged log aside renames it only after its sound answers stand
// in a new log forced to the disk, so a kill at any moment leaves either the
// old log under its name or the new one, and the old one kept beside it.
#include "database/ReviewLog.h"

#include <algorithm>
#include <optional>

#include "database/DatabaseFiles.h"
#include "database/DatabaseLock.h"
#include "database/DatabaseState.h"
#include "database/Journal.h"
#include "platform/Attempt.h"
#include "platform/FileErrors.h"
#include "platform/Platform.h"
#include "platform/Recovery.h"
#include "platform/Strings.h"
#include "ui/Channels.h"
#include "ui/ProgramState.h"

namespace morv {

namespace {

constexpr char kMagic[] = "MORVREV1";
constexpr int kOwnerLength = 50;
constexpr int kCrcAt = kReviewRecordLength - 4;
constexpr int kTibetanAt = 16, kEnglishAt = kTibetanAt + kTibetanFieldLength;
constexpr int kBlockRecords = 6553;  // about 1 MiB a read

void PutLittle(std::string& s, size_t at, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
uint64_t GetLittle(std::string_view s, size_t at, int bytes) {
  uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= uint64_t(static_cast<unsigned char>(s[at + static_cast<size_t>(i)])) << (8 * i);
  return v;
}

void Seal(std::string& record) { PutLittle(record, kCrcAt, Crc32(std::string_view(record).substr(0, kCrcAt)), 4); }
bool Sealed(std::string_view record) {
  return record.size() == kReviewRecordLength && GetLittle(record, kCrcAt, 4) == Crc32(record.substr(0, kCrcAt));
}

std::optional<std::string> OwnerOfHeader(std::string_view record) {
  if (!Sealed(record) || record.substr(0, 8) != std::string_view(kMagic, 8)) return std::nullopt;
  return std::string(WithoutTrailingBlanks(record.substr(8, kOwnerLength)));
}

// The first of NAME.tir.bad, NAME.tir.ba1 ... NAME.tir.ba9 that names
// nothing (the last one is reused when all are taken).
std::string FreeAsideName(const std::string& logName) {
  std::string aside = logName + ".bad";
  for (int n = 1; n <= 9 && InspectFile(aside).exists; ++n) aside = logName + ".ba" + std::to_string(n);
  return aside;
}

std::string When(int64_t seconds) { return LocalTimeText(seconds); }

// Writes `bytes` as the file `name` (made anew) and forces it to the disk.
void WriteForced(const std::string& name, const std::string& bytes) {
  if (InspectFile(name).exists) DeleteFile(name);
  OpenRecordFile(name, kReviewCopyChannel, 1);
  if (!bytes.empty()) WriteRecords(kReviewCopyChannel, 1, bytes);
  SyncFile(kReviewCopyChannel);
  CloseFile(kReviewCopyChannel);
}

// Sets the log aside: a copy of its bytes kept under a free name, then a new
// log with the sound answers renamed over it in one step. A kill at any
// moment leaves the old log under its name (and perhaps a copy of it, which
// the next setting aside leaves beside it) or the new one.
std::string SetAside(const std::string& logName, const std::string& owner, const std::vector<std::string>& sound) {
  std::string old;
  OpenRecordFile(logName, kReviewLogChannel, 1);
  const int32_t length = FileLength(kReviewLogChannel);
  if (length > 0) old = ReadRecords(kReviewLogChannel, 1, length);
  CloseFile(kReviewLogChannel);
  const std::string aside = FreeAsideName(logName);
  WriteForced(aside, old);
  std::string bytes = EncodeReviewLogHeader(owner);
  for (const std::string& r : sound) bytes += r;
  const std::string fresh = logName.substr(0, logName.size() - 1) + "x";  // NAME.tix, apart from an edit's NAME.tit
  WriteForced(fresh, bytes);
  ReplaceWithCopy(fresh, logName);
  return aside;
}

}  // namespace

std::string ReviewLogName(const std::string& wordFileName) { return SiblingName(wordFileName, 'r'); }

std::string ReviewLogOwner(const std::string& wordFileName) {
  std::string base = BaseNameOf(wordFileName);
  const size_t slash = base.find_last_of("/\\:");
  if (slash != std::string::npos) base = base.substr(slash + 1);
  return base;
}

std::string EncodeReviewLogHeader(std::string_view owner) {
  std::string record(kReviewRecordLength, '\0');
  record.replace(0, 8, kMagic, 8);
  record.replace(8, kOwnerLength, FixedField(owner, kOwnerLength));
  Seal(record);
  return record;
}

std::string EncodeReview(const Review& review) {
  std::string record(kReviewRecordLength, '\0');
  record[0] = 'A';
  record[1] = static_cast<char>(review.side);
  record[2] = static_cast<char>(review.grade);
  PutLittle(record, 4, static_cast<uint64_t>(review.when), 8);
  PutLittle(record, 12, review.durationMs, 4);
  record.replace(kTibetanAt, kTibetanFieldLength, FixedField(review.tibetan, kTibetanFieldLength));
  record.replace(kEnglishAt, kEnglishFieldLength, FixedField(review.english, kEnglishFieldLength));
  Seal(record);
  return record;
}

bool DecodeReviewInto(std::string_view record, Review& r) {
  if (!Sealed(record) || record[0] != 'A') return false;
  const int side = record[1], grade = record[2];
  if ((side != 1 && side != 2) || grade < 1 || grade > 4) return false;
  r.side = static_cast<CardSide>(side);
  r.grade = grade;
  r.when = static_cast<int64_t>(GetLittle(record, 4, 8));
  r.durationMs = static_cast<uint32_t>(GetLittle(record, 12, 4));
  r.tibetan.assign(WithoutTrailingBlanks(record.substr(kTibetanAt, kTibetanFieldLength)));
  r.english.assign(WithoutTrailingBlanks(record.substr(kEnglishAt, kEnglishFieldLength)));
  return true;
}

std::optional<Review> DecodeReview(std::string_view record) {
  Review r;
  if (!DecodeReviewInto(record, r)) return std::nullopt;
  return r;
}

ReviewLogState ScanReviewLog(std::string_view bytes, const std::function<void(const Review&)>& each) {
  ReviewLogState state;
  state.exists = true;
  const size_t whole = bytes.size() / kReviewRecordLength;
  state.tornTail = bytes.size() % kReviewRecordLength != 0;
  if (whole == 0) {
    state.headerBad = !bytes.empty();
    return state;
  }
  const auto owner = OwnerOfHeader(bytes.substr(0, kReviewRecordLength));
  state.headerBad = !owner;
  if (owner) state.owner = *owner;
  state.wholeRecords = static_cast<int>(whole);
  Review review;
  for (size_t n = 2; n <= whole; ++n) {
    if (DecodeReviewInto(bytes.substr((n - 1) * kReviewRecordLength, kReviewRecordLength), review)) {
      state.latest = std::max(state.latest, review.when);
      if (each) each(review);
    } else if (n == whole && !state.tornTail) {
      state.tornTail = true;
      state.wholeRecords = static_cast<int>(whole) - 1;
    } else {
      state.badRecords.push_back(static_cast<int>(n));
    }
  }
  return state;
}

std::vector<std::string> ReviewLogBreaches(std::string_view logBytes, const std::string& owner, TornTail torn) {
  std::vector<std::string> out;
  if (logBytes.empty()) return out;
  const ReviewLogState s = ScanReviewLog(logBytes, {});
  if (s.headerBad)
    out.push_back("record 1 is not a review log's header");
  else if (!SameIgnoringCase(s.owner, owner))
    out.push_back("made for the database " + s.owner + ", not " + owner);
  for (int n : s.badRecords) out.push_back("record " + std::to_string(n) + " fails its check");
  if (s.tornTail && torn == TornTail::Named)
    out.push_back("the last record is torn (an answer cut short; it is ignored)");
  return out;
}

std::string SoundReviewLog(std::string_view logBytes, const std::string& owner) {
  std::string out = EncodeReviewLogHeader(owner);
  const ReviewLogState s = ScanReviewLog(logBytes, [&](const Review& r) { out += EncodeReview(r); });
  if (!s.headerBad && !SameIgnoringCase(s.owner, owner)) out.resize(kReviewRecordLength);
  return out;
}

namespace {

// Records `from` to `whole` of the open log, read in blocks.
void ForEachRecord(int whole, int from, const std::function<void(int, std::string_view)>& each) {
  for (int first = from; first <= whole; first += kBlockRecords) {
    const int count = std::min(kBlockRecords, whole - first + 1);
    const std::string block = ReadRecords(kReviewLogChannel, first, count);
    for (int i = 0; i < count; ++i)
      each(first + i,
           std::string_view(block).substr(static_cast<size_t>(i) * kReviewRecordLength, kReviewRecordLength));
  }
}

}  // namespace

ReviewLogNotes LoadReviewLog(const std::string& wordFileName, int64_t now,
                             const std::function<void(const Review&)>& each, ReviewLogPlace* place) {
  ReviewLogNotes notes;
  ReviewLogPlace from;
  if (place) {
    from = *place;
    *place = ReviewLogPlace{};
  }
  CloseReviewLog();
  const std::string name = ReviewLogName(wordFileName), owner = ReviewLogOwner(wordFileName);
  const FileFacts facts = InspectFile(name);
  if (!facts.exists || !facts.regular) return notes;
  // Held while the log is read, so that no answer is half written; also
  // covers the setting aside of a damaged log.
  DatabaseLock editLock;
  if (!TakeEditLock(editLock, wordFileName)) return notes;
  OpenRecordFile(name, kReviewLogChannel, kReviewRecordLength);
  if (TheGlobals().LastFileError) return notes;
  const int whole = FileLength(kReviewLogChannel) / kReviewRecordLength;
  if (whole == 0) {  // a header cut short: the log was being made; the next answer makes it again
    CloseFile(kReviewLogChannel);
    return notes;
  }
  const auto headerOwner = OwnerOfHeader(ReadRecord(kReviewLogChannel, 1));
  if (headerOwner && !SameIgnoringCase(*headerOwner, owner)) {
    // Another database's answers: none of them is replayed here.
    CloseFile(kReviewLogChannel);
    const std::string aside = SetAside(name, owner, {});
    notes.lines.push_back("The review log " + name + " belongs to the database " + *headerOwner + ": kept as " + aside +
                          ", and a new log begun.");
    return notes;
  }
  bool damaged = !headerOwner;
  int64_t latest = 0;
  // Going on from the place asked for when the log still holds it.
  int first = 2;
  if (place && headerOwner && from.records >= 2 && from.records <= whole) {
    const std::string record = ReadRecord(kReviewLogChannel, from.records);
    if (Sealed(record) && GetLittle(record, kCrcAt, 4) == from.lastCrc) {
      first = from.records + 1;
      place->resumed = true;
    }
  }
  int lastSound = 1;
  uint32_t lastCrc = 0;
  if (first > 2) {
    lastSound = from.records;
    lastCrc = from.lastCrc;
  }
  Review review;
  ForEachRecord(whole, first, [&](int n, std::string_view record) {
    if (!DecodeReviewInto(record, review)) {
      damaged = damaged || n != whole;  // a torn last record is ignored
      return;
    }
    lastSound = n;
    lastCrc = static_cast<uint32_t>(GetLittle(record, kCrcAt, 4));
    latest = std::max(latest, review.when);
    if (each) each(review);
  });
  if (place && !damaged) {
    place->records = lastSound;
    place->lastCrc = lastCrc;
  }
  if (damaged) {
    std::vector<std::string> sound;
    ForEachRecord(whole, 2, [&](int, std::string_view record) {
      if (DecodeReview(record)) sound.emplace_back(record);
    });
    CloseFile(kReviewLogChannel);
    const std::string aside = SetAside(name, owner, sound);
    notes.lines.push_back("The review log " + name + " was damaged: kept as " + aside + ", its " +
                          std::to_string(sound.size()) + " readable answers carried into a new log.");
  } else {
    CloseFile(kReviewLogChannel);
  }
  if (latest > now)
    notes.lines.push_back("The review log holds answers dated up to " + When(latest) + ", after the clock's " +
                          When(now) + ": is the computer's date right?");
  return notes;
}

std::string ReviewStateName(const std::string& wordFileName) { return SiblingName(wordFileName, 's'); }

std::optional<std::string> ReadReviewState(const std::string& wordFileName) {
  const std::string name = ReviewStateName(wordFileName);
  const FileFacts facts = InspectFile(name);
  if (!facts.exists || !facts.regular) return std::nullopt;
  OpenRecordFile(name, kReviewCopyChannel, 1);
  if (!ChannelOpen(kReviewCopyChannel)) return std::nullopt;
  const int32_t length = FileLength(kReviewCopyChannel);
  std::string bytes = length > 0 ? ReadRecords(kReviewCopyChannel, 1, length) : std::string();
  CloseFile(kReviewCopyChannel);
  return bytes;
}

void WriteReviewState(const std::string& wordFileName, const std::string& bytes) {
  const std::string name = ReviewStateName(wordFileName), copy = name.substr(0, name.size() - 1) + "y";
  WriteForced(copy, bytes);
  ReplaceWithCopy(copy, name);
}

void CloseReviewLog() {
  std::string& open = TheDatabaseState().openReviewLog;
  if (ChannelOpen(kReviewLogChannel)) CloseFile(kReviewLogChannel);
  open.clear();
}

ReviewLogNotes AppendReview(const std::string& wordFileName, const Review& review, int64_t& latestSeen) {
  ReviewLogNotes notes;
  DatabaseLock editLock;
  if (!TakeEditLock(editLock, wordFileName)) return notes;
  const std::string name = ReviewLogName(wordFileName);
  // A full or failing disk costs this answer alone: the learner is told and
  // the quiz goes on. A part record it leaves is a torn last record, which
  // the next answer writes over.
  FailuresAsNotDone lostAnswer([](int code) { return code == kDiskFull || code == kDeviceIO; });
  ClearOperationNotDone();
  auto lost = [&] {
    CloseReviewLog();
    notes.answerLost = true;
    notes.lines.push_back("This answer could not be written to " + name +
                          " (the disk is full or cannot be written): it is not kept; the answers before it are.");
    return notes;
  };
  std::string& open = TheDatabaseState().openReviewLog;
  bool fresh = false;
  int at = 0;
  if (open == name && ChannelOpen(kReviewLogChannel)) {
    // Open since an earlier answer of this quiz, whose record is whole: the
    // next one follows the whole records (over a part record, should one be
    // there).
    at = FileLength(kReviewLogChannel) / kReviewRecordLength + 1;
  } else {
    CloseReviewLog();
    const FileFacts facts = InspectFile(name);
    fresh = !facts.exists || facts.size < kReviewRecordLength;
    OpenRecordFile(name, kReviewLogChannel, kReviewRecordLength);
    if (OperationNotDone()) return lost();
    if (TheGlobals().LastFileError || !ChannelOpen(kReviewLogChannel)) return notes;
    open = name;
    at = 2;
    if (fresh) {
      WriteRecord(kReviewLogChannel, 1, EncodeReviewLogHeader(ReviewLogOwner(wordFileName)));
      if (OperationNotDone()) return lost();
    } else {
      const int whole = FileLength(kReviewLogChannel) / kReviewRecordLength;
      at = whole + 1;
      if (whole >= 2) {
        const auto last = DecodeReview(ReadRecord(kReviewLogChannel, whole));
        if (!last)
          at = whole;  // a torn last answer is written over
        else
          latestSeen = std::max(latestSeen, last->when);
      }
    }
  }
  if (review.when < latestSeen)
    notes.lines.push_back("The clock says " + When(review.when) + ", before the last answer (" + When(latestSeen) +
                          "): the answer is kept; is the computer's date right?");
  latestSeen = std::max(latestSeen, review.when);
  WriteRecord(kReviewLogChannel, at, EncodeReview(review));
  if (!OperationNotDone()) SyncFile(kReviewLogChannel);
  if (!OperationNotDone() && fresh) SyncFolderOf(name);
  if (OperationNotDone()) return lost();
  return notes;
}

}  // namespace morv
