// What the tool's database and word commands need of the program: its state,
// a headless screen for the analysis to run on, the glyph file on channel 7
// for the onsets, and an error recovery that lets a failed file operation
// return as not done (the command then reports TheGlobals().LastFileError) instead of
// restarting a program that is not running.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "database/Journal.h"
#include "exchange/Vocabulary.h"
#include "platform/HeadlessBackend.h"

namespace morv::tool {

class ToolSession {
 public:
  ToolSession();
  ~ToolSession();
  ToolSession(const ToolSession&) = delete;
  ToolSession& operator=(const ToolSession&) = delete;

  // False, with a message naming `command`, when the glyph file is missing.
  bool OpenGlyphs(const char* command);

 private:
  HeadlessBackend backend_;
};

// Opens the program's glyph file and stroke font on their channels, for a
// command that draws Tibetan; false, with the one missing named, when one is
// not found.
bool OpenFonts();

// The a-chung mark of the settings file beside the database `base` (the
// working folder it is kept in), as the program would read it at start-up
// ("'" when there is none; edition 1.2 always writes "'").
std::string SettingsAchungMark(const std::string& base);

// The most a command reads of one file: far more than a database or any
// vocabulary file holds (32,767 words of 134 bytes are 4.4 MB), so that a
// file that grows without end (a device, a pipe) is refused instead of
// filling the memory.
inline constexpr size_t kMostFileBytes = size_t{64} << 20;

enum class FileRead { Read, Missing, Failed };

// The whole of `path` ("-": the standard input). Missing only when nothing
// stands under the name; a folder, a file that cannot be read (its rights, a
// failing disk) or one past kMostFileBytes fails, with `why` naming the file
// and the reason.
FileRead ReadWholeFile(const std::string& path, std::string& bytes, std::string& why);

// The same for a command that tells no missing file from an unreadable one
// (a file it may do without): true when the whole file was read.
bool ReadWholeFile(const std::string& path, std::string& bytes);

// A database as a command that only reads it sees it (check, export): its
// files and what an interrupted edit left, all read while the edit lock is
// held shared, so never half way through another process's edit, and
// nothing is changed.
struct DatabaseFiles {
  FileRead wordRead = FileRead::Missing, headlineRead = FileRead::Missing;
  std::string words, headlines, wordWhy, headlineWhy;
  std::string journal;  // empty when there is none
  std::optional<std::string> wordCopy, headlineCopy;
  std::vector<std::string> leftovers;    // the names of what an interrupted edit left
  std::optional<std::string> reviewLog;  // edition 1.4's log beside the pair, when there is one
};

// False, with a message naming `command` and the holder, when another
// process is making an edit for the whole wait. The review log, which may
// be many megabytes, is left unread unless `withReviewLog`.
bool ReadDatabaseFiles(const std::string& base, DatabaseFiles& d, const char* command, bool withReviewLog = true);

bool Exists(const std::string& path);

// Why `base` names no database a command may make (empty when it does): a
// name that is empty, ends in a folder ("d2/" would make the hidden files
// d2/.tib and d2/.tih), or is one of the program's own files.
std::string DatabaseNameRefusal(const std::string& base);

// Whether the database `base` is to be made (true) or exists (false), for a
// command holding its writer's lock; nullopt, with a message naming
// `command`, when only one of its files is there. A lone empty file is what a
// command killed while it made the pair left: the database counts as new.
std::optional<bool> NewDatabase(const std::string& base, const char* command);

// The loaded database of the command (under its writer's lock) made
// exactly `v`: both files through the journal in one edit
// (exchange::PairEdit), in place, so that links stay links.
EditOutcome ReplaceDatabase(const std::string& base, const exchange::Vocabulary& v);

// Opens the database `base` as the program does (an interrupted edit is
// finished or undone first) and sets the file names the edits use. False,
// with every breach printed, for a database that breaks its invariants.
bool OpenSoundDatabase(const std::string& base, const char* command);

}  // namespace morv::tool
