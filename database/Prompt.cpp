// The database prompt: change to another database or create a new one.
//
// A name the file system refuses is reported by the error recovery, which then
// unwinds to the start of this dialogue (Unwind{DatabasePrompt}); the dialogue
// is therefore a loop around one pass, never a call of itself.
//
// The names of the program's own files (the settings file, the write probe)
// are refused the same way.
//
// A database is missing only when neither of its two files exists, tested
// without opening or creating anything: a headline file that exists but is
// still empty belongs to a database the learner already has (perhaps the
// loaded one), and answering "n" to the creation question leaves the folder
// exactly as it was.
#include <string>

#include "database/Database.h"
#include "database/DatabaseState.h"
#include "database/Steps.h"
#include "editions/Edition.h"
#include "platform/FileErrors.h"
#include "platform/Platform.h"
#include "platform/Recovery.h"
#include "ui/EditField.h"
#include "ui/Keys.h"
#include "ui/ProgramState.h"
#include "ui/Settings.h"
#include "ui/Widgets.h"

namespace morv {

namespace {

void Blanks(int row, int column, int count) {
  MoveCursor(row, column);
  PrintText(std::string(static_cast<size_t>(count), ' '), false);
}

[[maybe_unused]] std::string WithoutLeadingBlanks(const std::string& text) {
  const size_t start = text.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : text.substr(start);
}

// The name typed at the prompt, without the blanks that never count; empty
// when the learner left the prompt (Esc, or nothing typed).
std::string AskDatabaseName() {
  Blanks(4, 2, 60);
  MoveCursor(4, 2);
  PrintText("Change/New Database: ", false);
  int16_t key = kModeDatabaseName;
  std::string typed;
  EditField(key, typed, 0);
  Blanks(3, 2, 60);
  Blanks(4, 2, 60);

  // Trailing blanks never count: a name saved with one would open another,
  // empty pair of files after the next start. Edition 1.2 keeps leading ones.
  std::string name(WithoutTrailingBlanks(typed));
  if (key == kEsc) return {};
  if constexpr (!kEdition12) name = WithoutLeadingBlanks(name);
  return name;
}

// Whether the database `name` is to be opened: its files are there, or the
// learner agreed to create them.
bool FoundOrCreated(const std::string& name) {
  // The existence test looks without creating anything, so that a program
  // stopped at the question below leaves no stray headline file; it still
  // makes the system judge the name.
  TheGlobals().LastFileError = 0;
  const FileFacts headlineFacts = InspectFile(name + ".tih");
  if (TheGlobals().LastFileError == kPermission) {
    // A disk on which even the name cannot be looked at: the unexpected-error
    // screen, which restarts the program.
    RecoverFromError(kAccess);
  }
  const FileFacts wordFacts = InspectFile(name + ".tib");
  const bool missing = !headlineFacts.exists && !headlineFacts.link && !wordFacts.exists && !wordFacts.link;
  if (!missing) return true;
  MoveCursor(4, 2);
  PrintText("Create Database ", false);
  PrintAlert(name);
  PrintText(" (y/n) ? ", false);
  int16_t answer = kModeAnyKey;
  std::string ignored;
  EditField(answer, ignored, 0);
  if (answer != 'n' && answer != 'N') return true;
  Blanks(4, 2, 60);
  return false;
}

void CloseDatabaseChannels() {
  if (ChannelOpen(kWordChannel)) CloseFile(kWordChannel);
  if (ChannelOpen(kHeadlineChannel)) CloseFile(kHeadlineChannel);
}

// Puts the database `name` in place of the one loaded and remembers it in
// the settings file; false when its files could not be opened.
bool SwitchToDatabase(const std::string& name) {
  Globals& g = TheGlobals();
  CloseDatabaseChannels();
  g.DatabaseLoaded = false;
  g.WordFileName = name + ".tib";
  g.HeadlineFileName = name + ".tih";
  g.settings.databaseName.fill(' ');
  name.copy(g.settings.databaseName.data(), std::min(name.size(), g.settings.databaseName.size()));
  if constexpr (!kEdition12) g.settings.achungField = g.AchungMark.empty() ? ' ' : g.AchungMark[0];
  OpenDatabase(name);
  if (!ChannelOpen(kWordChannel) || !ChannelOpen(kHeadlineChannel)) {
    // The recovery has reported why (a disk that is not ready, answered with
    // Fail); there is no database to show.
    CloseDatabaseChannels();
    return false;
  }
  SaveSettings();
  g.DatabaseLoaded = true;
  ForgetDamageCheck();
  return true;
}

BrowserStep PromptOnce() {
  const BrowserStep left = TheGlobals().DatabaseLoaded ? BrowserStep::KeyWait : BrowserStep::Leave;
  const std::string name = AskDatabaseName();
  if (name.empty()) return left;

  // A database sharing its word file with the settings file would have its
  // first word overwritten by every saving of the settings; one sharing it
  // with the write probe could not be edited. Such a name is refused like
  // one the file system rejects, before any file is touched.
  if (ReservedDatabaseName(name)) {
    RecoverFromError(kBadName);  // unwinds to the start of this dialogue
    return left;
  }
  if (!FoundOrCreated(name)) return BrowserStep::Leave;

  // A database another process is changing (a tool command, the program in
  // another window) is not opened: the name is asked again, and the database
  // loaded before stays loaded.
  if (!LockDatabase(name)) {
    Beep();
    MoveCursor(3, 2);
    const std::string& holder = LockRefusedBy();
    PrintAlert(("ERROR: In use by " + (holder.empty() ? std::string("another program") : holder)).substr(0, 60));
    throw Unwind{Unwind::Target::DatabasePrompt, 0};
  }
  if (!SwitchToDatabase(name)) return BrowserStep::Leave;
  DatabaseState& s = TheDatabaseState();
  s.level = BrowserLevel::Headlines;
  s.top = 1;
  return BrowserStep::Redraw;
}

}  // namespace

BrowserStep DatabasePrompt() {
  for (;;) {
    try {
      return PromptOnce();
    } catch (const Unwind& u) {
      if (u.target != Unwind::Target::DatabasePrompt) throw;
    }
  }
}

void RefreshCounts() {
  Globals& g = TheGlobals();
  g.WordCount = CountWords();
  MoveCursor(1, 70);
  PrintText(NumberText(g.WordCount) + " ", true);
  g.HeadlineCount = CountHeadlines();
}

}  // namespace morv
