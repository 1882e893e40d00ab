// What the tool's commands share (ToolSession.h).
#include "app/tool/ToolSession.h"
#include "app/tool/Tool.h"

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
#include <tuple>
#include <utility>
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
#include "ui/Channels.h"
#include "ui/ProgramState.h"
#include "ui/Settings.h"

namespace morv::tool {

ToolSession::ToolSession() {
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

ToolSession::~ToolSession() {
  CloseAllFiles();
  UnlockDatabase();
  SetErrorHandler({});
  SetBackend(nullptr);
}

bool ToolSession::OpenGlyphs(const char* command) {
  const std::string glyphs = LocateDataFile("lista.ord");
  if (!glyphs.empty()) {
    OpenRecordFile(glyphs, kGlyphChannel, kGlyphRecordLength);
    if (TheGlobals().LastFileError == 0) return true;
  }
  std::fprintf(stderr, "%s: the glyph file lista.ord was not found\n", command);
  return false;
}

bool OpenFonts() {
  for (auto [name, channel, length] : {std::tuple{"lista.ord", kGlyphChannel, kGlyphRecordLength},
                                       std::tuple{"mainfont.ord", kStrokeChannel, kStrokeRecordLength}}) {
    const std::string path = LocateDataFile(name);
    if (path.empty()) {
      std::fprintf(stderr, "cannot find %s\n", name);
      return false;
    }
    OpenRecordFile(path, channel, length);
  }
  return true;
}

std::string SettingsAchungMark(const std::string& base) {
  if constexpr (kEdition12) return "'";
  std::ifstream in((std::filesystem::path(base).parent_path() / kSettingsFile).string(), std::ios::binary);
  std::string record(kSettingsRecordLength, '\0');
  in.read(record.data(), kSettingsRecordLength);
  record.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return AchungMarkOf(SettingsOfBytes(record));
}

FileRead ReadWholeFile(const std::string& path, std::string& bytes, std::string& why) {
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
  // A file's whole length at once: grown 64 KiB at a time, a database's
  // megabytes would be copied again and again, into memory met for the first time.
  if (S_ISREG(st.st_mode) && st.st_size > 0) bytes.reserve(std::min(static_cast<size_t>(st.st_size), kMostFileBytes));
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

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  std::string why;
  return ReadWholeFile(path, bytes, why) == FileRead::Read;
}

bool ReadDatabaseFiles(const std::string& base, DatabaseFiles& d, const char* command, bool withReviewLog) {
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
  if (ReadWholeFile(JournalName(realWords), bytes, why) == FileRead::Read) d.journal = std::move(bytes);
  if (ReadWholeFile(TemporaryName(realWords), bytes, why) == FileRead::Read) d.wordCopy = std::move(bytes);
  if (ReadWholeFile(TemporaryName(FollowLinks(headlineFile)), bytes, why) == FileRead::Read)
    d.headlineCopy = std::move(bytes);
  if (withReviewLog && ReadWholeFile(ReviewLogName(wordFile), bytes, why) == FileRead::Read)
    d.reviewLog = std::move(bytes);
  return true;
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

std::string DatabaseNameRefusal(const std::string& base) {
  if (base.empty()) return "a database needs a name";
  if (base.back() == '/')
    return base + " names a folder; a database is named by its files' base name, such as " + base + "NAME";
  if (ReservedDatabaseName(base.substr(base.rfind('/') + 1)) || ReservedDatabaseName(base))
    return base + " is not a name for a database: its word file would be one of the program's own files";
  return "";
}

std::optional<bool> NewDatabase(const std::string& base, const char* command) {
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
  std::fprintf(stderr, "%s: %s is missing; `%s check %s` says more\n", command, (hadWords ? headlines : words).c_str(),
               kToolName, base.c_str());
  return std::nullopt;
}

EditOutcome ReplaceDatabase(const std::string& base, const exchange::Vocabulary& v) {
  Globals& g = TheGlobals();
  g.WordFileName = base + ".tib";
  g.HeadlineFileName = base + ".tih";
  g.LastFileError = 0;
  OpenRecordFile(g.WordFileName, kWordChannel, kWordRecordLength);
  OpenRecordFile(g.HeadlineFileName, kHeadlineChannel, kHeadlineRecordLength);
  return g.LastFileError == 0 ? ApplyEdit(exchange::PairEdit(v)) : EditOutcome::Refused;
}

bool OpenSoundDatabase(const std::string& base, const char* command) {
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
  std::fprintf(stderr, "%s: the database %s is damaged; `%s repair %s` mends it\n", command, base.c_str(), kToolName,
               base.c_str());
  return false;
}

}  // namespace morv::tool
