// Repair of damaged databases, and the tool's commands as a learner runs
// them: `repair`, `make-database`, and `export` and `import` from the command
// line.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "exchange/Repair.h"
#include "platform/DataFiles.h"
#include "unit/database_fixture.h"

namespace morv::exchange {
namespace {

using test::Tool;

using test::Layout;

std::string Headlines(const Vocabulary& v) {
  std::string out;
  for (const HeadlineRecord& h : v.headlines)
    out += (out.empty() ? "" : " ") + h.title + ":" + std::to_string(h.firstWord) + "-" + std::to_string(h.lastWord);
  return out;
}

TEST(Repair, RangesAreCutAgainSoThatEveryWordHasALesson) {
  struct Case {
    const char* what;
    Layout before;
    std::string after;
  };
  const Case cases[] = {
      {"overlapping", {"a:1-3 b:2-5", "ka kha ga nga ca"}, "a:1-3 b:4-5"},
      {"out of order", {"a:4-5 b:1-3", "ka kha ga nga ca"}, "a:1-5 b:0-0"},
      {"past the word file", {"a:1-9", "ka kha ga"}, "a:1-3"},
      {"a gap between two", {"a:1-1 b:3-3", "ka kha ga"}, "a:1-2 b:3-3"},
      {"a gap before the first", {"a:0-0 b:2-3", "ka kha ga"}, "a:0-0 b:1-3"},
      {"one end 0", {"a:0-2 b:3-3", "ka kha ga"}, "a:0-0 b:1-3"},
      {"backwards", {"a:1-1 b:3-2", "ka kha ga"}, "a:1-3 b:0-0"},
      {"no headline keeps a word", {"a:0-0", "ka kha"}, "a:0-0 Recovered words:1-2"},
      {"no headline at all", {"", "ka kha"}, "Recovered words:1-2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string words = test::WordBytesOf(c.before.words);
    const RepairPlan plan = PlanRepair(words, test::HeadlineBytesOf(c.before.headlines), false);
    EXPECT_EQ(Headlines(plan.after), c.after);
    EXPECT_FALSE(plan.changes.empty());
    EXPECT_EQ(WordFileBytes(plan.after), words);  // every word kept, in order
    std::vector<std::string> records;
    const std::string h = HeadlineFileBytes(plan.after);
    for (size_t at = 0; at < h.size(); at += kHeadlineRecordLength)
      records.push_back(h.substr(at, kHeadlineRecordLength));
    EXPECT_TRUE(DatabaseBreaches(static_cast<int64_t>(words.size()), static_cast<int64_t>(h.size()), records).empty());
  }
  const RepairPlan sound = PlanRepair(test::WordBytesOf("ka kha"), test::HeadlineBytesOf("a:1-1 b:0-0 c:2-2"), false);
  EXPECT_TRUE(sound.changes.empty());
}

TEST(Repair, PartialRecordsAndUndrawableWords) {
  const std::string words = test::WordBytesOf("ka xq+zz ga") + "partial";
  const std::string headlines = test::HeadlineBytesOf("a:1-3") + "half a headline";
  const RepairPlan kept = PlanRepair(words, headlines, false);
  EXPECT_EQ(Headlines(kept.after), "a:1-3");
  EXPECT_EQ(kept.changes,
            (std::vector<std::string>{"word file: the partial record of 7 bytes at its end dropped",
                                      "headline file: the partial record of 15 bytes at its end dropped"}));
  const RepairPlan dropped = PlanRepair(words, headlines, true);
  EXPECT_EQ(Headlines(dropped.after), "a:1-2");
  EXPECT_EQ(dropped.changes.back(), "word 2 \"xq+zz\" dropped: a letter unit the stack table lacks");
}

class WholePairTool : public test::ProgramTest {};

TEST_F(WholePairTool, RepairRefusesAReviewLogItCannotRead) {
  test::WriteLayout("db", {"a:1-3 b:2-5", "ka kha ga nga ca"});
  std::filesystem::create_directory("db.tir");
  const std::string words = test::Slurp("db.tib");
  std::string out;
  EXPECT_EQ(Tool("repair db", out), 1) << out;
  EXPECT_NE(out.find("db.tir"), std::string::npos) << out;
  EXPECT_EQ(test::Slurp("db.tib"), words);
  EXPECT_TRUE(std::filesystem::is_directory("db.tir"));
}

TEST_F(WholePairTool, RepairKeepsTheOriginalsAndLeavesASoundDatabase) {
  test::WriteLayout("db", {"a:1-3 b:2-5", "ka kha ga nga ca"});
  test::Put("db.tit", "left by a killed edit");
  const std::string words = test::Slurp("db.tib"), headlines = test::Slurp("db.tih");
  std::string out;
  EXPECT_EQ(Tool("check db", out), 1);
  EXPECT_EQ(Tool("repair db", out), 0) << out;
  EXPECT_NE(out.find("db.tit: left by an interrupted edit"), std::string::npos) << out;
  EXPECT_NE(out.find("headline 2 \"b\": range 2 to 5 now 4 to 5"), std::string::npos) << out;
  EXPECT_EQ(Tool("check db", out), 0) << out;
  EXPECT_EQ(test::Describe("db").headlines, "a:1-3 b:4-5");
  EXPECT_EQ(test::Slurp("db.bak.tib"), words);
  EXPECT_EQ(test::Slurp("db.bak.tih"), headlines);
  EXPECT_FALSE(std::filesystem::exists("db.tit"));

  // A second repair never writes over the first one's originals.
  test::WriteLayout("db", {"a:1-9", "ka"});
  EXPECT_EQ(Tool("repair db", out), 1);
  EXPECT_NE(out.find("from an earlier repair"), std::string::npos) << out;
  EXPECT_EQ(test::Slurp("db.bak.tib"), words);
}

TEST_F(WholePairTool, MakeDatabaseReadsUnicodeAndWylieAndKeepsToTheLimits) {
  test::Put("code.txt", "= Greetings\nb+kra'shi+s\thello\nthu+g+s'rje'che\tthank you\nnga\tI\nkhye+d'ra+ng\tyou\n");
  test::Put("mixed.txt",
            "= Greetings\n\xE0\xBD\x96\xE0\xBD\x80\xE0\xBE\xB2\xE0\xBC\x8B\xE0\xBD\xA4\xE0\xBD\xB2\xE0\xBD\xA6\thello\n"
            "thugs rje che\tthank you\nnga\tI\nkhyed rang\tyou\n");
  std::string out;
  ASSERT_EQ(Tool("make-database code.txt a", out), 0) << out;
  ASSERT_EQ(Tool("make-database mixed.txt b", out), 0) << out;
  EXPECT_EQ(test::Slurp("a.tib"), test::Slurp("b.tib"));
  EXPECT_EQ(test::Slurp("a.tih"), test::Slurp("b.tih"));

  std::string big = "= All\n";
  for (int i = 0; i < 32768; ++i) big += "nga\tI\n";
  test::Put("big.txt", big);
  EXPECT_EQ(Tool("make-database big.txt big", out), 1);
  EXPECT_NE(out.find("32768 words; a database holds at most 32,767"), std::string::npos) << out;
  EXPECT_FALSE(std::filesystem::exists("big.tib"));
}

TEST_F(WholePairTool, ExportAndImportFromTheCommandLine) {
  test::Put("sample.tib", test::Slurp(LocateDataFile("sample.tib")));
  test::Put("sample.tih", test::Slurp(LocateDataFile("sample.tih")));
  std::string out;
  ASSERT_EQ(Tool("export sample --format anki --deck Tibetan words.txt", out), 0) << out;
  ASSERT_EQ(Tool("import copy words.txt", out), 0) << out;
  EXPECT_EQ(out, "import: 276 words and 14 new headlines into copy (a new database)\n");
  EXPECT_EQ(test::Slurp("copy.tib"), test::Slurp("sample.tib"));
  EXPECT_EQ(test::Slurp("copy.tih"), test::Slurp("sample.tih"));

  // Refused: nothing changes, and a new database is not left behind empty.
  test::Put("bad.csv", "Tibetan,English\nnga,I\npad+ma,lotus\n");
  EXPECT_EQ(Tool("import fresh bad.csv", out), 1);
  EXPECT_NE(out.find("bad.csv:3: Tibetan: "), std::string::npos) << out;
  EXPECT_NE(out.find("1 of 2 records refused; nothing imported"), std::string::npos) << out;
  EXPECT_FALSE(std::filesystem::exists("fresh.tib"));
  EXPECT_EQ(Tool("import copy bad.csv --skip-bad", out), 0) << out;
  EXPECT_EQ(test::Describe("copy").headlines.substr(test::Describe("copy").headlines.rfind(' ') + 1),
            "Imported:277-277");

  // The program's Wylie writes the a-chung as the settings file has it, a
  // byte that is none of the marks as the apostrophe; EWTS always writes "'".
  const struct {
    char settingsMark;
    const char* options;
    const char* line;
  } marks[] = {
      {'v', "--wylie program", "\nphyag vtshal\n"},
      {'v', "--wylie program --achung \"'\"", "\nphyag 'tshal\n"},
      {'v', "", "\nphyag 'tshal\n"},
      {'\xFF', "--wylie program", "\nphyag 'tshal\n"},
      {'\t', "--wylie program", "\nphyag 'tshal\n"},
      {'+', "--wylie program", "\nphyag 'tshal\n"},
      {'"', "--wylie program", "\nphyag 'tshal\n"},
  };
  for (const auto& m : marks) {
    test::Put("DefDatb.tib", std::string(50, ' ') + m.settingsMark + std::string(83, '\0'));
    ASSERT_EQ(Tool(std::string("export sample --columns wylie ") + m.options, out), 0);
    EXPECT_NE(out.find(m.line), std::string::npos) << int(m.settingsMark) << " " << m.options << out.substr(0, 200);
  }

  // A damaged database is refused for export until it is repaired.
  test::WriteLayout("broken", {"a:1-5", "ka"});
  EXPECT_EQ(Tool("export broken", out), 1);
  EXPECT_NE(out.find("`morvante-tool repair broken` mends it"), std::string::npos) << out;
}

// Every file the tool cannot use is named with the reason, never an abort
// or a missing file, and changes nothing.
TEST_F(WholePairTool, EveryFileErrorIsAMessage) {
  test::WriteLayout("db", {"a:1-4", "ka kha ga nga"});
  std::filesystem::create_directory("folder");
  std::filesystem::create_directory("dir.tib");
  test::Put("dir.tih", "");
  test::Put("overlong.tsv", "nga\tI\nkha\t\xC1\x81\n");
  const std::string words = test::Slurp("db.tib");
  struct Case {
    const char* command;
    int status;
    std::string message;
  } cases[] = {
      {"import db folder", 1, "import: folder is a folder, not a file\n"},
      {"import db missing.tsv", 1, "import: missing.tsv does not exist\n"},
      {"import db /dev/zero", 1,
       "import: /dev/zero holds more than 64 MiB, more than any database or vocabulary file; nothing was read\n"},
      {"import db overlong.tsv", 1,
       "import: overlong.tsv, line 2: the byte C1 begins no character of UTF-8 (a file in another encoding, or "
       "damaged); nothing imported\n"},
      {"import d2/ overlong.tsv", 2,
       "import: d2/ names a folder; a database is named by its files' base name, such as d2/NAME\n"},
      {"make-database folder x", 1, "folder is a folder, not a file\nmake-database: 1 problem(s); nothing written\n"},
      {"check dir", 1, "dir.tib is a folder, not a file\n"},
      {"export dir", 1, "export: dir.tib is a folder, not a file\n"},
      {"repair dir", 1, "repair: dir.tib is a folder, not a file; nothing changed\n"},
      {"export db db.tib", 1,
       "export: db.tib has the extension of a database's own files; name another file (--force writes over it all the "
       "same)\n"},
      {"export db other.TIH", 1,
       "export: other.TIH has the extension of a database's own files; name another file (--force writes over it all "
       "the same)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    std::string out;
    EXPECT_EQ(Tool(c.command, out), c.status);
    EXPECT_EQ(out, c.message);
  }
  EXPECT_EQ(test::Slurp("db.tib"), words);
  EXPECT_FALSE(std::filesystem::exists("d2"));
  EXPECT_FALSE(std::filesystem::exists("x.tib"));
  // A link to the word file under another name is the word file all the same.
  std::filesystem::create_symlink("db.tib", "words.txt");
  std::string out;
  EXPECT_EQ(Tool("export db words.txt", out), 1);
  EXPECT_NE(out.find("words.txt is db.tib, a file of the database itself"), std::string::npos) << out;
  EXPECT_EQ(Tool("export db words.txt --force", out), 0) << out;
}

// The small faults of an import met again and again: a --lesson with a
// trailing blank makes no new headline on the second import, CR-only line
// ends are read, and the lone empty word file an import killed while it made
// a new database left does not stop the next one.
TEST_F(WholePairTool, ImportsThatUsedToGoAstray) {
  test::Put("words.txt", "#separator:tab\r#html:false\rnga\tI\rkha\tmouth\rga\twhich\rca\tone\r");
  std::string out;
  ASSERT_EQ(Tool("import db words.txt --lesson \"Week 1 \"", out), 0) << out;
  ASSERT_EQ(Tool("import db words.txt --lesson \"Week 1 \"", out), 0) << out;
  EXPECT_EQ(out, "import: 4 words and 0 new headlines into db\n");
  EXPECT_EQ(test::Describe("db").headlines, "Week 1:1-8");
  test::Put("lone.tib", "");
  EXPECT_EQ(Tool("import lone words.txt", out), 0) << out;
  EXPECT_EQ(out, "import: 4 words and 1 new headline into lone (a new database)\n");
  test::Put("half.tib", test::Slurp("db.tib"));
  EXPECT_EQ(Tool("import half words.txt", out), 1);
  EXPECT_EQ(out, "import: half.tih is missing; `morvante-tool check half` says more\n");
}

// A file of the pair that exists but cannot be read stops the repair before
// anything changes; it is never taken for a missing one. Root reads through
// the permission bits, so the case runs as an unprivileged user as well.
TEST_F(WholePairTool, RepairNeverTakesAnUnreadableFileForAMissingOne) {
  test::WriteLayout("db", {"a:1-9", "ka kha ga nga"});
  ::chmod("db.tib", 0200);
  const std::string words = test::Slurp("db.tib"), headlines = test::Slurp("db.tih");
  const std::string expected = "repair: db.tib cannot be read: Permission denied; nothing changed\n";
  auto repairAsNobody = [&]() -> std::string {
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody) return "no user nobody";
    ::chmod(".", 0777);
    const pid_t child = ::fork();
    if (child == 0) {
      if (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) ::_exit(99);
      const std::string command = std::string(MORVANTE_BINARY_DIR) + "/morvante-tool repair db >out.txt 2>&1";
      ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      ::_exit(98);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::string out = test::Slurp("out.txt");
    std::filesystem::remove("out.txt");
    return std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + " " + out;
  };
  if (::geteuid() == 0) {
    EXPECT_EQ(repairAsNobody(), "1 " + expected);
  } else {
    std::string out;
    EXPECT_EQ(Tool("repair db", out), 1);
    EXPECT_EQ(out, expected);
  }
  ::chmod("db.tib", 0644);
  EXPECT_EQ(test::Slurp("db.tib"), words);
  EXPECT_EQ(test::Slurp("db.tih"), headlines);
  EXPECT_FALSE(std::filesystem::exists("db.bak.tib"));
}

}  // namespace
}  // namespace morv::exchange
