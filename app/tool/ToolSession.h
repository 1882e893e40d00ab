// What the tool's database and word commands need of the program: its state,
// a headless screen for the analysis to run on, the glyph file on channel 7
// for the onsets, and an error recovery that lets a failed file operation
// return as not done (the command then reports TheGlobals().LastFileError) instead of
// restarting a program that is not running.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "database/DatabaseFiles.h"
#include "database/DatabaseLock.h"
#include "database/Journal.h"
#include "database/ReviewLog.h"
#include "editions/Edition.h"
#include "exchange/Repair.h"
#include "platform/DataFiles.h"
#include "platform/FileErrors.h"
#include "platform/HeadlessBackend.h"
#include "platform/Platform.h"
#include "platform/Recovery.h"
#include "script/Glyphs.h"
#include "ui/ProgramState.h"
#include "ui/Settings.h"

namespace morv::tool {

class ToolSession {
 public:
  ToolSession() {
    SetBackend(&backend_);
    ResetProgramState();
    SetErrorHandler([](int code) -> Recovery {
      if (code == kTableExhausted && TheGlobals().AnalysisContext != 0)
        throw Unwind{Unwind::Target::AnalysisFailure, code};
      TheGlobals().LastFileError = static_cast<int16_t>(code);
      return Recovery::GoOn;
    });
    SetGraphicsScreen();
  }
  ~ToolSession() {
    CloseAllFiles();
    UnlockDatabase();
    SetErrorHandler({});
    SetBackend(nullptr);
  }
  ToolSession(const ToolSession&) = delete;
  ToolSession& operator=(const ToolSession&) = delete;

  // False, with a message naming `command`, when the glyph file is missing.
  bool OpenGlyphs(const char* command) {
    const std::string glyphs = LocateDataFile("lista.ord");
    if (!glyphs.empty()) {
      OpenRecordFile(glyphs, kGlyphChannel, kGlyphRecordLength);
      if (TheGlobals().LastFileError == 0) return true;
    }
    std::fprintf(stderr, "%s: the glyph file lista.ord was not found\n", command);
    return false;
  }

 private:
  HeadlessBackend backend_;
};

// The a-chung mark of the settings file beside the database `base` (the
// working folder it is kept in), as the program would read it at start-up
// ("'" when there is none; edition 1.2 always writes "'").
inline std::string SettingsAchungMark(const std::string& base) {
  if constexpr (kEdition12) return "'";
  std::ifstream in((std::filesystem::path(base).parent_path() / kSettingsFile).string(), std::ios::binary);
  std::string record(kSettingsRecordLength, '\0');
  in.read(record.data(), kSettingsRecordLength);
  record.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return AchungMarkOf(SettingsOfBytes(record));
}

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
inline FileRead ReadWholeFile(const std::string& path, std::string& bytes, std::string& why) {
  bytes.clear();
  const bool standardInput = path == "-";
  const std::string name = standardInput ? std::string("the standard input") : path;
  const int fd = standardInput ? 0 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    std::error_code ec;
    if (error == ENOENT && !std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) {
      why = path + " does not exist";
      return FileRead::Missing;
    }
    why = path +
          (error == ENOENT ? " is a link that leads nowhere" : " cannot be read: " + std::string(std::strerror(error)));
    return FileRead::Failed;
  }
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    if (!standardInput) ::close(fd);
    why = name + " is a folder, not a file";
    return FileRead::Failed;
  }
  char buffer[1 << 16];
  FileRead result = FileRead::Read;
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = name + " cannot be read: " + std::strerror(errno);
      result = FileRead::Failed;
      break;
    }
    if (n == 0) break;
    if (bytes.size() + static_cast<size_t>(n) > kMostFileBytes) {
      why = name + " holds more than " + std::to_string(kMostFileBytes >> 20) +
            " MiB, more than any database or vocabulary file; nothing was read";
      result = FileRead::Failed;
      break;
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
  if (!standardInput) ::close(fd);
  if (result != FileRead::Read) bytes.clear();
  return result;
}

// The same for a command that tells no missing file from an unreadable one
// (a file it may do without): true when the whole file was read.
inline bool ReadWholeFile(const std::string& path, std::string& bytes) {
  std::string why;
  return ReadWholeFile(path, bytes, why) == FileRead::Read;
}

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
// process is making an edit for the whole wait.
inline bool ReadDatabaseFiles(const std::string& base, DatabaseFiles& d, const char* command) {
  const std::string wordFile = base + ".tib", headlineFile = base + ".tih";
  DatabaseLock reading;
  if (!reading.Take(wordFile, DatabaseLock::Kind::Read)) {
    std::fprintf(stderr, "%s: %s\n", command, BusyMessage(base, reading.Holder()).c_str());
    return false;
  }
  d.leftovers = LeftoversOfEdit(wordFile, headlineFile);
  d.wordRead = ReadWholeFile(wordFile, d.words, d.wordWhy);
  d.headlineRead = ReadWholeFile(headlineFile, d.headlines, d.headlineWhy);
  std::string bytes, why;
  const std::string realWords = FollowLinks(wordFile);
  if (ReadWholeFile(JournalName(realWords), bytes, why) == FileRead::Read) d.journal = bytes;
  if (ReadWholeFile(TemporaryName(realWords), bytes, why) == FileRead::Read) d.wordCopy = bytes;
  if (ReadWholeFile(TemporaryName(FollowLinks(headlineFile)), bytes, why) == FileRead::Read) d.headlineCopy = bytes;
  if (ReadWholeFile(ReviewLogName(wordFile), bytes, why) == FileRead::Read) d.reviewLog = bytes;
  return true;
}

inline bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

// Why `base` names no database a command may make (empty when it does): a
// name that is empty, ends in a folder ("d2/" would make the hidden files
// d2/.tib and d2/.tih), or is one of the program's own files.
inline std::string DatabaseNameRefusal(const std::string& base) {
  if (base.empty()) return "a database needs a name";
  if (base.back() == '/')
    return base + " names a folder; a database is named by its files' base name, such as " + base + "NAME";
  if (ReservedDatabaseName(base.substr(base.rfind('/') + 1)) || ReservedDatabaseName(base))
    return base + " is not a name for a database: its word file would be one of the program's own files";
  return "";
}

// Whether the database `base` is to be made (true) or exists (false), for a
// command holding its writer's lock; nullopt, with a message naming
// `command`, when only one of its files is there. A lone empty file is what a
// command killed while it made the pair left: the database counts as new.
inline std::optional<bool> NewDatabase(const std::string& base, const char* command) {
  std::error_code ec;
  auto present = [&](const std::string& name) {
    return std::filesystem::exists(std::filesystem::symlink_status(name, ec));
  };
  auto empty = [&](const std::string& name) {
    return std::filesystem::is_regular_file(name, ec) && std::filesystem::file_size(name, ec) == 0;
  };
  const std::string words = base + ".tib", headlines = base + ".tih";
  const bool hadWords = present(words), hadHeadlines = present(headlines);
  if (hadWords == hadHeadlines) return !hadWords;
  const std::string& lone = hadWords ? words : headlines;
  if (empty(lone)) return true;
  std::fprintf(stderr, "%s: %s is missing; `morvante-tool check %s` says more\n", command,
               (hadWords ? headlines : words).c_str(), base.c_str());
  return std::nullopt;
}

// The loaded database of the command (under its writer's lock) made
// exactly `v`: both files through the journal in one edit
// (exchange::PairEdit), in place, so that links stay links.
inline EditOutcome ReplaceDatabase(const std::string& base, const exchange::Vocabulary& v) {
  Globals& g = TheGlobals();
  g.WordFileName = base + ".tib";
  g.HeadlineFileName = base + ".tih";
  g.LastFileError = 0;
  OpenRecordFile(g.WordFileName, kWordChannel, kWordRecordLength);
  OpenRecordFile(g.HeadlineFileName, kHeadlineChannel, kHeadlineRecordLength);
  return g.LastFileError == 0 ? ApplyEdit(exchange::PairEdit(v)) : EditOutcome::Refused;
}

// Opens the database `base` as the program does (an interrupted edit is
// finished or undone first) and sets the file names the edits use. False,
// with every breach printed, for a database that breaks its invariants.
inline bool OpenSoundDatabase(const std::string& base, const char* command) {
  Globals& g = TheGlobals();
  g.LastFileError = 0;
  if (!LockDatabase(base)) {
    std::fprintf(stderr, "%s: %s\n", command, BusyMessage(base, LockRefusedBy()).c_str());
    return false;
  }
  if (!OpenDatabase(base) || g.LastFileError != 0) {
    std::fprintf(stderr, "%s: %s cannot be opened (error %d)\n", command, base.c_str(), g.LastFileError);
    return false;
  }
  g.WordFileName = base + ".tib";
  g.HeadlineFileName = base + ".tih";
  g.DatabaseLoaded = 1;
  std::vector<std::string> headlines;
  const int64_t headlineLength = FileLength(kHeadlineChannel);
  for (int n = 1; n * int64_t{kHeadlineRecordLength} <= headlineLength; ++n)
    headlines.push_back(ReadRecord(kHeadlineChannel, n));
  const std::vector<std::string> breaches = DatabaseBreaches(FileLength(kWordChannel), headlineLength, headlines);
  if (breaches.empty() && g.LastFileError == 0) return true;
  for (const std::string& b : breaches) std::fprintf(stderr, "%s: %s\n", base.c_str(), b.c_str());
  std::fprintf(stderr, "%s: the database %s is damaged; `morvante-tool repair %s` mends it\n", command, base.c_str(),
               base.c_str());
  return false;
}

}  // namespace morv::tool
