// One database, several processes: the writer's lock lets one change it at a
// time, readers see it between two edits, and no command that says it
// succeeded loses a word. The processes are the real tool (and the program
// under `morvante-tool run`), started side by side.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "database/DatabaseLock.h"
#include "database/Journal.h"
#include "exchange/Vocabulary.h"
#include "unit/database_fixture.h"

namespace morv {
namespace {

// A tool command started in the background; its standard output and error
// go to `out`.
pid_t StartTool(const std::string& arguments, const std::string& out) {
  const std::string command = std::string(MORVANTE_BINARY_DIR) + "/morvante-tool " + arguments + " >" + out + " 2>&1";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

int Finish(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int Tool(const std::string& arguments, std::string& out) {
  const int status = Finish(StartTool(arguments, "out.txt"));
  out = test::Slurp("out.txt");
  std::filesystem::remove("out.txt");
  return status;
}

// The English of every word of the database.
std::multiset<std::string> EnglishOf(const std::string& base) {
  const exchange::Vocabulary v = exchange::VocabularyOfFiles(test::Slurp(base + ".tib"), test::Slurp(base + ".tih"));
  std::multiset<std::string> english;
  for (const WordRecord& w : v.words) english.insert(w.english);
  return english;
}

const char* const kTibetan[] = {"ka", "kha", "ga", "nga"};

// Four words, their English "TAG-ka" to "TAG-nga", under the lesson TAG, as
// an import file.
std::string ImportFile(const std::string& tag) {
  std::string text;
  for (const char* tibetan : kTibetan) text += std::string(tibetan) + "\t" + tag + "-" + tibetan + "\t" + tag + "\n";
  return text;
}

std::vector<std::string> EnglishOfImport(const std::string& tag) {
  std::vector<std::string> english;
  for (const char* tibetan : kTibetan) english.push_back(tag + "-" + tibetan);
  return english;
}

constexpr const char* kBusy = "is being changed by another program (";

class SharedDatabase : public test::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    test::WriteLayout("db", {"a:1-4", "ka kha ga nga"});
  }
};

TEST_F(SharedDatabase, ASecondLockHolderIsRefusedAndTheLockFileGoesWithTheLast) {
  SetLockHolderName("first");
  DatabaseLock writer, second, reader, edit;
  ASSERT_TRUE(writer.Take("db.tib", DatabaseLock::Kind::Writer));
  EXPECT_FALSE(second.Take("db.tib", DatabaseLock::Kind::Writer, 20));
  EXPECT_EQ(second.Holder(), "first, process " + std::to_string(::getpid()));
  // A reader shares the edit lock; the writer's edit waits for it.
  ASSERT_TRUE(reader.Take("db.tib", DatabaseLock::Kind::Read, 20));
  EXPECT_FALSE(edit.Take("db.tib", DatabaseLock::Kind::Edit, 20));
  reader.Release();
  EXPECT_TRUE(edit.Take("db.tib", DatabaseLock::Kind::Edit, 20));
  edit.Release();
  EXPECT_TRUE(std::filesystem::exists("db.til"));
  writer.Release();
  EXPECT_FALSE(std::filesystem::exists("db.til"));
  // A lock file a killed holder left holds no lock: the next holder takes it
  // and removes it.
  test::Put("db.til", "killed, process 1");
  ASSERT_TRUE(second.Take("db.tib", DatabaseLock::Kind::Writer, 20));
  second.Release();
  EXPECT_FALSE(std::filesystem::exists("db.til"));
}

// While another process holds the writer's lock (here this one, as the
// program holds it for its whole run), every command that would change the
// database is refused with the holder's name and changes nothing; the
// commands that only read go on.
TEST_F(SharedDatabase, ASecondWriterIsRefusedAndChangesNothing) {
  SetLockHolderName("morvante");
  DatabaseLock program;
  ASSERT_TRUE(program.Take("db.tib", DatabaseLock::Kind::Writer));
  test::Put("new.tsv", ImportFile("new"));
  test::Put("source.txt", "= Lesson\nka\tone\nkha\ttwo\nga\tthree\nnga\tfour\n");
  const std::string words = test::Slurp("db.tib"), headlines = test::Slurp("db.tih");
  const std::string expected = "db is being changed by another program (morvante, process " +
                               std::to_string(::getpid()) + "); try again when it has finished\n";
  std::string out;
  for (const char* command : {"import db new.tsv", "repair db", "make-database source.txt db"}) {
    SCOPED_TRACE(command);
    EXPECT_EQ(Tool(command, out), 1);
    EXPECT_EQ(out.substr(out.find(':') + 2), expected);
    EXPECT_EQ(test::Slurp("db.tib"), words);
    EXPECT_EQ(test::Slurp("db.tih"), headlines);
  }
  EXPECT_FALSE(std::filesystem::exists("db.bak.tib"));
  EXPECT_EQ(Tool("check db", out), 0) << out;
  EXPECT_EQ(Tool("export db --columns english", out), 0) << out;
  EXPECT_EQ(out, "English\ne1\ne2\ne3\ne4\n");
  // The program's own opening is refused the same way, and says by whom.
  EXPECT_FALSE(OpenDatabase("db"));
  EXPECT_EQ(LockRefusedBy(), "morvante, process " + std::to_string(::getpid()));
  EXPECT_FALSE(ChannelOpen(kWordChannel));
}

// An edit an interruption left committed (its journal complete) is read as
// finished by the commands that only read, and left in place for the next
// writer to finish.
TEST_F(SharedDatabase, ReadersLeaveAnInterruptedEditForTheWriter) {
  test::Load("db");
  std::string journal;
  for (const std::string& record :
       EncodeJournal(CopyChange::None, {{kWordChannel, 5, EncodeWord({"ca", "left"})},
                                        {kHeadlineChannel, 1, EncodeHeadline({"a", 1, 5})}}))
    journal += record;
  CloseAllFiles();
  UnlockDatabase();
  test::Put("db.tij", journal);
  std::string out;
  EXPECT_EQ(Tool("export db --columns english", out), 0) << out;
  EXPECT_EQ(out, "English\ne1\ne2\ne3\ne4\nleft\n");
  EXPECT_EQ(Tool("check db", out), 1);
  EXPECT_NE(out.find("db.tij: left by an interrupted edit"), std::string::npos) << out;
  EXPECT_EQ(test::Slurp("db.tij"), journal);
  EXPECT_EQ(test::Describe("db").words, "ka kha ga nga");
  // An incomplete one is read as never made.
  test::Put("db.tij", journal.substr(0, journal.size() - 1));
  EXPECT_EQ(Tool("export db --columns english", out), 0) << out;
  EXPECT_EQ(out, "English\ne1\ne2\ne3\ne4\n");
}

// Two imports and the reading commands at once, round after round: every
// import that says it succeeded has all its words in the database, one that
// was refused none, an export holds each import whole or not at all, and
// the database stays sound.
TEST_F(SharedDatabase, TwoWritersAndTheReadersNeverLoseAWord) {
  std::multiset<std::string> expected = EnglishOf("db");
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::string tags[2] = {test::Tagged("a", round), test::Tagged("b", round)};
    for (const std::string& tag : tags) test::Put(tag + ".tsv", ImportFile(tag));
    const pid_t first = StartTool("import db " + tags[0] + ".tsv", "first.txt");
    const pid_t reader = StartTool("export db --columns english export.txt", "export.out");
    const pid_t second = StartTool("import db " + tags[1] + ".tsv", "second.txt");
    const pid_t checker = StartTool("check db", "check.txt");
    const int status[2] = {Finish(first), Finish(second)};
    EXPECT_EQ(Finish(checker), 0) << test::Slurp("check.txt");
    EXPECT_EQ(Finish(reader), 0) << test::Slurp("export.out");
    const std::string exported = test::Slurp("export.txt");
    for (int i = 0; i < 2; ++i) {
      const std::string report = test::Slurp(i == 0 ? "first.txt" : "second.txt");
      const std::vector<std::string> english = EnglishOfImport(tags[i]);
      if (status[i] == 0) {
        for (const std::string& e : english) expected.insert(e);
      } else {
        EXPECT_NE(report.find(kBusy), std::string::npos) << report;
      }
      int inExport = 0;
      for (const std::string& e : english) inExport += exported.find("\n" + e + "\n") != std::string::npos;
      EXPECT_TRUE(inExport == 0 || inExport == 4) << tags[i] << " half in the export:\n" << exported;
    }
    ASSERT_EQ(EnglishOf("db"), expected);
  }
  std::string out;
  EXPECT_EQ(Tool("check db", out), 0) << out;
}

// The program keeps its database open for its whole run: beside it `check`
// and `export` read it between two of its edits, an import is refused (or,
// when it comes after the program has ended, lands), and the program ends
// its script with every word it typed, never on the unexpected-error screen.
TEST_F(SharedDatabase, TheProgramBesideTheTool) {
  test::Put("DefDatb.tib", "db" + std::string(48, ' ') + "'" + std::string(83, '\0'));
  constexpr int kTyped = 150;
  std::string script = "press Enter\npress Right Right Right Enter Enter\npress Enter\n";
  for (int i = 0; i < kTyped; ++i)
    script += "press Insert\ntype ka\npress Enter\ntype p" + std::to_string(i) + "\npress Enter\n";
  script += "expect 1 64 Words: " + std::to_string(4 + kTyped) + "\n";
  test::Put("typing.script", script);
  test::Put("tool.tsv", ImportFile("tool"));

  const pid_t program = StartTool("run typing.script", "program.txt");
  std::string out;
  ::usleep(20000);
  const pid_t import = StartTool("import db tool.tsv", "import.txt");
  int status = 0;
  for (int reads = 0; ::waitpid(program, &status, WNOHANG) == 0; ++reads) {
    ASSERT_EQ(Tool("export db --columns english", out), 0) << out;
    ASSERT_EQ(Tool("check db", out), 0) << out;
    ASSERT_LT(reads, 1000) << "the program never ended";
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << test::Slurp("program.txt");
  const int imported = Finish(import);
  const std::string report = test::Slurp("import.txt");
  const std::multiset<std::string> english = EnglishOf("db");
  for (int i = 0; i < kTyped; ++i) EXPECT_EQ(english.count(test::Tagged("p", i)), 1u) << i;
  for (const std::string& e : EnglishOfImport("tool")) EXPECT_EQ(english.count(e), imported == 0 ? 1u : 0u) << report;
  if (imported != 0) {
    EXPECT_NE(report.find(kBusy), std::string::npos) << report;
  }
  EXPECT_EQ(Tool("check db", out), 0) << out;
  EXPECT_FALSE(std::filesystem::exists("db.til"));
}

}  // namespace
}  // namespace morv
