// Start-up: the font and chart files, the settings file "DefDatb.tib", the
// database it remembers, the title screen.
//
// The settings file holds one 134-byte record whose first 55 bytes are the
// database name (50, blank-padded, all zeros when never chosen), the a-chung
// mark (1) and the browser's two column codes (2 + 2); edition 1.2 keeps only
// the name and writes zeros after it (the layout is ui/Settings.cpp's). The
// file exists only once something was saved: a start without it deletes the empty file its opening created.
//
// Every file step runs under the error recovery, which may let an opening
// return as not done (permission denied, or a disk not ready answered with
// Fail); start-up then goes on without that file, and tests which channels
// really opened instead of assuming the opening worked.
#include <array>
#include <string>
#include <vector>

#include "database/Database.h"
#include "editions/Edition.h"
#include "platform/DataFiles.h"
#include "platform/DrawProgram.h"
#include "platform/FileErrors.h"
#include "platform/Platform.h"
#include "platform/Recovery.h"
#include "platform/Strings.h"
#include "program/Program.h"
#include "program/RunState.h"
#include "script/ChartData.h"
#include "script/Charts.h"
#include "script/Glyphs.h"
#include "script/StackTable.h"
#include "ui/Channels.h"
#include "ui/ProgramState.h"
#include "ui/Settings.h"
#include "ui/Widgets.h"

namespace morv {

namespace {

struct ShippedFile {
  const char* name;
  int channel;
  int recordLength;
  int leastRecords;  // the highest record number the program reads
};

constexpr int kHighestVowelSign = 165;
constexpr int kBadDrawing = 5;  // the code of a drawing string the interpreter refuses

constexpr std::array<ShippedFile, 4> kFontFiles{{
    {"lista.ord", kGlyphChannel, kGlyphRecordLength, kStackCount},
    {"slide.ord", kChartSlotChannel, kChartSlotRecordLength, kChartSlotCount},
    {"mainfont.ord", kStrokeChannel, kStrokeRecordLength, kHighestVowelSign},
    {"assist.ord", kChartPageChannel, kChartPageRecordLength, kChartPageCount},
}};

// Ends the program over the text of `lines` (the first in light red): a
// shipped file that is missing or damaged would fail at the first glyph, and
// the restart after the apology would fail the same way for ever.
[[noreturn]] void EndForDataFile(const std::vector<std::string>& lines, int code) {
  SetColour(7, 0);
  ClearScreen();
  int row = 4;
  for (size_t i = 0; i < lines.size() && row <= 20; ++i) {
    SetColour(i == 0 ? 12 : 7);
    MoveCursor(row, 2);
    PrintText(lines[i].substr(0, 78), false);
    row += i == 0 ? 2 : 1;
  }
  SetColour(7);
  MoveCursor(row + 1, 2);
  PrintText("Press any key to end the program...", false);
  while (PollKey().empty()) {
  }
  throw Unwind{Unwind::Target::Fatal, code};
}

[[noreturn]] void MissingDataFile(const std::string& name) {
  std::string places;
  for (const std::string& place : DataFileSearchPlaces()) places += (places.empty() ? "" : ", ") + place;
  SetFatalReport("the data file " + name + " was not found (searched: " + places + ")");
  std::vector<std::string> lines{"The data file " + name + " was not found.", "Searched:"};
  for (const std::string& place : DataFileSearchPlaces()) lines.push_back("  " + place);
  EndForDataFile(lines, kFileNotFound);
}

// Why a shipped file cannot serve, or empty: its length must be whole
// records, at least as many as the program reads by number, and every stroke
// record a drawing string the program can draw.
std::string ShippedFileProblem(const ShippedFile& f) {
  const int64_t length = FileLength(f.channel);
  const int64_t records = length / f.recordLength;
  if (length % f.recordLength != 0)
    return "its length of " + std::to_string(length) + " bytes is not a whole number of " +
           std::to_string(f.recordLength) + "-byte records";
  if (records < f.leastRecords)
    return "it holds " + std::to_string(records) + " records, fewer than the " + std::to_string(f.leastRecords) +
           " the program reads";
  return {};
}

// Every stroke a glyph names must exist, and every stroke record must be a
// drawing string that draws to its end, so that a damaged one is found now,
// by name, rather than as a drawing error in the middle of a lesson. Only the
// commands are read: drawing each one first would cost the start-up more than
// everything else it does.
std::string StrokeProblem() {
  const int strokes = FileLength(kStrokeChannel) / kStrokeRecordLength;
  for (int n = 1; n <= kStackCount; ++n) {
    const GlyphRecord glyph = ReadGlyph(n);
    for (int stroke : glyph.strokes)
      if (stroke < 0 || stroke > strokes)
        return "lista.ord: stack " + std::to_string(n) + " names stroke " + std::to_string(stroke) +
               ", which mainfont.ord does not hold";
  }
  for (int n = 1; n <= strokes; ++n)
    if (!DrawStringValid(ReadRecord(kStrokeChannel, n)))
      return "mainfont.ord: stroke record " + std::to_string(n) + " is not a drawing string";
  return {};
}

void CheckShippedFiles() {
  std::string problem;
  std::string name;
  for (const ShippedFile& f : kFontFiles) {
    problem = ShippedFileProblem(f);
    if (!problem.empty()) {
      name = f.name;
      break;
    }
  }
  if (problem.empty()) {
    problem = StrokeProblem();
    if (!problem.empty()) {
      name = problem.substr(0, problem.find(':'));
      problem = problem.substr(problem.find(':') + 2);
    }
  }
  if (problem.empty()) return;
  SetFatalReport("the data file " + name + " is damaged: " + problem);
  EndForDataFile({"The data file " + name + " is damaged:", problem + ".", "",
                  "Install the program's data files again."},
                 kBadDrawing);
}

[[maybe_unused]] bool IsColumnCode(const std::array<char, 2>& code, std::string_view allowed) {
  for (size_t i = 0; i + 1 < allowed.size(); i += 3)
    if (code[0] == allowed[i] && code[1] == allowed[i + 1]) return true;
  return false;
}

void ReadSettings() {
  Globals& g = TheGlobals();
  g.settings = SettingsOfBytes(ReadRecord(kSettingsChannel, 1));
  CloseFile(kSettingsChannel);
  if constexpr (kEdition12) return;  // this edition's record is the name alone
  g.AchungMark = AchungMarkOf(g.settings);
}

// The remembered database; false when start-up must go straight to the
// main loop (a write-protected disk).
bool OpenRememberedDatabase() {
  Globals& g = TheGlobals();
  const SettingsRecord& s = g.settings;
  if (s.databaseName[0] == '\0') return true;
  const std::string base(WithoutTrailingBlanks(std::string_view(s.databaseName.data(), s.databaseName.size())));
  // A name of blanks alone was never typed at the prompt; opening it would
  // create the nameless files ".tib" and ".tih".
  if (base.empty()) return true;
  g.WordFileName = base + ".tib";
  g.HeadlineFileName = base + ".tih";
  if constexpr (!kEdition12) {
    if (g.LastFileError == kPermission) return false;
  }
  // A database that cannot be opened (its folder gone, a file that is a
  // folder or a link to nothing) would stop every start with an unexpected
  // error: the program starts without it and says which file it was.
  for (const std::string& file : {g.WordFileName, g.HeadlineFileName}) {
    const FileFacts facts = InspectFile(file);
    std::string why;
    if (facts.folderMissing)
      why = "its folder does not exist";
    else if (facts.exists && !facts.regular)
      why = "it is not a file";
    else if (facts.link && !facts.exists)
      why = "it is a link to nothing";
    if (!why.empty()) {
      std::vector<std::string>& notes = Program().Part<RunState>().startUpNotes;
      notes.push_back("The database " + base + " cannot be opened:");
      notes.push_back(file + ": " + why + ".");
      notes.push_back("Starting program without loading database");
      return true;
    }
  }
  // Another process changing it (a tool command, the program in another
  // window) keeps it until it has finished: the program starts without it.
  if (!LockDatabase(base)) {
    std::vector<std::string>& notes = Program().Part<RunState>().startUpNotes;
    const std::string& holder = LockRefusedBy();
    notes.push_back("The database " + base + " cannot be opened:");
    notes.push_back("another program is changing it" + (holder.empty() ? "" : " (" + holder + ")") + ".");
    notes.push_back("Starting program without loading database");
    return true;
  }
  try {
    OpenDatabase(base);
  } catch (const Unwind& u) {
    // A name the system refuses: the message stands on the screen, and there
    // is no prompt to go back to yet, so the program starts without it.
    if (u.target != Unwind::Target::DatabasePrompt) throw;
  }
  const bool opened = ChannelOpen(kWordChannel) && ChannelOpen(kHeadlineChannel);
  if (!opened) {
    if (ChannelOpen(kWordChannel)) CloseFile(kWordChannel);
    if (ChannelOpen(kHeadlineChannel)) CloseFile(kHeadlineChannel);
  }
  if constexpr (kEdition12) {
    // This edition tests the write-protect error between the two files.
    if (g.LastFileError == kPermission) return false;
  }
  if (!opened) return true;
  g.DatabaseLoaded = true;
  RefreshCounts();
  return true;
}

void ReadColumns() {
  if constexpr (!kEdition12) {
    Globals& g = TheGlobals();
    const SettingsRecord& s = g.settings;
    if (s.leftColumn[0] == '\0') return;
    // A damaged field keeps the default rather than naming a column the
    // browser does not know.
    if (IsColumnCode(s.leftColumn, "Ti Tu Am")) g.LeftColumnCode = std::string(s.leftColumn.data(), 2);
    if (IsColumnCode(s.rightColumn, "Tr Tu Am")) g.RightColumnCode = std::string(s.rightColumn.data(), 2);
  }
}

void TitleScreen() {
  SetGraphicsScreen();
  SetColour(7, 0);
  DrawBox(2, 20, 8, 60);
  PrintCentred(4, std::string("MORVANTE ") + EditionText() + ".");
  DrawCommands("BM274,150 C7");
  DrawTibetanWord("bo+d'ska+d'");
  int row = 17;
  for (const std::string& note : Program().Part<RunState>().startUpNotes) {
    SetColour(row == 17 ? 12 : 7);
    PrintCentred(row++, note.substr(0, 78));
  }
  SetColour(7);
  PrintCentred(24, "Press any key to continue...");
  while (PollKey().empty()) {
  }
}

}  // namespace

void OpenShippedFile(const std::string& name, int channel, int recordLength) {
  const std::string path = LocateDataFile(name);
  if (path.empty()) MissingDataFile(name);
  OpenRecordFile(path, channel, recordLength);
}

// A settings file that is not a file (a folder, a link to nothing) cannot be
// read, and would stop every start: it is renamed out of the way, kept for
// the learner to look at, and the program starts with the defaults.
void SetAsideUnreadableSettings() {
  const FileFacts facts = InspectFile(kSettingsFile);
  if (facts.regular || (!facts.exists && !facts.link)) return;
  std::string aside = "DefDatb.bad";
  for (int n = 1; n <= 9 && (InspectFile(aside).exists || InspectFile(aside).link); ++n)
    aside = "DefDatb.ba" + std::to_string(n);
  RenameFile(kSettingsFile, aside);
  std::vector<std::string>& notes = Program().Part<RunState>().startUpNotes;
  notes.push_back("The settings file " + std::string(kSettingsFile) + " could not be read:");
  notes.push_back("it is kept as " + aside + ", and the default settings are used.");
}

void StartUp() {
  Globals& g = TheGlobals();
  for (const ShippedFile& f : kFontFiles) OpenShippedFile(f.name, f.channel, f.recordLength);
  CheckShippedFiles();
  SetAsideUnreadableSettings();

  // Only the settings file decides whether start-up skips ahead.
  g.LastFileError = 0;
  OpenRecordFile(kSettingsFile, kSettingsChannel, kSettingsRecordLength);
  if constexpr (kEdition12) g.AchungMark.assign(1, '\'');  // this edition has no a-chung option

  if (g.LastFileError == kPermission) return;
  if (ChannelOpen(kSettingsChannel)) {
    if (FileLength(kSettingsChannel) == 0) {
      CloseFile(kSettingsChannel);
      DeleteFile(kSettingsFile);
      if constexpr (!kEdition12) g.AchungMark.assign(1, '\'');
    } else {
      ReadSettings();
      if (!OpenRememberedDatabase()) return;
      ReadColumns();
    }
  }

  TitleScreen();
  g.SoundOn = false;
}

}  // namespace morv
