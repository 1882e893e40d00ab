// Record layouts of the word and headline files, the record counts, and the
// single-record operations on the loaded database (channels 1 and 3).
//
// Stored record numbers are IEEE single-precision numbers although they are
// whole numbers: files written by any build must read alike, so the layout is
// produced byte by byte here rather than by copying a float's memory.
#include "database/DatabaseFiles.h"

#include <bit>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <sstream>

#include "database/DatabaseState.h"
#include "database/Journal.h"
#include "database/Steps.h"
#include "editions/Edition.h"
#include "platform/FileErrors.h"
#include "platform/Platform.h"
#include "script/StackTable.h"
#include "ui/ProgramState.h"

namespace morv {

std::string FixedField(std::string_view text, size_t length) {
  std::string field(text.substr(0, std::min(text.size(), length)));
  field.resize(length, ' ');
  return field;
}

std::string EncodeRecordNumber(int16_t n) {
  const uint32_t bits = std::bit_cast<uint32_t>(static_cast<float>(n));
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
  return bytes;
}

float DecodeRecordNumber(std::string_view fourBytes) {
  uint32_t bits = 0;
  for (int i = 0; i < 4 && i < static_cast<int>(fourBytes.size()); ++i)
    bits |= static_cast<uint32_t>(static_cast<unsigned char>(fourBytes[i])) << (8 * i);
  return std::bit_cast<float>(bits);
}

int16_t RecordNumberOf(float stored) {
  if (std::isnan(stored)) return 0;
  if (stored >= float(kMostRecords)) return kMostRecords;
  if (stored <= -32768.0f) return -32768;
  return static_cast<int16_t>(std::nearbyint(stored));  // the default mode: half to even
}

void AppendWord(std::string& out, const WordRecord& word) {
  const size_t at = out.size();
  out.resize(at + kWordRecordLength, ' ');
  word.tibetan.copy(&out[at], kTibetanFieldLength);
  word.english.copy(&out[at + kTibetanFieldLength], kEnglishFieldLength);
}

std::string EncodeWord(const WordRecord& word) {
  std::string bytes;
  bytes.reserve(kWordRecordLength);
  AppendWord(bytes, word);
  return bytes;
}

WordRecord DecodeWord(std::string_view bytes) {
  std::string padded;  // only for a record cut short: a whole one is read where it lies
  if (bytes.size() < kWordRecordLength) bytes = padded = FixedField(bytes, kWordRecordLength);
  return {std::string(WithoutTrailingBlanks(bytes.substr(0, kTibetanFieldLength))),
          std::string(WithoutTrailingBlanks(bytes.substr(kTibetanFieldLength, kEnglishFieldLength)))};
}

std::string EncodeHeadline(const HeadlineRecord& headline) {
  return FixedField(headline.title, kTitleFieldLength) + EncodeRecordNumber(headline.firstWord) +
         EncodeRecordNumber(headline.lastWord);
}

HeadlineRecord DecodeHeadline(std::string_view bytes) {
  std::string record(bytes.substr(0, std::min<size_t>(bytes.size(), kHeadlineRecordLength)));
  record.resize(kHeadlineRecordLength, '\0');
  std::string_view view(record);
  return {std::string(WithoutTrailingBlanks(view.substr(0, kTitleFieldLength))),
          RecordNumberOf(DecodeRecordNumber(view.substr(40, 4))),
          RecordNumberOf(DecodeRecordNumber(view.substr(44, 4)))};
}

int16_t RecordCount(int64_t fileLength, int recordLength) {
  if (fileLength <= 0) return 0;
  int64_t whole = fileLength / recordLength;
  const int64_t rest = fileLength % recordLength;
  if (2 * rest > recordLength || (2 * rest == recordLength && whole % 2 == 1)) ++whole;
  return static_cast<int16_t>(std::min<int64_t>(whole, kMostRecords));
}

// ---- The loaded database ----------------------------------------------------

bool LockDatabase(const std::string& baseName) {
  DatabaseState& s = TheDatabaseState();
  s.lockRefusedBy.clear();
  const std::string wordFile = baseName + ".tib";
  if (s.writerLock.For(wordFile)) return true;
  DatabaseLock next;
  if (!next.Take(wordFile, DatabaseLock::Kind::Writer)) {
    s.lockRefusedBy = next.Holder();
    return false;
  }
  s.writerLock = std::move(next);
  return true;
}

const std::string& LockRefusedBy() { return TheDatabaseState().lockRefusedBy; }

void UnlockDatabase() { TheDatabaseState().writerLock.Release(); }

bool OpenDatabase(const std::string& baseName) {
  if (baseName.empty() || baseName.find('\0') != std::string::npos) return false;
  if (!LockDatabase(baseName)) return false;
  const std::string wordFile = baseName + ".tib";
  const std::string headlineFile = baseName + ".tih";
  FinishOrUndoEdit(wordFile, headlineFile);
  ForgetDamageCheck();
  OpenRecordFile(wordFile, kWordChannel, kWordRecordLength);
  // Edition 1.2 stops at a write-protected disk before it tries the headline
  // file, so no stray empty headline file is left beside the missing words.
  if constexpr (kEdition12) {
    if (TheGlobals().LastFileError == kPermission) return true;
  }
  OpenRecordFile(headlineFile, kHeadlineChannel, kHeadlineRecordLength);
  return true;
}

int16_t CountWords() { return RecordCount(FileLength(kWordChannel), kWordRecordLength); }
int16_t CountHeadlines() { return RecordCount(FileLength(kHeadlineChannel), kHeadlineRecordLength); }

WordRecord ReadWord(int16_t n) { return DecodeWord(ReadRecord(kWordChannel, n)); }
HeadlineRecord ReadHeadline(int16_t n) { return DecodeHeadline(ReadRecord(kHeadlineChannel, n)); }

std::string SiblingName(const std::string& fileName, char last) {
  if (fileName.empty()) return std::string(1, last);
  std::string name = fileName;
  name.back() = last;
  return name;
}

std::string TemporaryName(const std::string& fileName) { return SiblingName(fileName, 't'); }

std::string BaseNameOf(const std::string& fileName) {
  return fileName.size() >= 4 ? fileName.substr(0, fileName.size() - 4) : fileName;
}

bool ReservedDatabaseName(const std::string& baseName) {
  auto same = [&](std::string_view reserved) { return SameIgnoringCase(baseName, reserved); };
  return same("DefDatb") || same(BaseNameOf(kProbeName));
}

bool ProbeWritable() {
  OpenRecordFile(kProbeName, kProbeChannel, kProbeRecordLength);
  if (TheGlobals().LastFileError == kPermission) return false;
  CloseFile(kProbeChannel);
  DeleteFile(kProbeName);
  return true;
}

// ---- Stored words the script cannot show -----------------------------------

bool DrawableWord(std::string_view tibetan) {
  UnitReader reader(tibetan, true);
  for (StackUnit unit; reader.Next(unit);)
    if (unit.stack == 0) return false;
  return true;
}

std::vector<int> UndrawableWords(std::string_view wordFileBytes) {
  std::vector<int> found;
  for (size_t at = 0, n = 1; at + kWordRecordLength <= wordFileBytes.size(); at += kWordRecordLength, ++n)
    if (!DrawableWord(WithoutTrailingBlanks(wordFileBytes.substr(at, kTibetanFieldLength))))
      found.push_back(static_cast<int>(n));
  return found;
}

std::vector<std::string> UndrawableWordProblems(std::string_view wordBytes) {
  std::vector<std::string> problems;
  for (int n : UndrawableWords(wordBytes))
    problems.push_back("word " + std::to_string(n) + ": Tibetan \"" +
                       std::string(WithoutTrailingBlanks(
                           wordBytes.substr(static_cast<size_t>(n - 1) * kWordRecordLength, kTibetanFieldLength))) +
                       "\" holds a letter unit the stack table does not know, so it cannot be drawn");
  return problems;
}

// ---- Invariants -------------------------------------------------------------

std::vector<std::string> DatabaseProblems(std::string_view wordBytes, std::string_view headlineBytes) {
  std::vector<std::string> problems = DatabaseBreachesOfFile(static_cast<int64_t>(wordBytes.size()),
                                                             static_cast<int64_t>(headlineBytes.size()), headlineBytes);
  for (std::string& p : UndrawableWordProblems(wordBytes)) problems.push_back(std::move(p));
  return problems;
}

std::vector<std::string> DatabaseBreaches(int64_t wordFileLength, int64_t headlineFileLength,
                                          const std::vector<std::string>& headlines) {
  std::string bytes;
  bytes.reserve(headlines.size() * kHeadlineRecordLength);
  for (std::string record : headlines) {
    record.resize(kHeadlineRecordLength, '\0');
    bytes += record;
  }
  return DatabaseBreachesOfFile(wordFileLength, headlineFileLength, bytes);
}

std::vector<std::string> DatabaseBreachesOfFile(int64_t wordFileLength, int64_t headlineFileLength,
                                                std::string_view headlineBytes) {
  const size_t count = headlineBytes.size() / kHeadlineRecordLength;
  std::vector<std::string> breaches;
  auto say = [&](std::string text) { breaches.push_back(std::move(text)); };
  if (wordFileLength % kWordRecordLength != 0)
    say("word file: length " + std::to_string(wordFileLength) + " is not a whole number of 134-byte records");
  if (headlineFileLength % kHeadlineRecordLength != 0)
    say("headline file: length " + std::to_string(headlineFileLength) + " is not a whole number of 48-byte records");
  const int64_t words = wordFileLength / kWordRecordLength;
  if (words > kMostRecords) say("word file: " + std::to_string(words) + " records, more than 32767");
  if (static_cast<int64_t>(count) > kMostRecords)
    say("headline file: " + std::to_string(count) + " records, more than 32767");

  int64_t expectedFirst = 1;  // the next word a headline with words must start at
  for (size_t i = 0; i < count; ++i) {
    // Made only for a breach: the check runs after every edit, over every headline.
    auto where = [i] { return "headline " + std::to_string(i + 1) + ": "; };
    const std::string_view record = headlineBytes.substr(i * kHeadlineRecordLength, kHeadlineRecordLength);
    const float first = DecodeRecordNumber(record.substr(40, 4));
    const float last = DecodeRecordNumber(record.substr(44, 4));
    bool numbersUsable = true;
    for (auto [name, value] : {std::pair{"first word", first}, std::pair{"last word", last}}) {
      if (!std::isfinite(value) || value != std::floor(value) || value < 0 || value > kMostRecords) {
        if (std::isfinite(value)) {
          std::ostringstream shown;  // 1.5, not std::to_string's 1.500000
          shown << value;
          say(where() + name + " " + shown.str() + " is not a whole record number from 0 to 32767");
        } else {
          say(where() + name + " is not a number");
        }
        numbersUsable = false;
      }
    }
    if (!numbersUsable) continue;
    const int64_t f = static_cast<int64_t>(first), l = static_cast<int64_t>(last);
    if (f == 0 && l == 0) continue;
    if (f == 0 || l == 0) {
      say(where() + "range " + std::to_string(f) + " to " + std::to_string(l) + " has one end 0");
      continue;
    }
    if (f > l) say(where() + "range " + std::to_string(f) + " to " + std::to_string(l) + " runs backwards");
    if (l > words)
      say(where() + "range ends at word " + std::to_string(l) + ", past the last word " + std::to_string(words));
    if (f < expectedFirst)
      say(where() + "range starts at word " + std::to_string(f) + ", overlapping or out of order (expected " +
          std::to_string(expectedFirst) + ")");
    else if (f > expectedFirst)
      say(where() + "words " + std::to_string(expectedFirst) + " to " + std::to_string(f - 1) +
          " belong to no headline");
    expectedFirst = std::max(expectedFirst, l + 1);
  }
  if (expectedFirst <= words)
    say("words " + std::to_string(expectedFirst) + " to " + std::to_string(words) + " belong to no headline");
  return breaches;
}

}  // namespace morv
