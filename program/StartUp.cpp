// Start-up: the font and chart files, the settings file "DefDatb.tib", the
// database it remembers, the title screen.
//
// The settings file holds one 134-byte record whose first 55 bytes are the
// database name (50, blank-padded, all zeros when never chosen), the a-chung
// mark (1) and the browser's two column codes (2 + 2); edition 1.2 keeps only
// the name and writes zeros after it. The file exists only once something was
// saved: a start without it deletes the empty file its opening created.
//
// Every file step runs under the error recovery, which may let an opening
// return as not done (permission denied, or a disk not ready answered with
// Fail); start-up then goes on without that file, and tests which channels
// really opened instead of assuming the opening worked.
#include <array>
#include <string>

#include "database/Database.h"
#include "editions/Edition.h"
#include "program/Frame.h"
#include "ui/ProgramState.h"
#include "ui/Widgets.h"
#include "platform/DataFiles.h"
#include "platform/Platform.h"
#include "platform/Recovery.h"
#include "ui/Settings.h"
#include "script/Glyphs.h"

namespace morv {

namespace {

struct ShippedFile {
  const char* name;
  int channel;
  int recordLength;
};

constexpr std::array<ShippedFile, 4> kFontFiles{{
    {"lista.ord", 7, 34},
    {"slide.ord", 13, 4},
    {"mainfont.ord", 9, 50},
    {"assist.ord", 12, 28},
}};

// A missing font file would otherwise be created empty and fail at the first
// glyph, and the restart after the apology would fail the same way for ever.
[[noreturn]] void MissingDataFile(const std::string& name) {
  std::string places;
  for (const std::string& place : DataFileSearchPlaces()) places += (places.empty() ? "" : ", ") + place;
  SetFatalReport("the data file " + name + " was not found (searched: " + places + ")");
  SetColour(7, 0);
  ClearScreen();
  SetColour(12);
  MoveCursor(4, 2);
  PrintText("The data file " + name + " was not found.", true);
  SetColour(7);
  MoveCursor(6, 2);
  PrintText("Searched:", true);
  int row = 7;
  for (const std::string& place : DataFileSearchPlaces()) {
    if (row > 20) break;
    MoveCursor(row++, 4);
    PrintText(place.substr(0, 76), false);
  }
  MoveCursor(row + 1, 2);
  PrintText("Press any key to end the program...", false);
  while (PollKey().empty()) {
  }
  throw Unwind{Unwind::Target::Fatal, 53};
}

std::string Trimmed(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return std::string(text.substr(0, end));
}

[[maybe_unused]] bool IsColumnCode(const std::array<char, 2>& code, std::string_view allowed) {
  for (size_t i = 0; i + 1 < allowed.size(); i += 3)
    if (code[0] == allowed[i] && code[1] == allowed[i + 1]) return true;
  return false;
}

void ReadSettings() {
  Globals& g = G();
  const std::string record = ReadRecord(kSettingsChannel, 1);
  CloseFile(kSettingsChannel);
  SettingsRecord& s = g.settings;
  s = SettingsRecord{};
  for (size_t i = 0; i < s.databaseName.size() && i < record.size(); ++i) s.databaseName[i] = record[i];
  if constexpr (kEdition12) return;  // this edition's record is the name alone
  if (record.size() < 55) return;
  s.achungField = record[50];
  s.leftColumn = {record[51], record[52]};
  s.rightColumn = {record[53], record[54]};

  // Only the option's three values count. A file written by edition 1.2
  // holds a zero byte here (a field never set), a damaged one anything: both
  // read as the mark a first start uses rather than as a stray byte in every
  // Wylie text.
  if (s.achungField == ' ')
    g.AchungMark.clear();
  else if (s.achungField == 'v')
    g.AchungMark.assign(1, 'v');
  else
    g.AchungMark.assign(1, '\'');
}

// The remembered database; false when start-up must go straight to the
// main loop (a write-protected disk).
bool OpenRememberedDatabase() {
  Globals& g = G();
  const SettingsRecord& s = g.settings;
  if (s.databaseName[0] == '\0') return true;
  const std::string base = Trimmed(std::string_view(s.databaseName.data(), s.databaseName.size()));
  // A name of blanks alone was never typed at the prompt; opening it would
  // create the nameless files ".tib" and ".tih".
  if (base.empty()) return true;
  g.WordFileName = base + ".tib";
  g.HeadlineFileName = base + ".tih";
  if constexpr (!kEdition12) {
    if (g.LastFileError == 70) return false;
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
    if (g.LastFileError == 70) return false;
  }
  if (!opened) return true;
  g.DatabaseLoaded = 1;
  RefreshCounts();
  return true;
}

void ReadColumns() {
  if constexpr (!kEdition12) {
    Globals& g = G();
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
  PrintCentred(4, kEdition12 ? "MORVANTE 1.2." : "MORVANTE 1.3.");
  DrawCommands("BM274,150 C7");
  DrawTibetanWord("bo+d'ska+d'");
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

void StartUp() {
  Globals& g = G();
  for (const ShippedFile& f : kFontFiles) OpenShippedFile(f.name, f.channel, f.recordLength);

  // Only the settings file decides whether start-up skips ahead.
  g.LastFileError = 0;
  OpenRecordFile(kSettingsFile, kSettingsChannel, kSettingsRecordLength);
  if constexpr (kEdition12) g.AchungMark.assign(1, '\'');  // this edition has no a-chung option

  if (g.LastFileError == 70) return;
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
  g.SoundOn = 0;
}

}  // namespace morv
