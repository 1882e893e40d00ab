// Inserting and deleting headlines and words: where records go, how the
// ranges move, where the cursor ends, and what a refused edit leaves (nothing).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "database/Database.h"
#include "database/DatabaseLock.h"
#include "database/DatabaseState.h"
#include "database/Journal.h"
#include "database/Steps.h"
#include "platform/Platform.h"
#include "platform/Recovery.h"
#include "program/Program.h"
#include "ui/ProgramState.h"
#include "unit/database_fixture.h"

namespace morv {
namespace {

using test::Describe;
using test::Layout;

std::string Numbered(const char* prefix, int from, int to, const char* range = nullptr) {
  std::string out;
  for (int i = from; i <= to; ++i) {
    if (!out.empty()) out += ' ';
    out += test::Tagged(prefix, i);
    if (range) out += range;
  }
  return out;
}

class DatabaseEditing : public test::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ArmErrorRecovery();
  }

  DatabaseState& s() { return Program().Part<DatabaseState>(); }

  // Starts each case afresh: no channel open, the browser's state new.
  void Open(const Layout& layout) {
    CloseAllFiles();
    Program().Part<DatabaseState>() = DatabaseState{};
    test::WriteLayout("db", layout);
    test::Load("db");
  }

  void AtHeadlines(int16_t top, int16_t cursor) {
    s().level = BrowserLevel::Headlines;
    s().top = top;
    s().cursor = cursor;
    s().listEmpty = TheGlobals().HeadlineCount == 0;
    s().lastShown = static_cast<int16_t>(std::min<int>(top + 18, TheGlobals().HeadlineCount));
  }

  void AtWords(int16_t h, int16_t top, int16_t cursor) {
    s().level = BrowserLevel::Words;
    s().currentHeadline = h;
    s().current = ReadHeadline(h);
    s().top = top;
    s().cursor = cursor;
    s().listEmpty = s().current.firstWord == 0;
    s().lastShown = static_cast<int16_t>(std::min<int>(top + 9, s().current.lastWord));
  }

  // Only the database's own two files may be left in the directory, and its
  // lock file while it is loaded.
  void ExpectNothingElse() {
    for (const auto& entry : std::filesystem::directory_iterator("."))
      EXPECT_TRUE(entry.path().filename() == "db.tib" || entry.path().filename() == "db.tih" ||
                  entry.path().filename() == "db.til")
          << "left behind: " << entry.path();
  }

  BrowserStep Delete() {
    Keys("y");
    BrowserStep step = BrowserStep::Leave;
    EXPECT_TRUE(RunUntilIdle([&] { step = DeletionDialogue(); }));
    return step;
  }
};

const Layout kFour{"a:1-2 b:0-0 c:3-4 d:0-0", "w1 w2 w3 w4"};

TEST_F(DatabaseEditing, WordsGoAfterTheCursorOrAfterTheNearestWordsBefore) {
  struct Case {
    const char* what;
    Layout before;
    int16_t h, top, cursor;
    Layout after;
    int16_t top2, cursor2;
  };
  const Case cases[] = {
      {"first word of an empty headline after filled ones",
       kFour,
       2,
       0,
       1,
       {"a:1-2 b:3-3 c:4-5 d:0-0", "w1 w2 NEW w3 w4"},
       3,
       1},
      {"first word of an empty headline with none before",
       {"a:0-0 b:1-2 c:0-0", "w1 w2"},
       1,
       0,
       1,
       {"a:1-1 b:2-3 c:0-0", "NEW w1 w2"},
       1,
       1},
      {"in the middle, after the cursor's word", kFour, 1, 1, 1, {"a:1-3 b:0-0 c:4-5 d:0-0", "w1 NEW w2 w3 w4"}, 1, 2},
      {"appended after the last word", kFour, 3, 3, 2, {"a:1-2 b:0-0 c:3-5 d:0-0", "w1 w2 w3 w4 NEW"}, 3, 3},
      {"first word of the last, empty headline", kFour, 4, 0, 1, {"a:1-2 b:0-0 c:3-4 d:5-5", "w1 w2 w3 w4 NEW"}, 5, 1},
      {"after row 10: the next page",
       {"a:1-10 b:11-11", Numbered("w", 1, 11)},
       1,
       1,
       10,
       {"a:1-11 b:12-12", Numbered("w", 1, 10) + " NEW w11"},
       11,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(c.before);
    AtWords(c.h, c.top, c.cursor);
    EXPECT_EQ(StoreWord("NEW", "new"), BrowserStep::Redraw);
    const Layout after = Describe("db");
    EXPECT_EQ(after.headlines, c.after.headlines);
    EXPECT_EQ(after.words, c.after.words);
    EXPECT_EQ(s().top, c.top2);
    EXPECT_EQ(s().cursor, c.cursor2);
    EXPECT_EQ(s().current.lastWord, ReadHeadline(c.h).lastWord);
    ExpectNothingElse();
  }
}

TEST_F(DatabaseEditing, DeletedWordsCloseTheirGapAndTheCursorFollows) {
  struct Case {
    const char* what;
    Layout before;
    int16_t h, top, cursor;
    Layout after;
    int16_t top2, cursor2;
  };
  const Case cases[] = {
      {"first word of a headline", kFour, 1, 1, 1, {"a:1-1 b:0-0 c:2-3 d:0-0", "w2 w3 w4"}, 1, 1},
      {"second word: the mark moves up", kFour, 1, 1, 2, {"a:1-1 b:0-0 c:2-3 d:0-0", "w1 w3 w4"}, 1, 1},
      {"the last word of the file", kFour, 3, 3, 2, {"a:1-2 b:0-0 c:3-3 d:0-0", "w1 w2 w3"}, 3, 1},
      {"the only word of a headline", {"a:1-1 b:2-3", "w1 w2 w3"}, 1, 1, 1, {"a:0-0 b:1-2", "w2 w3"}, 1, 1},
      {"the last word, alone on the second page",
       {"a:1-11 b:12-12", Numbered("w", 1, 12)},
       1,
       11,
       1,
       {"a:1-10 b:11-11", Numbered("w", 1, 10) + " w12"},
       1,
       10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(c.before);
    AtWords(c.h, c.top, c.cursor);
    EXPECT_EQ(Delete(), BrowserStep::Redraw);
    const Layout after = Describe("db");
    EXPECT_EQ(after.headlines, c.after.headlines);
    EXPECT_EQ(after.words, c.after.words);
    EXPECT_EQ(s().top, c.top2);
    EXPECT_EQ(s().cursor, c.cursor2);
    EXPECT_TRUE(s().keepCursor);
    ExpectNothingElse();
  }
}

TEST_F(DatabaseEditing, HeadlinesFollowTheCursorAndOnlyEmptyOnesGo) {
  const std::string nineteen = Numbered("h", 1, 19, ":0-0");
  struct Case {
    const char* what;
    std::string before;
    bool insert;
    int16_t top, cursor;
    std::string after;
    int16_t top2, cursor2;
  };
  const Case cases[] = {
      {"first headline of an empty database", "", true, 1, 1, "new:0-0", 1, 1},
      {"after the cursor's headline", "a:0-0 b:0-0 c:0-0", true, 1, 2, "a:0-0 b:0-0 new:0-0 c:0-0", 1, 3},
      {"after the last headline", "a:0-0 b:0-0 c:0-0", true, 1, 3, "a:0-0 b:0-0 c:0-0 new:0-0", 1, 4},
      {"after row 19: the next page", nineteen, true, 1, 19, nineteen + " new:0-0", 20, 1},
      {"an empty headline", "a:0-0 b:0-0 c:0-0", false, 1, 2, "a:0-0 c:0-0", 1, 1},
      {"alone on the last page", nineteen + " h20:0-0", false, 20, 1, nineteen, 1, 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open({c.before, ""});
    AtHeadlines(c.top, c.cursor);
    EXPECT_EQ(c.insert ? StoreHeadline("new") : Delete(), BrowserStep::Redraw);
    EXPECT_EQ(Describe("db").headlines, c.after);
    EXPECT_EQ(s().top, c.top2);
    EXPECT_EQ(s().cursor, c.cursor2);
    ExpectNothingElse();
  }
}

TEST_F(DatabaseEditing, AHeadlineWithWordsIsNotDeletedAndOnlyYDeletes) {
  Open({"a:1-1 b:0-0", "w1"});
  AtHeadlines(1, 1);
  EXPECT_TRUE(RunUntilIdle([] { EXPECT_EQ(DeletionDialogue(), BrowserStep::KeyWait); }));
  EXPECT_EQ(Text(4, 2, 20), "DIRECTORY NOT EMPTY!");
  EXPECT_TRUE(s().rowFourMessage);

  AtHeadlines(1, 2);
  for (const char* key : {"n", "Enter", "Esc"}) {
    Press(key);
    EXPECT_TRUE(RunUntilIdle([] { EXPECT_EQ(DeletionDialogue(), BrowserStep::KeyWait); }));
    EXPECT_EQ(Describe("db").headlines, "a:1-1 b:0-0") << key;
    EXPECT_EQ(Text(4, 1, 60), std::string(60, ' '));
  }
  Keys("Y");
  EXPECT_TRUE(RunUntilIdle([] { EXPECT_EQ(DeletionDialogue(), BrowserStep::Redraw); }));
  EXPECT_EQ(Describe("db").headlines, "a:1-1");
}

// A write-protected disk, or a copy that cannot be finished: the files, the
// directory and the page stay exactly as they were.
TEST_F(DatabaseEditing, RefusedEditsChangeNothing) {
  struct Case {
    const char* what;
    FileOp op;
    const char* file;
    bool deletion;
  };
  const Case cases[] = {
      {"probe before an insertion", FileOp::Open, kProbeName, false},
      {"copy of the word file cannot be made", FileOp::Open, "db.tit", true},
      {"copy abandoned half-way", FileOp::Write, "db.tit", true},
      {"copy not renamed", FileOp::Rename, "db.tit", true},
      {"journal cannot be made (insertion)", FileOp::Open, "db.tij", false},
      {"journal cannot be made (deletion)", FileOp::Write, "db.tij", true},
      {"copy not forced to the disk", FileOp::Sync, "db.tit", true},
      {"journal's name not forced to the disk", FileOp::Sync, ".", false},
      {"headline file found read-only", FileOp::Inspect, "db.tih", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(kFour);
    const std::string words = test::Slurp("db.tib"), headlines = test::Slurp("db.tih");
    AtWords(1, 1, 2);
    keys.InjectFault(70, c.op, c.file);
    const BrowserStep step = c.deletion ? Delete() : StoreWord("NEW", "new");
    EXPECT_EQ(step, BrowserStep::KeyWait);
    EXPECT_EQ(test::Slurp("db.tib"), words);
    EXPECT_EQ(test::Slurp("db.tih"), headlines);
    EXPECT_EQ(s().cursor, 2);
    EXPECT_EQ(s().top, 1);
    EXPECT_TRUE(s().rowFourMessage);
    EXPECT_EQ(Text(4, 2, 43), "ERROR: Permission Denied (write protect on)");
    EXPECT_FALSE(ChannelOpen(kWordCopyChannel));
    EXPECT_FALSE(ChannelOpen(kJournalChannel));
    ExpectNothingElse();

    // The database stays usable: the same edit goes through afterwards.
    EXPECT_EQ(c.deletion ? Delete() : StoreWord("NEW", "new"), BrowserStep::Redraw);
    EXPECT_EQ(Describe("db").words, c.deletion ? "w1 w3 w4" : "w1 w2 NEW w3 w4");
    ExpectNothingElse();
  }
}

// An insertion into an empty headline refused at the probe must not leave
// the next insertion, into a headline with words, on the empty-headline path.
TEST_F(DatabaseEditing, ARefusedInsertionIntoAnEmptyHeadlineLeavesNoTrace) {
  Open(kFour);
  AtWords(2, 0, 1);
  keys.InjectFault(70, FileOp::Open, kProbeName);
  EXPECT_EQ(StoreWord("NEW", "new"), BrowserStep::KeyWait);
  AtWords(3, 3, 1);
  EXPECT_EQ(StoreWord("NEW", "new"), BrowserStep::Redraw);
  EXPECT_EQ(Describe("db").headlines, "a:1-2 b:0-0 c:3-5 d:0-0");
  EXPECT_EQ(Describe("db").words, "w1 w2 w3 NEW w4");
}

// A journal beside a sound pair is an edit that did not finish: the pair
// counts as damaged (no edit is made over it) until the next opening finishes
// or undoes that edit; an incomplete journal is undone, leaving the pair.
TEST_F(DatabaseEditing, ALeftOverJournalMarksTheDatabaseDamaged) {
  Open(kFour);
  EXPECT_FALSE(DatabaseDamaged());
  test::Put(JournalName("db.tib"), "");
  ForgetDamageCheck();
  EXPECT_TRUE(DatabaseDamaged());
  CloseAllFiles();
  test::Load("db");
  EXPECT_FALSE(DatabaseDamaged());
  EXPECT_EQ(Describe("db").headlines, kFour.headlines);
  EXPECT_EQ(Describe("db").words, kFour.words);
  CloseAllFiles();
  ExpectNothingElse();
}

// An edit whose journal is committed but whose records cannot all be written
// is finished when the database is opened again.
TEST_F(DatabaseEditing, ACommittedEditIsFinishedAtTheNextOpening) {
  Open(kFour);
  AtWords(1, 1, 1);
  keys.InjectFault(70, FileOp::Write, "db.tih");
  EXPECT_EQ(StoreWord("NEW", "new"), BrowserStep::KeyWait);
  EXPECT_TRUE(std::filesystem::exists("db.tij"));
  EXPECT_TRUE(DatabaseDamaged());
  CloseAllFiles();
  test::Load("db");
  EXPECT_EQ(Describe("db").headlines, "a:1-3 b:0-0 c:4-5 d:0-0");
  EXPECT_EQ(Describe("db").words, "w1 NEW w2 w3 w4");
  EXPECT_FALSE(DatabaseDamaged());
  CloseAllFiles();
  ExpectNothingElse();
}

// A disk that was not ready and comes back when the learner answers r: the
// step is done after all, so the edit goes through (it was left half made
// before, the database counted as damaged until the next opening).
TEST_F(DatabaseEditing, ADiskThatComesBackOnRetryLetsTheEditFinish) {
  struct Case {
    const char* what;
    FileOp op;
    const char* file;
    bool deletion;
  };
  const Case cases[] = {
      {"journal written", FileOp::Write, "db.tij", false},
      {"journalled record written into the headline file", FileOp::Write, "db.tih", false},
      {"copy written", FileOp::Write, "db.tit", true},
      {"copy renamed", FileOp::Rename, "db.tit", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(kFour);
    AtWords(1, 1, 2);
    keys.InjectFault(71, c.op, c.file);
    if (c.deletion) Keys("y");
    Keys("r");
    BrowserStep step = BrowserStep::Leave;
    EXPECT_TRUE(RunUntilIdle([&] { step = c.deletion ? DeletionDialogue() : StoreWord("NEW", "new"); }));
    EXPECT_EQ(step, BrowserStep::Redraw);
    EXPECT_EQ(Text(4, 2, 22), "ERROR: Disk Not Ready ") << "the fault was met";
    EXPECT_EQ(Describe("db").words, c.deletion ? "w1 w3 w4" : "w1 w2 NEW w3 w4");
    EXPECT_FALSE(DatabaseDamaged());
    ExpectNothingElse();
  }
}

}  // namespace
}  // namespace morv

namespace morv {
namespace {

// 32767 words is the most a database holds: a further insertion is refused
// and a deletion works on every record up to the last.
TEST_F(DatabaseEditing, AFullDatabaseRefusesInsertionsAndStillDeletes) {
  std::string words;
  for (int i = 1; i <= 32767; ++i) words += EncodeWord({"ka", std::to_string(i)});
  test::Put("db.tib", words);
  test::Put("db.tih", EncodeHeadline({"All", 1, 32767}));
  test::Load("db");
  AtWords(1, 1, 1);
  EXPECT_EQ(StoreWord("NEW", "new"), BrowserStep::KeyWait);
  EXPECT_EQ(Text(4, 2, 14), kDatabaseFullMessage);
  EXPECT_EQ(CountWords(), 32767);
  EXPECT_EQ(Delete(), BrowserStep::Redraw);
  EXPECT_EQ(CountWords(), 32766);
  EXPECT_EQ(ReadWord(1).english, "2");
  EXPECT_EQ(ReadWord(32766).english, "32767");
  EXPECT_EQ(ReadHeadline(1).lastWord, 32766);
  ExpectNothingElse();
}

}  // namespace
}  // namespace morv

namespace morv {
namespace {

// A full disk while the copy is written is unexpected: the apology screen and
// a restart. The copy does not outlive it.
TEST_F(DatabaseEditing, ACopyCutShortByAnUnexpectedErrorIsRemoved) {
  Open(kFour);
  const std::string words = test::Slurp("db.tib");
  AtWords(1, 1, 1);
  keys.InjectFault(61, FileOp::Write, "db.tit");
  Keys("y");
  Press("Enter");  // the apology screen's key
  bool restarted = false;
  try {
    DeletionDialogue();
  } catch (const Unwind& u) {
    restarted = u.target == Unwind::Target::Restart;
  }
  EXPECT_TRUE(restarted);
  EXPECT_FALSE(ChannelOpen(kWordCopyChannel));
  EXPECT_EQ(test::Slurp("db.tib"), words);
  ExpectNothingElse();
}

}  // namespace
}  // namespace morv

namespace morv {
namespace {

// Files that may only be read, in a folder that may be written: every edit
// that would change one of them is refused with the permission message, and
// nothing is left behind that a later opening could take for a committed edit.
TEST_F(DatabaseEditing, ReadOnlyFilesRefuseEveryEditThatWouldChangeThem) {
  struct Case {
    const char* what;
    const char* readOnly;
    bool deletion;
  };
  const Case cases[] = {
      {"deletion, both files", "db.tib db.tih", true}, {"deletion, the headline file", "db.tih", true},
      {"deletion, the word file", "db.tib", true},     {"insertion, both files", "db.tib db.tih", false},
      {"insertion, the word file", "db.tib", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(kFour);
    CloseAllFiles();
    for (const std::string& name : test::Split(c.readOnly))
      std::filesystem::permissions(name, std::filesystem::perms(0444));
    const std::string words = test::Slurp("db.tib"), headlines = test::Slurp("db.tih");
    test::Load("db");
    AtWords(1, 1, 2);
    EXPECT_EQ(c.deletion ? Delete() : StoreWord("NEW", "new"), BrowserStep::KeyWait);
    EXPECT_EQ(Text(4, 2, 43), "ERROR: Permission Denied (write protect on)");
    EXPECT_EQ(test::Slurp("db.tib"), words);
    EXPECT_EQ(test::Slurp("db.tih"), headlines);
    ExpectNothingElse();
    // Protected while the database is open: refused the same way.
    CloseAllFiles();
    for (const char* name : {"db.tib", "db.tih"}) std::filesystem::permissions(name, std::filesystem::perms(0644));
    test::Load("db");
    for (const std::string& name : test::Split(c.readOnly))
      std::filesystem::permissions(name, std::filesystem::perms(0444));
    AtWords(1, 1, 2);
    EXPECT_EQ(c.deletion ? Delete() : StoreWord("NEW", "new"), BrowserStep::KeyWait);
    EXPECT_EQ(test::Slurp("db.tib"), words);
    EXPECT_EQ(test::Slurp("db.tih"), headlines);
    ExpectNothingElse();
    // Made writable again, the next opening finds nothing to finish.
    CloseAllFiles();
    for (const char* name : {"db.tib", "db.tih"}) std::filesystem::permissions(name, std::filesystem::perms(0644));
    test::Load("db");
    EXPECT_EQ(Describe("db").words, "w1 w2 w3 w4");
    EXPECT_FALSE(DatabaseDamaged());
    CloseAllFiles();
    for (const char* name : {"db.tib", "db.tih"}) std::filesystem::remove(name);
  }
}

// Files that are links: each edit changes the files they lead to, beside
// which its copy and journal are made, and the links stay links.
TEST_F(DatabaseEditing, LinkedFilesAreChangedWhereTheyLead) {
  CloseAllFiles();
  std::filesystem::create_directory("real");
  test::WriteLayout("real/db", kFour);
  std::filesystem::create_symlink("real/db.tib", "db.tib");
  std::filesystem::create_symlink("real/db.tih", "db.tih");
  test::Load("db");
  AtWords(1, 1, 2);
  EXPECT_EQ(Delete(), BrowserStep::Redraw);
  AtHeadlines(1, 1);
  EXPECT_EQ(StoreHeadline("new"), BrowserStep::Redraw);
  EXPECT_TRUE(std::filesystem::exists("real/db.til"));  // the lock stands beside the real files too
  CloseAllFiles();
  UnlockDatabase();
  EXPECT_TRUE(std::filesystem::is_symlink("db.tib"));
  EXPECT_TRUE(std::filesystem::is_symlink("db.tih"));
  EXPECT_EQ(Describe("real/db").words, "w1 w3 w4");
  EXPECT_EQ(Describe("real/db").headlines, "a:1-1 new:0-0 b:0-0 c:2-3 d:0-0");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator("."))
    names.push_back(entry.path().lexically_relative(".").string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"db.tib", "db.tih", "real", "real/db.tib", "real/db.tih"}));
}

// A full database says so as soon as the form would open, not after the
// entry has been typed.
TEST_F(DatabaseEditing, AFullDatabaseSaysSoBeforeTheFormOpens) {
  std::string words;
  for (int i = 1; i <= 32767; ++i) words += EncodeWord({"ka", std::to_string(i)});
  test::Put("db.tib", words);
  test::Put("db.tih", EncodeHeadline({"All", 1, 32767}));
  test::Load("db");
  AtWords(1, 1, 1);
  BrowserStep step = BrowserStep::Redraw;
  EXPECT_TRUE(RunUntilIdle([&] { step = RunWordForm(); })) << "the form waited for typing";
  EXPECT_EQ(step, BrowserStep::KeyWait);
  EXPECT_EQ(Text(4, 2, 14), kDatabaseFullMessage);
}

// The database prompt asks before it makes anything: a program stopped at
// the question leaves the folder as it was.
TEST_F(DatabaseEditing, TheCreationQuestionComesBeforeAnyFileIsMade) {
  CloseAllFiles();
  Keys("fresh");
  Press("Enter");
  EXPECT_FALSE(RunUntilIdle([] { DatabasePrompt(); }));
  EXPECT_EQ(Text(4, 2, 16), "Create Database ");
  EXPECT_TRUE(std::filesystem::is_empty(".")) << "the question stands over an empty folder";
}

// A database another program is changing is not opened from the prompt: the
// holder is named on row 3, the name asked again, and the database loaded
// before stays loaded.
TEST_F(DatabaseEditing, ADatabaseAnotherProgramIsChangingIsNotOpened) {
  Open(kFour);
  test::WriteLayout("other", {"x:0-0", ""});
  SetLockHolderName("morvante-tool import");
  DatabaseLock tool;
  ASSERT_TRUE(tool.Take("other.tib", DatabaseLock::Kind::Writer));
  Keys("other");
  Press("Enter");
  EXPECT_FALSE(RunUntilIdle([] { DatabasePrompt(); })) << "the prompt asks again";
  EXPECT_NE(Row(3).find("ERROR: In use by morvante-tool import, process " + std::to_string(::getpid())),
            std::string::npos)
      << Row(3);
  EXPECT_EQ(TheGlobals().WordFileName, "db.tib");
  EXPECT_TRUE(ChannelOpen(kWordChannel));
  EXPECT_EQ(TheGlobals().DatabaseLoaded, 1);
}

}  // namespace
}  // namespace morv
