// Every insertion and deletion is one step, whatever moment it is killed at.
//
// Each edit runs in a child process that kills itself just before its k-th
// file operation (every open, read, write, length, delete, rename, look at a
// name and forcing to the disk asks the back-end for a fault first, which is
// where the child dies), for k = 1, 2, ...
// until the edit completes without reaching k. After each kill the parent
// opens the database, which finishes or undoes the edit, and compares the
// whole directory with the state before the edit and the state after it:
// every result must be one of the two, byte for byte, with no other file.
// The opening itself is then killed at each of its own operations, and the
// opening after that must still reach one of the two states.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <map>

#include "database/Database.h"
#include "database/DatabaseState.h"
#include "database/Steps.h"
#include "exchange/Import.h"
#include "exchange/Repair.h"
#include "platform/Platform.h"
#include "program/Program.h"
#include "ui/ProgramState.h"
#include "unit/database_fixture.h"
#include "unit/kill_fixture.h"

namespace morv {
namespace {

using test::KillingBackend;
using test::RunKilled;

// Every file and folder below the working folder: a file as its permission
// bits and bytes, a symbolic link as its target.
using Snapshot = std::map<std::string, std::string>;

Snapshot TakeSnapshot() {
  namespace fs = std::filesystem;
  Snapshot files;
  for (const auto& entry : fs::recursive_directory_iterator(".")) {
    const std::string name = entry.path().lexically_relative(".").string();
    if (entry.is_symlink())
      files[name] = "link " + fs::read_symlink(entry.path()).string();
    else if (entry.is_directory())
      files[name] = "folder";
    else
      files[name] = std::to_string(static_cast<int>(entry.status().permissions())) + " " +
                    test::Slurp(entry.path().string());
  }
  return files;
}

void Restore(const Snapshot& files) {
  namespace fs = std::filesystem;
  for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
  for (const auto& [name, content] : files) {  // a folder sorts before what it holds
    const size_t space = content.find(' ');
    const std::string kind = content.substr(0, space);
    if (kind == "folder") {
      fs::create_directory(name);
    } else if (kind == "link") {
      fs::create_symlink(content.substr(space + 1), name);
    } else {
      test::Put(name, content.substr(space + 1));
      fs::permissions(name, static_cast<fs::perms>(std::stoi(kind)));
    }
  }
}

void OpenInProcess() {
  ResetProgramState();
  test::Load("db");
}

struct Scenario {
  const char* what;
  test::Layout layout;
  std::function<BrowserStep()> edit;      // runs with the database open
  std::function<void()> arrange = [] {};  // after the layout is written
  bool refused = false;                   // the edit must be refused, leaving everything as it was
};

// The database's files made read-only in a folder that stays writable.
void ReadOnly() {
  std::filesystem::permissions("db.tib", std::filesystem::perms(0444));
  std::filesystem::permissions("db.tih", std::filesystem::perms(0444));
}

// The database's files as links into a folder of their own.
void Linked() {
  std::filesystem::create_directory("real");
  std::filesystem::rename("db.tib", "real/db.tib");
  std::filesystem::rename("db.tih", "real/db.tih");
  std::filesystem::create_symlink("real/db.tib", "db.tib");
  std::filesystem::create_symlink("real/db.tih", "db.tih");
}

class DatabaseKill : public test::ProgramTest {
 protected:
  void Check(const Scenario& scenario) {
    SCOPED_TRACE(scenario.what);
    for (const auto& entry : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(entry.path());
    test::WriteLayout("db", scenario.layout);
    scenario.arrange();
    const Snapshot before = TakeSnapshot();
    const BrowserStep expected = scenario.refused ? BrowserStep::KeyWait : BrowserStep::Redraw;
    auto editing = [&](KillingBackend& killer) {
      ArmErrorRecovery();
      OpenInProcess();
      killer.armed = true;
      if (scenario.edit() != expected) ::_exit(3);
    };
    ASSERT_FALSE(RunKilled(INT_MAX, "y", editing));
    const Snapshot after = TakeSnapshot();
    if (scenario.refused)
      ASSERT_EQ(before, after);
    else
      ASSERT_NE(before, after);

    int befores = 0, afters = 0;
    for (int k = 1;; ++k) {
      Restore(before);
      if (!RunKilled(k, "y", editing)) {
        EXPECT_EQ(TakeSnapshot(), after);
        break;
      }
      const Snapshot killed = TakeSnapshot();
      // The opening that follows, itself killed at each of its operations.
      for (int j = 1;; ++j) {
        Restore(killed);
        const bool died = RunKilled(j, "", [](KillingBackend& killer) {
          killer.armed = true;
          OpenInProcess();
          CloseAllFiles();
        });
        OpenInProcess();
        CloseAllFiles();
        ResetProgramState();
        const Snapshot result = TakeSnapshot();
        const bool isBefore = result == before, isAfter = result == after;
        EXPECT_TRUE(isBefore || isAfter) << "killed at operation " << k << ", opening killed at " << j;
        if (!died) {
          (isBefore ? befores : afters) += 1;
          break;
        }
      }
      ASSERT_LT(k, 10000);
    }
    // Kills fell both before and after the moment the edit took effect.
    EXPECT_GT(befores, 0);
    if (!scenario.refused) {
      EXPECT_GT(afters, 0);
    }
    Restore(before);
  }

  static DatabaseState& TheDatabaseState() { return Program().Part<DatabaseState>(); }

  static void AtWords(int16_t h, int16_t top, int16_t cursor) {
    TheDatabaseState().level = BrowserLevel::Words;
    TheDatabaseState().currentHeadline = h;
    TheDatabaseState().current = ReadHeadline(h);
    TheDatabaseState().top = top;
    TheDatabaseState().cursor = cursor;
    TheDatabaseState().listEmpty = TheDatabaseState().current.firstWord == 0;
    TheDatabaseState().lastShown = static_cast<int16_t>(std::min<int>(top + 9, TheDatabaseState().current.lastWord));
  }

  static void AtHeadlines(int16_t top, int16_t cursor) {
    TheDatabaseState().level = BrowserLevel::Headlines;
    TheDatabaseState().top = top;
    TheDatabaseState().cursor = cursor;
    TheDatabaseState().lastShown = TheGlobals().HeadlineCount;
  }
};

const test::Layout kLayout{"a:1-2 b:0-0 c:3-4 d:0-0", "w1 w2 w3 w4"};

TEST_F(DatabaseKill, EveryInsertionIsBeforeOrAfter) {
  Check({"headline in the middle", kLayout, [] {
           AtHeadlines(1, 2);
           return StoreHeadline("new");
         }});
  Check({"word appended", kLayout, [] {
           AtWords(3, 3, 2);
           return StoreWord("NEW", "new");
         }});
  Check({"word in the middle", kLayout, [] {
           AtWords(1, 1, 1);
           return StoreWord("NEW", "new");
         }});
  Check({"first word of an empty headline", kLayout, [] {
           AtWords(2, 0, 1);
           return StoreWord("NEW", "new");
         }});
}

TEST_F(DatabaseKill, EveryDeletionIsBeforeOrAfter) {
  Check({"word", kLayout, [] {
           AtWords(1, 1, 2);
           return DeletionDialogue();
         }});
  Check({"only word of a headline", {"a:1-1 b:2-3", "w1 w2 w3"}, [] {
           AtWords(1, 1, 1);
           return DeletionDialogue();
         }});
  Check({"empty headline", kLayout, [] {
           AtHeadlines(1, 2);
           return DeletionDialogue();
         }});
}

// Read-only files in a writable folder: every edit is refused before it
// commits, whatever moment it is killed at. Files that are links: the edit
// changes the files they lead to, and the links stay links.
TEST_F(DatabaseKill, ReadOnlyFilesRefuseAndLinkedFilesStayAPair) {
  Check({"word deleted from read-only files", kLayout,
         [] {
           AtWords(1, 1, 2);
           return DeletionDialogue();
         },
         ReadOnly, true});
  Check({"word inserted into read-only files", kLayout,
         [] {
           AtWords(1, 1, 1);
           return StoreWord("NEW", "new");
         },
         ReadOnly, true});
  Check({"word deleted through links", kLayout,
         [] {
           AtWords(1, 1, 2);
           return DeletionDialogue();
         },
         Linked});
  Check({"headline inserted through links", kLayout,
         [] {
           AtHeadlines(1, 1);
           return StoreHeadline("new");
         },
         Linked});
}

// The one-step replacement of the whole pair that `repair` and
// `make-database` make: a damaged pair made sound, and a pair replaced by a
// shorter one, in place and through links.
BrowserStep ReplacedBy(const exchange::Vocabulary& v) {
  return ApplyEdit(exchange::PairEdit(v)) == EditOutcome::Done ? BrowserStep::Redraw : BrowserStep::KeyWait;
}

BrowserStep Repaired() {
  return ReplacedBy(exchange::PlanRepair(test::Slurp("db.tib"), test::Slurp("db.tih"), false).after);
}

BrowserStep Rebuilt() { return ReplacedBy(exchange::FromLessons({{"new", {{"ka", "one"}, {"kha", "two"}}}})); }

TEST_F(DatabaseKill, TheToolsReplaceTheWholePairInOneStep) {
  const test::Layout damaged{"a:1-3 b:2-4 c:9-9", "w1 w2 w3 w4"};
  Check({"repair", damaged, Repaired});
  Check({"make-database over a database", kLayout, Rebuilt});
  Check({"make-database through links", kLayout, Rebuilt, Linked});
}

// The import's edit when most words move: the word file built whole as its
// copy, the headlines through the journal; into an empty database, into one
// whose lessons it fills, through links, and refused on read-only files.
BrowserStep Imported() {
  exchange::Vocabulary before = exchange::PlanRepair(test::Slurp("db.tib"), test::Slurp("db.tih"), false).after;
  std::vector<exchange::Lesson> lessons = exchange::LessonsOf(before);
  if (lessons.empty()) lessons.push_back({"new", {}});
  for (const char* word : {"ka", "kha", "ga", "nga"}) lessons.front().words.push_back({word, "imported"});
  const exchange::Vocabulary after = exchange::FromLessons(lessons);
  const DatabaseEdit edit = exchange::EditBetween(before, after);
  if (edit.copy != CopyChange::ReplaceWords) ::_exit(4);
  return ApplyEdit(edit) == EditOutcome::Done ? BrowserStep::Redraw : BrowserStep::KeyWait;
}

TEST_F(DatabaseKill, AnImportRebuildsTheWordFileInOneStep) {
  Check({"import into an empty database", {"", ""}, Imported});
  Check({"import before the other words", kLayout, Imported});
  Check({"import through links", kLayout, Imported, Linked});
  Check({"import into read-only files", kLayout, Imported, ReadOnly, true});
}

}  // namespace
}  // namespace morv
