// The two files of a word database, byte for byte, and the operations every
// other part of the program reads and writes them through.
//
// A database is a pair of fixed-record files sharing a base name: the word
// file (".tib", 134-byte records: Tibetan 67 bytes, English 67 bytes) and the
// headline file (".tih", 48-byte records: title 40 bytes, then the first and
// the last word record of the headline as IEEE single-precision numbers,
// little-endian). The words carry no link to their headline: the ranges in the
// headline file are the only grouping. Nothing is cached; counts come from the
// file lengths every time. docs/DATABASE.md describes the files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Strings.h"
#include "ui/Channels.h"

namespace morv {

inline constexpr int kWordRecordLength = 134;
inline constexpr int kHeadlineRecordLength = 48;
inline constexpr int kTibetanFieldLength = 67;
inline constexpr int kEnglishFieldLength = 67;
inline constexpr int kTitleFieldLength = 40;
// The most words, and the most headlines, a database holds: record numbers
// are 16-bit.
inline constexpr int kMostRecords = 32767;

inline constexpr const char* kProbeName = "w@za#$#.tib";
inline constexpr int kProbeRecordLength = 48;

struct WordRecord {
  std::string tibetan;  // a romanized word, trailing blanks removed
  std::string english;  // trailing blanks removed
};

struct HeadlineRecord {
  std::string title;                    // trailing blanks removed
  int16_t firstWord = 0, lastWord = 0;  // 0 and 0: no words
};

// ---- Byte layouts (pure) ----------------------------------------------------
// A text cut to or blank-padded to `length` bytes.
std::string FixedField(std::string_view text, size_t length);
// A record number as four bytes: IEEE single precision, little-endian.
std::string EncodeRecordNumber(int16_t n);
float DecodeRecordNumber(std::string_view fourBytes);
// The whole number a stored number stands for: nearest, an exact half to the
// even neighbour; NaN reads as 0 and values beyond 16 bits are clamped.
int16_t RecordNumberOf(float stored);

std::string EncodeWord(const WordRecord& word);
// The word's record added to the end of `out` (a whole word file built at once).
void AppendWord(std::string& out, const WordRecord& word);
WordRecord DecodeWord(std::string_view bytes);
std::string EncodeHeadline(const HeadlineRecord& headline);
HeadlineRecord DecodeHeadline(std::string_view bytes);

// Records in a file of this length: length / recordLength, nearest whole
// number with an exact half to the even neighbour, at most 32767.
int16_t RecordCount(int64_t fileLength, int recordLength);

// ---- The loaded database ----------------------------------------------------
// Takes the writer's lock of the database (database/DatabaseLock.h) for this
// run, letting go of the one held for another database. False when another
// process holds it for the whole wait: LockRefusedBy() then names it, and
// the lock held before is kept.
bool LockDatabase(const std::string& baseName);
const std::string& LockRefusedBy();
// Lets go of the writer's lock (once the database's channels are closed).
void UnlockDatabase();

// Takes the writer's lock (LockDatabase), finishes or undoes an edit that
// was interrupted (docs/DATABASE.md), then opens base + ".tib" on channel 1
// and base + ".tih" on channel 3, creating missing files empty. A name that
// is empty or holds a zero byte is no database, and a database another
// process holds is not opened: nothing is opened and the result is false.
// The caller sets DatabaseLoaded.
bool OpenDatabase(const std::string& baseName);
int16_t CountWords();
int16_t CountHeadlines();
WordRecord ReadWord(int16_t n);
HeadlineRecord ReadHeadline(int16_t n);

// The name of one of a database's own files beside `fileName`: its last
// character replaced by `last` (db.tib, 'j': db.tij); `last` alone for an
// empty name.
std::string SiblingName(const std::string& fileName, char last);
// The file name with its last character replaced by "t".
std::string TemporaryName(const std::string& fileName);
// The base name of a database file name (without its four-character extension).
std::string BaseNameOf(const std::string& fileName);

// True for a base name whose word file would be one of the program's own
// files: the settings file "DefDatb.tib" or the write probe "w@za#$#.tib"
// (compared without regard to case, as some file systems match names).
bool ReservedDatabaseName(const std::string& baseName);

// Creates the write probe and removes it again; false when the open failed
// with the permission-denied error (the message of the error recovery stands
// on row 4).
bool ProbeWritable();

// ---- Stored words the script cannot show -----------------------------------
// False when a stored Tibetan field holds a letter unit the stack table does
// not know (a damaged or foreign file): such a word cannot be drawn, read in
// Wylie or transcribed. The browser shows it as kUndrawableMark and its code,
// `morvante-tool check` reports it, and repair may drop it.
bool DrawableWord(std::string_view tibetan);
// The numbers of the records of a word file's bytes whose Tibetan field
// cannot be drawn, in order.
std::vector<int> UndrawableWords(std::string_view wordFileBytes);
// The mark (code page 437's inverted question mark) the browser prints in
// front of such a word's code.
inline constexpr char kUndrawableMark = '\xA8';

// ---- Invariants -------------------------------------------------------------
// Every way in which a pair of files breaks the invariants the program keeps,
// one sentence each; empty for a sound database. `headlines` holds the raw
// 48-byte records of the headline file in order.
std::vector<std::string> DatabaseBreaches(int64_t wordFileLength, int64_t headlineFileLength,
                                          const std::vector<std::string>& headlines);
// The same over the headline file's bytes (its whole records; a part record
// at the end counts only through the file's length).
std::vector<std::string> DatabaseBreachesOfFile(int64_t wordFileLength, int64_t headlineFileLength,
                                                std::string_view headlineBytes);

// What `morvante-tool check` finds in the bytes of a pair of files, one
// sentence each: the breaches above, then every word the script cannot draw
// (UndrawableWordProblems); empty for a sound database. What an interrupted
// edit left beside the files (LeftoversOfEdit) is the caller's to add.
std::vector<std::string> DatabaseProblems(std::string_view wordBytes, std::string_view headlineBytes);
std::vector<std::string> UndrawableWordProblems(std::string_view wordBytes);

}  // namespace morv
