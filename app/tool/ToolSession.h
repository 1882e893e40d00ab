// What the tool's database and word commands need of the program: its state,
// a headless screen for the analysis to run on, the glyph file on channel 7
// for the onsets, and an error recovery that lets a failed file operation
// return as not done (the command then reports TheGlobals().LastFileError) instead of
// restarting a program that is not running.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "database/DatabaseFiles.h"
#include "editions/Edition.h"
#include "ui/ProgramState.h"
#include "ui/Settings.h"
#include "platform/DataFiles.h"
#include "platform/HeadlessBackend.h"
#include "platform/Platform.h"
#include "platform/Recovery.h"

namespace morv::tool {

class ToolSession {
 public:
  ToolSession() {
    SetBackend(&backend_);
    ResetProgramState();
    SetErrorHandler([](int code) -> Recovery {
      if (code == 4 && TheGlobals().AnalysisContext != 0) throw Unwind{Unwind::Target::AnalysisFailure, code};
      TheGlobals().LastFileError = static_cast<int16_t>(code);
      return Recovery::GoOn;
    });
    SetGraphicsScreen();
  }
  ~ToolSession() {
    CloseAllFiles();
    SetErrorHandler({});
    SetBackend(nullptr);
  }
  ToolSession(const ToolSession&) = delete;
  ToolSession& operator=(const ToolSession&) = delete;

  // False, with a message naming `command`, when the glyph file is missing.
  bool OpenGlyphs(const char* command) {
    const std::string glyphs = LocateDataFile("lista.ord");
    if (!glyphs.empty()) {
      OpenRecordFile(glyphs, 7, 34);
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
  std::string record(55, '\0');
  if (!in || !in.read(record.data(), 55)) return "'";
  const char mark = record[50];
  if (mark == '\0') return "'";
  if (mark == ' ') return "";
  return std::string(1, mark);
}

inline bool ReadWholeFile(const std::string& path, std::string& bytes) {
  if (path == "-") {
    bytes.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    return true;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.clear();
  char block[1 << 16];  // in blocks: a stream iterator takes a byte at a time
  while (in.read(block, sizeof block) || in.gcount() > 0) bytes.append(block, static_cast<size_t>(in.gcount()));
  return !in.bad();
}

inline bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

// Opens the database `base` as the program does (an interrupted edit is
// finished or undone first) and sets the file names the edits use. False,
// with every breach printed, for a database that breaks its invariants.
inline bool OpenSoundDatabase(const std::string& base, const char* command) {
  Globals& g = TheGlobals();
  g.LastFileError = 0;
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
  std::fprintf(stderr, "%s: the database %s is damaged; `morvante-tool repair %s` mends it\n", command,
               base.c_str(), base.c_str());
  return false;
}

}  // namespace morv::tool
