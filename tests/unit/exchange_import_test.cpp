// Export and import against real databases: the sample database round trip
// in every format, the Anki file against Anki's text-import layout, a
// learner's word lists with every refusal named, where imported words go in
// a database that has lessons already, the 32,767 limits, and an import
// killed at every file operation.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "exchange/Ewts.h"
#include "exchange/Export.h"
#include "exchange/FieldText.h"
#include "exchange/Import.h"
#include "exchange/Tibetan.h"
#include "input/Analysis.h"
#include "program/Program.h"
#include "script/Unicode.h"
#include "unit/database_fixture.h"
#include "unit/kill_fixture.h"

namespace morv::exchange {
namespace {

using test::Describe;
using test::Layout;
using test::Slurp;

std::string SourceFile(const std::string& path) { return Slurp(std::string(MORVANTE_SOURCE_DIR) + "/" + path); }

class ExchangeTest : public test::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ArmErrorRecovery();
    SetGraphicsScreen();
  }

  // Opens `base` as the loaded database, with the glyph file for the analysis.
  static void Open(const std::string& base) {
    CloseAllFiles();
    OpenRecordFile(LocateDataFile("lista.ord"), 7, 34);
    test::Load(base);
  }

  static void Empty(const std::string& base) {
    test::Put(base + ".tib", "");
    test::Put(base + ".tih", "");
  }

  static ImportResult Import(const std::string& base, const std::string& text, ImportOptions options = {}) {
    Open(base);
    ImportResult r = ImportIntoLoadedDatabase(text, options);
    CloseAllFiles();
    return r;
  }
};

TEST_F(ExchangeTest, TheSampleDatabaseRoundTripsInEveryFormat) {
  test::Put("sample.tib", SourceFile("data/sample.tib"));
  test::Put("sample.tih", SourceFile("data/sample.tih"));
  for (Format format : {Format::Tsv, Format::Csv, Format::Anki}) {
    Open("sample");
    ExportOptions options;
    options.format = format;
    std::vector<std::string> warnings;
    const std::string text = ExportText(ReadLoadedDatabase(), options, warnings);
    EXPECT_TRUE(warnings.empty());
    Empty("copy");
    const ImportResult r = Import("copy", text);
    EXPECT_TRUE(r.plan.problems.empty()) << r.plan.problems[0].reason;
    ASSERT_EQ(r.outcome, EditOutcome::Done);
    EXPECT_EQ(Slurp("copy.tib"), Slurp("sample.tib")) << static_cast<int>(format);
    EXPECT_EQ(Slurp("copy.tih"), Slurp("sample.tih")) << static_cast<int>(format);
  }
}

// Without the code column the Tibetan comes back from its Unicode alone, or
// from its EWTS alone (the a-chen, the long vowels and the lone a-chung as
// EWTS writes them).
TEST_F(ExchangeTest, UnicodeOrWylieAloneGivesTheSameDatabase) {
  test::Put("sample.tib", SourceFile("data/sample.tib"));
  test::Put("sample.tih", SourceFile("data/sample.tih"));
  for (Column tibetan : {Column::Tibetan, Column::Wylie}) {
    Open("sample");
    ExportOptions options;
    options.columns = {tibetan, Column::English, Column::Lesson};
    std::vector<std::string> warnings;
    const std::string text = ExportText(ReadLoadedDatabase(), options, warnings);
    EXPECT_TRUE(warnings.empty());
    Empty("copy");
    const ImportResult r = Import("copy", text);
    ASSERT_EQ(r.outcome, EditOutcome::Done) << (r.plan.problems.empty() ? "" : r.plan.problems[0].reason);
    EXPECT_EQ(Slurp("copy.tib"), Slurp("sample.tib")) << ColumnName(tibetan);
    EXPECT_EQ(Slurp("copy.tih"), Slurp("sample.tih")) << ColumnName(tibetan);
  }
  // A learner's word with the long vowel on the a-chen, in every column.
  Empty("one");
  test::Put("one.tih", EncodeHeadline({"Words", 1, 1}));
  test::Put("one.tib", EncodeWord({"A:'ma", "mother"}));
  for (Column tibetan : {Column::Tibetan, Column::Wylie, Column::Code}) {
    Open("one");
    ExportOptions options;
    options.columns = {tibetan, Column::English, Column::Lesson};
    std::vector<std::string> warnings;
    const std::string text = ExportText(ReadLoadedDatabase(), options, warnings);
    Empty("copy");
    ASSERT_EQ(Import("copy", text).outcome, EditOutcome::Done) << text;
    EXPECT_EQ(Slurp("copy.tib"), Slurp("one.tib")) << ColumnName(tibetan);
  }
}

// The export writes a word's Tibetan, EWTS and Amdo columns from what it
// has worked out for each of its syllables. That must be what converting the
// word whole gives: over the hunspell syllables alone, as the first and as the
// last of a pair and inside a triple, and over damaged words (empty units, a
// mark, letters no stack has, the lone and the long vowels whose reading
// depends on the word's end), with the same warnings.
TEST_F(ExchangeTest, AWordIsExportedAsItsSyllablesConvertedWholeGive) {
  OpenRecordFile(LocateDataFile("lista.ord"), 7, 34);
  std::vector<std::string> syllables;
  std::istringstream lines(SourceFile("tests/data/hunspell-bo-syllables.txt"));
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line[0] != '#')
      if (const CheckedWord w = CheckTibetan(line, TibetanAs::Unicode, "'"); w.ok) syllables.push_back(w.code);
  ASSERT_GT(syllables.size(), 10000u);
  std::vector<std::string> words = {"ka'i",      "i'ka",    "ka+i'ba",   "ka'ba+i",  "k:'ga",   "ga'k:",
                                    "ka:'ka:",   "E:+i'ka", "ka'E:+i",   "A:+r'ba",  "ba'A:+r", "g+ng+s'ka",
                                    "ka'g+ng+s", "!ka'ba",  "ka'!ba",    "ka''ba",   "'ka",     "ka'",
                                    "ka+",       "ka++ga",  "+ka",       "qqq'ka",   "ka'qqq",  "ka'a'A",
                                    "KA'Ba",     "kaa'ba",  "ka+e+i'ba", "zzzzzzzz", ""};
  for (size_t i = 0; i < syllables.size(); ++i) {
    const std::string& next = syllables[(i * 7 + 1) % syllables.size()];
    words.push_back(syllables[i]);
    words.push_back(syllables[i] + "'" + next);
    if (i % 3 == 0) words.push_back(next + "'" + syllables[i] + "'" + syllables[(i + 5) % syllables.size()]);
  }
  ExportOptions options;
  options.columns = {Column::Tibetan, Column::Wylie, Column::Amdo};
  for (size_t first = 0; first < words.size(); first += 20000) {
    const size_t count = std::min<size_t>(20000, words.size() - first);
    Vocabulary v;
    v.headlines.push_back({"Words", 1, static_cast<int16_t>(count)});
    std::string expected = "Tibetan\tWylie\tAmdo\n";
    std::vector<std::string> expectedWarnings;
    for (size_t k = 0; k < count; ++k) {
      const std::string& code = words[first + k];
      v.words.push_back({code, "word"});
      const std::string number = "word " + std::to_string(k + 1) + ": ";
      const UnicodeResult unicode = ToUnicode(code);
      const std::optional<std::string> ewts = EwtsText(code);
      const AnalysisResult amdo = AnalyseWord(code, AnalysisContext::Browser);
      if (!unicode.ok) expectedWarnings.push_back(number + "no Unicode: " + unicode.reason);
      if (!ewts) expectedWarnings.push_back(number + "no EWTS (a letter unit that is no stack)");
      if (!amdo.passed) expectedWarnings.push_back(number + "no Amdo reading (the analysis refuses it)");
      expected += unicode.text + "\t" + ewts.value_or("") + "\t" +
                  (amdo.passed ? AmdoInPlainLetters(amdo.transcription) : "") + "\n";
    }
    std::vector<std::string> warnings;
    const std::string text = ExportText(v, options, warnings);
    EXPECT_EQ(warnings, expectedWarnings);
    // Line by line, for a message that names the word that differs.
    std::istringstream got(text), want(expected);
    size_t line = 0;
    for (std::string g, w; std::getline(want, w);) {
      std::getline(got, g);
      ASSERT_EQ(g, w) << (line == 0 ? "the head" : words[first + line - 1]);
      ++line;
    }
  }
}

// The tool writes a database's export as it is made, block by block: the
// blocks make the export of the same words in memory, in every format, also
// when the word file ends in a record cut short; and a write that fails is
// the last one asked for.
TEST_F(ExchangeTest, AnExportWrittenInBlocksIsTheExportInMemory) {
  OpenRecordFile(LocateDataFile("lista.ord"), 7, 34);
  const std::string sampleWords = SourceFile("data/sample.tib");
  std::string words, headlines;
  for (int16_t first = 1; first + 275 <= 32767; first = static_cast<int16_t>(first + 276)) {
    words += sampleWords;
    headlines += EncodeHeadline({"Lesson \"" + std::to_string(first) + "\"", first, static_cast<int16_t>(first + 275)});
  }
  headlines += EncodeHeadline({"#no words", 0, 0});
  const std::string cut = words.substr(0, words.size() - 100);
  for (const std::string_view file : {std::string_view(words), std::string_view(cut)}) {
    for (Format format : {Format::Tsv, Format::Csv, Format::Anki}) {
      ExportOptions options;
      options.format = format;
      std::vector<std::string> inMemoryWarnings, warnings;
      const std::string inMemory = ExportText(VocabularyOfFiles(file, headlines), options, inMemoryWarnings);
      std::string blocks;
      int calls = 0;
      EXPECT_TRUE(WriteExportOfFiles(file, headlines, options, warnings, [&](std::string_view block) {
        blocks += block;
        return ++calls > 0;
      }));
      EXPECT_GT(calls, 1);
      EXPECT_EQ(blocks, inMemory);
      EXPECT_EQ(warnings, inMemoryWarnings);
    }
  }
  int calls = 0;
  std::vector<std::string> warnings;
  EXPECT_FALSE(WriteExportOfFiles(words, headlines, {}, warnings, [&](std::string_view) { return ++calls < 2; }));
  EXPECT_EQ(calls, 2);
}

// Anki notes with a field beyond Front and Back (a Wylie field, say) take
// their lesson from the tags column the header names, not from that field.
TEST_F(ExchangeTest, AnAnkiNoteWithAFurtherFieldTakesItsLessonFromTheTags) {
  Empty("db");
  const std::string tsheg = "\xE0\xBC\x8B", nga = "\xE0\xBD\x84";
  const ImportResult r = Import("db", "#separator:tab\n#html:false\n#tags column:4\n" + nga + tsheg +
                                          "\tI\tnga\tPronouns\n" + nga + tsheg + "\tme\tnga\tPronouns\n");
  ASSERT_EQ(r.outcome, EditOutcome::Done);
  EXPECT_EQ(Describe("db").headlines, "Pronouns:1-2");
}

// The header lines as Anki's manual documents them for text import: each
// "#key:value" with a key Anki knows, before the first record; the separator
// named first (the columns line is split by it), HTML off, one name for each
// field of every record, the tags column holding tags without blanks, the
// deck column full deck names. UTF-8 without a byte-order mark, LF ends.
TEST_F(ExchangeTest, TheAnkiFileFollowsAnkisTextImportLayout) {
  test::Put("sample.tib", SourceFile("data/sample.tib"));
  test::Put("sample.tih", SourceFile("data/sample.tih"));
  Open("sample");
  ExportOptions options;
  options.format = Format::Anki;
  options.deck = "Tibetan";
  std::vector<std::string> warnings;
  const std::string text = ExportText(ReadLoadedDatabase(), options, warnings);
  ASSERT_FALSE(text.empty());
  EXPECT_NE(text.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_EQ(text.back(), '\n');

  const std::set<std::string> documented = {"separator",       "html",        "tags",
                                            "columns",         "notetype",    "deck",
                                            "notetype column", "deck column", "tags column",
                                            "guid column",     "if matches"};
  std::istringstream in(text);
  std::vector<std::pair<std::string, std::string>> header;
  std::vector<std::vector<std::string>> records;
  for (std::string line; std::getline(in, line);) {
    if (line[0] == '#') {
      ASSERT_TRUE(records.empty()) << "a header line after the records: " << line;
      const size_t colon = line.find(':');
      ASSERT_NE(colon, std::string::npos) << line;
      header.emplace_back(line.substr(1, colon - 1), line.substr(colon + 1));
      EXPECT_TRUE(documented.count(header.back().first)) << line;
      continue;
    }
    std::vector<std::string> fields;
    std::stringstream fs(line);
    for (std::string f; std::getline(fs, f, '\t');) fields.push_back(f);
    if (line.back() == '\t') fields.emplace_back();
    records.push_back(fields);
  }
  ASSERT_GE(header.size(), 4u);
  EXPECT_EQ(header[0], (std::pair<std::string, std::string>{"separator", "tab"}));
  std::map<std::string, std::string> keys(header.begin(), header.end());
  EXPECT_EQ(keys["html"], "false");
  std::vector<std::string> columns;
  std::stringstream cs(keys["columns"]);
  for (std::string c; std::getline(cs, c, '\t');) columns.push_back(c);
  EXPECT_EQ(columns,
            (std::vector<std::string>{"Tibetan", "English", "Wylie", "Amdo", "Lesson", "Code", "Tags", "Deck"}));
  const int tags = std::stoi(keys["tags column"]), deck = std::stoi(keys["deck column"]);
  EXPECT_EQ(columns[static_cast<size_t>(tags - 1)], "Tags");
  EXPECT_EQ(columns[static_cast<size_t>(deck - 1)], "Deck");
  ASSERT_EQ(records.size(), 276u);
  for (const auto& r : records) {
    ASSERT_EQ(r.size(), columns.size());
    EXPECT_EQ(r[static_cast<size_t>(tags - 1)].find(' '), std::string::npos) << r[static_cast<size_t>(tags - 1)];
    EXPECT_EQ(r[static_cast<size_t>(deck - 1)], "Tibetan::" + r[4]);
  }
  EXPECT_EQ(records[0][0],
            "\xE0\xBD\x96\xE0\xBD\x80\xE0\xBE\xB2\xE0\xBC\x8B\xE0\xBD\xA4\xE0\xBD\xB2\xE0\xBD\xA6"
            "\xE0\xBC\x8B\xE0\xBD\x96\xE0\xBD\x91\xE0\xBD\xBA\xE0\xBC\x8B\xE0\xBD\xA3\xE0\xBD\xBA"
            "\xE0\xBD\x82\xE0\xBD\xA6\xE0\xBC\x8B");
  EXPECT_EQ(records[0][2], "bkra shis bde legs");
  EXPECT_EQ(records[0][6], "Greetings_and_courtesy");
}

TEST_F(ExchangeTest, AWordListReportsEveryRefusalWithItsLineAndReason) {
  struct Expected {
    int line;
    std::string field, reason;
  };
  struct Case {
    const char* file;
    std::vector<Expected> problems;
  };
  const std::vector<Expected> shared = {
      {30, "English", "no English"},
      {35, "English", "a translation has at most 67 characters; this one has 71"},
      {40, "lesson", "a headline has at most 40 characters; this one has 43"},
  };
  const Case cases[] = {
      {"tests/data/exchange-words-wylie.tsv",
       {{11, "Tibetan", "Wylie: the stack \"d+m\" (\xE0\xBD\x91\xE0\xBE\xA8) is not in the letter-stack table"},
        {17, "Tibetan", "the syllable grammar refuses it (Unacceptable combination!)"},
        {24, "Tibetan", "Wylie: digits cannot be stored"}}},
      {"tests/data/exchange-words-unicode.tsv",
       {{11, "Tibetan", "Unicode: the stack དྨ (U+0F51 U+0FA8) is not in the table"},
        {17, "Tibetan", "the syllable grammar refuses it (Unacceptable combination!)"},
        {24, "Tibetan", "Unicode: U+0F22 is not a letter the romanized code can write"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::vector<Expected> expected = c.problems;
    expected.insert(expected.end(), shared.begin(), shared.end());
    Empty("db");
    const std::string text = SourceFile(c.file);
    const ImportResult refused = Import("db", text);
    EXPECT_FALSE(refused.outcome);
    EXPECT_EQ(Slurp("db.tib"), "");
    EXPECT_EQ(Slurp("db.tih"), "");
    std::vector<Expected> got;
    for (const Problem& p : refused.plan.problems)
      if (!p.warning) got.push_back({p.line, p.field, p.reason});
    ASSERT_EQ(got.size(), 6u);
    std::sort(expected.begin(), expected.end(), [](auto& a, auto& b) { return a.line < b.line; });
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].line, expected[i].line);
      EXPECT_EQ(got[i].field, expected[i].field);
      EXPECT_EQ(got[i].reason, expected[i].reason);
    }
    // The lesson of three words is a warning only.
    ASSERT_EQ(refused.plan.problems.back().line, 42);
    EXPECT_TRUE(refused.plan.problems.back().warning);

    ImportOptions skip;
    skip.skipBad = true;
    const ImportResult landed = Import("db", text, skip);
    EXPECT_EQ(landed.outcome, EditOutcome::Done);
    EXPECT_EQ(landed.plan.wordsAdded, 35);
    EXPECT_EQ(Describe("db").headlines,
              "Greetings:1-5 Family:6-11 Numbers:12-21 The body:22-27 Food and drink:28-32 Animals:33-35");
    EXPECT_EQ(Describe("db").words.substr(0, 39), "b+kra'shi+s'b+de'le+g+s thu+g+s'rje'che");
  }
}

// Where the words of a lesson go: after the words of the headline with that
// title, moving the later ranges up; a new lesson becomes a headline at the
// end; a record with the lesson alone makes a headline without words.
TEST_F(ExchangeTest, ImportedWordsJoinTheirLessons) {
  struct Case {
    const char* what;
    std::string text;
    ImportOptions options;
    Layout after;
  };
  ImportOptions lessonTitle;
  lessonTitle.lesson = "Extra";
  ImportOptions columns;
  columns.tibetanColumn = 3;
  columns.englishColumn = 1;
  const Case cases[] = {
      {"into lessons that exist, and a new one",
       "nga\tI\tb\nkha\tmouth\ta\nmi\tman\tnew\n",
       {},
       {"a:1-3 b:4-4 c:5-5 new:6-6", "ka ga kha nga da mi"}},
      {"a new lesson met again after another",
       "mi\tman\tnew\nnga\tI\ta\nkha\tmouth\tnew\n",
       {},
       {"a:1-3 b:0-0 c:4-4 new:5-6", "ka ga nga da mi kha"}},
      {"a named first row, any case, any order",
       "LESSON,english,Tibetan\nb,I,nga\n",
       {},
       {"a:1-2 b:3-3 c:4-4", "ka ga nga da"}},
      {"a lesson alone, and a word without a lesson",
       "\t\tempty\nnga\tI\n",
       lessonTitle,
       {"a:1-2 b:0-0 c:3-3 empty:0-0 Extra:4-4", "ka ga da nga"}},
      {"columns by option, the lesson in the one left", "I\tb\tnga\n", columns, {"a:1-2 b:3-3 c:4-4", "ka ga nga da"}},
      {"Anki's own export: HTML, tags and deck columns",
       "#separator:tab\n#html:true\n#notetype column:1\n#deck column:2\n#tags column:5\n"
       "Basic\tTibetan::b\tnga\tI&nbsp;(<b>me</b>)\tleech\n",
       {},
       {"a:1-2 b:3-3 c:4-4", "ka ga nga da"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::WriteLayout("db", {"a:1-2 b:0-0 c:3-3", "ka ga da"});
    const ImportResult r = Import("db", c.text, c.options);
    ASSERT_EQ(r.outcome, EditOutcome::Done) << (r.plan.problems.empty() ? "" : r.plan.problems[0].reason);
    const Layout got = Describe("db");
    EXPECT_EQ(got.headlines, c.after.headlines);
    EXPECT_EQ(got.words, c.after.words);
  }
  test::WriteLayout("db", {"a:1-2 b:0-0 c:3-3", "ka ga da"});
  Import("db", "#separator:tab\n#html:true\n#deck column:2\nnga\tTibetan::b\tI&nbsp;(<b>me</b>)\n");
  EXPECT_EQ(DecodeWord(Slurp("db.tib").substr(2 * kWordRecordLength, kWordRecordLength)).english, "I (me)");
}

TEST_F(ExchangeTest, NoDatabasePassesItsLimits) {
  struct Case {
    const char* what;
    int words, headlines;
    std::string text;
    std::string reason;
  };
  const Case cases[] = {
      {"words", 32766, 1, "nga\tI\tall\nkha\tmouth\tall\n", "the database would pass 32,767 words"},
      {"headlines", 1, 32767, "nga\tI\tnew\n", "the database would pass 32,767 headlines"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string words, headlines;
    for (int i = 0; i < c.words; ++i) words += EncodeWord({"ka", "e"});
    headlines += EncodeHeadline({"all", 1, static_cast<int16_t>(c.words)});
    for (int i = 1; i < c.headlines; ++i) headlines += EncodeHeadline({"h", 0, 0});
    test::Put("db.tib", words);
    test::Put("db.tih", headlines);
    const ImportResult refused = Import("db", c.text);
    EXPECT_FALSE(refused.outcome);
    ASSERT_FALSE(refused.plan.problems.empty());
    EXPECT_EQ(refused.plan.problems.back().reason, c.reason);
    EXPECT_EQ(Slurp("db.tib"), words);
    EXPECT_EQ(Slurp("db.tih"), headlines);
  }
}

TEST_F(ExchangeTest, ADamagedDatabaseTakesNoImport) {
  test::WriteLayout("db", {"a:1-3 b:2-2", "ka kha ga"});
  const std::string headlines = Slurp("db.tih");
  const ImportResult r = Import("db", "nga\tI\ta\n");
  EXPECT_FALSE(r.outcome);
  ASSERT_EQ(r.plan.problems.size(), 1u);
  EXPECT_EQ(r.plan.problems[0].field, "database");
  EXPECT_EQ(Slurp("db.tih"), headlines);
}

// An import is one edit: killed before any of its file operations, the
// database opens again as it was or with the whole import in it.

using Snapshot = std::map<std::string, std::string>;

Snapshot TakeSnapshot() {
  Snapshot files;
  for (const auto& entry : std::filesystem::directory_iterator("."))
    files[entry.path().filename().string()] = Slurp(entry.path().string());
  return files;
}

void Restore(const Snapshot& files) {
  for (const auto& entry : std::filesystem::directory_iterator(".")) std::filesystem::remove(entry.path());
  for (const auto& [name, bytes] : files) test::Put(name, bytes);
}

TEST_F(ExchangeTest, AKilledImportLeavesTheDatabaseBeforeOrAfter) {
  test::WriteLayout("db", {"a:1-2 b:3-3", "ka ga da"});
  const std::string text = "nga\tI\ta\nkha\tmouth\tnew\n";
  const Snapshot before = TakeSnapshot();
  auto importKilledAt = [&](int killAt) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      test::KillingBackend killer;
      SetBackend(&killer);
      killer.killAt = killAt;
      try {
        Open("db");
        killer.armed = true;
        const ImportResult r = ImportIntoLoadedDatabase(text, {});
        UnlockDatabase();
        ::_exit(r.outcome == EditOutcome::Done ? 0 : 3);
      } catch (...) {
        ::_exit(2);
      }
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) return true;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the import failed at operation " << killAt;
    return false;
  };
  ASSERT_FALSE(importKilledAt(INT_MAX));
  const Snapshot after = TakeSnapshot();
  ASSERT_EQ(Describe("db").headlines, "a:1-3 b:4-4 new:5-5");

  int befores = 0, afters = 0;
  for (int k = 1;; ++k) {
    Restore(before);
    if (!importKilledAt(k)) {
      EXPECT_EQ(TakeSnapshot(), after);
      break;
    }
    Open("db");  // finishes or undoes what the kill interrupted
    CloseAllFiles();
    UnlockDatabase();
    const Snapshot result = TakeSnapshot();
    const bool isBefore = result == before, isAfter = result == after;
    EXPECT_TRUE(isBefore || isAfter) << "killed at operation " << k;
    (isBefore ? befores : afters) += 1;
    ASSERT_LT(k, 10000);
  }
  EXPECT_GT(befores, 0);
  EXPECT_GT(afters, 0);
}

}  // namespace
}  // namespace morv::exchange
