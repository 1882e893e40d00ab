// EWTS both ways: the table of cases (tests/data/ewts.tests), and the round
// trips code -> EWTS -> code and Unicode -> code -> EWTS -> Unicode over the
// syllables of the Tibetan hunspell dictionary and the learner's word list
// in tests/data, and the reader against an independent EWTS of the same
// syllables.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "exchange/Ewts.h"
#include "exchange/Export.h"
#include "exchange/Import.h"
#include "exchange/Tibetan.h"
#include "input/Analysis.h"
#include "platform/DataFiles.h"
#include "platform/Platform.h"
#include "program/Program.h"
#include "script/StackTable.h"
#include "script/Unicode.h"
#include "support/ProgramTest.h"
#include "ui/ProgramState.h"

namespace morv::exchange {
namespace {

class EwtsTest : public test::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ArmErrorRecovery();
    SetGraphicsScreen();
    OpenRecordFile(LocateDataFile("lista.ord"), 7, 34);
  }

  // The word stored from a one-record file whose Tibetan column is named
  // `column`, or "!" and the refusal.
  static std::string Imported(const std::string& column, const std::string& field) {
    const ImportPlan plan = PlanImport(column + "\tEnglish\n" + field + "\tword\n", Vocabulary{}, ImportOptions{});
    for (const Problem& p : plan.problems)
      if (!p.warning) return "! " + p.reason;
    return plan.after.words.empty() ? "! nothing" : plan.after.words[0].tibetan;
  }
};

// What a reading gave, in the table's terms: the code, or "!" and the reason.
std::string Outcome(const CheckedWord& w) { return w.ok ? w.code : "! " + w.reason; }

bool Matches(const std::string& got, const std::string& expected) {
  if (expected.rfind("! ", 0) != 0) return got == expected;
  return got.rfind("! ", 0) == 0 && got.find(expected.substr(2)) != std::string::npos;
}

TEST_F(EwtsTest, TheTableOfCases) {
  std::ifstream in(MORVANTE_SOURCE_DIR "/tests/data/ewts.tests");
  ASSERT_TRUE(in);
  int line = 0;
  // An export remembers each syllable's EWTS: every case is also written by
  // one export of them all, through the syllables of all the cases before it.
  Vocabulary written;
  std::vector<std::string> writtenEwts;
  for (std::string text; std::getline(in, text);) {
    ++line;
    if (text.empty() || text[0] == '#') continue;
    std::vector<std::string> f;
    std::stringstream fields(text);
    for (std::string part; std::getline(fields, part, '\t');) f.push_back(part);
    ASSERT_EQ(f.size(), 4u) << "line " << line;
    const std::string &kind = f[0], &input = f[1], &unicode = f[2], &expected = f[3];
    SCOPED_TRACE("line " + std::to_string(line) + ": " + kind + " " + input);
    // The same letters from the EWTS as from the Unicode a converter made of it.
    const std::string ewts = kind == "write" ? expected : input;
    ASSERT_TRUE(unicode == "-" || kind != "program");
    if (unicode != "-") {
      const EwtsReading read = ReadEwts(ewts);
      const UnicodeResult fromUnicode = FromUnicode(unicode);
      EXPECT_EQ(read.ok, fromUnicode.ok) << read.reason << " / " << fromUnicode.reason;
      if (read.ok && fromUnicode.ok) {
        EXPECT_EQ(read.code, fromUnicode.text);
      }
    }
    if (kind == "read") {
      EXPECT_PRED2(Matches, Outcome(CheckTibetan(input, TibetanAs::Wylie, "'")), expected);
    } else if (kind == "write") {
      EXPECT_EQ(EwtsText(input).value_or("(none)"), expected);
      for (int twice = 0; twice < 2; ++twice) {
        written.words.push_back({input, ""});
        writtenEwts.push_back(expected == "(none)" ? "" : expected);
      }
      EXPECT_EQ(Outcome(CheckTibetan(expected, TibetanAs::Wylie, "'")), input);
    } else if (kind == "program") {
      EXPECT_PRED2(Matches, Outcome(CheckTibetan(input, TibetanAs::ProgramWylie, "'")), expected);
    } else if (kind == "guess" || kind == "code") {
      EXPECT_PRED2(Matches, Imported(kind == "guess" ? "Tibetan" : "Code", input), expected);
    } else {
      ADD_FAILURE() << "unknown kind";
    }
  }
  written.headlines.push_back({"Cases", 1, static_cast<int16_t>(written.words.size())});
  ExportOptions wylieOnly;
  wylieOnly.columns = {Column::Wylie};
  std::vector<std::string> warnings;
  std::istringstream exported(ExportText(written, wylieOnly, warnings));
  std::string record;
  std::getline(exported, record);  // the column's name
  for (size_t i = 0; i < writtenEwts.size(); ++i) {
    std::getline(exported, record);
    EXPECT_EQ(record, writtenEwts[i]) << written.words[i].tibetan;
  }
}

// Every syllable a learner can store (the hunspell syllables the analysis
// accepts), and every word of the learner's list that imports: code -> EWTS
// -> code gives the code back, and the EWTS holds the letters of the Unicode
// it came from; the program's Wylie, with either mark, reads back too. The
// figures are in docs/EXCHANGE.md.
TEST_F(EwtsTest, RoundTripsOverTheRealWordLists) {
  std::vector<std::string> unicode;
  std::ifstream syllables(MORVANTE_SOURCE_DIR "/tests/data/hunspell-bo-syllables.txt");
  for (std::string line; std::getline(syllables, line);)
    if (!line.empty() && line[0] != '#') unicode.push_back(line);
  const size_t syllableCount = unicode.size();
  std::ifstream words(MORVANTE_SOURCE_DIR "/tests/data/exchange-words-unicode.tsv");
  for (std::string line; std::getline(words, line);)
    if (!line.empty() && line[0] != '#') unicode.push_back(line.substr(0, line.find('\t')));
  int stored = 0, storedSyllables = 0, back = 0;
  for (size_t i = 0; i < unicode.size(); ++i) {
    const CheckedWord word = CheckTibetan(unicode[i], TibetanAs::Unicode, "'");
    if (!word.ok) continue;
    ++stored;
    storedSyllables += i < syllableCount;
    const std::optional<std::string> ewts = EwtsText(word.code);
    ASSERT_TRUE(ewts) << word.code;
    const CheckedWord read = CheckTibetan(*ewts, TibetanAs::Wylie, "'");
    const EwtsReading letters = ReadEwts(*ewts);
    EXPECT_EQ(read.code, word.code) << *ewts << ": " << read.reason;
    EXPECT_EQ(ToUnicode(letters.code).text, ToUnicode(FromUnicode(unicode[i]).text).text) << *ewts;
    back += read.code == word.code;
    for (const char* mark : {"'", "v"}) {
      const CheckedWord program = CheckTibetan(WylieText(word.code, mark), TibetanAs::ProgramWylie, mark);
      EXPECT_EQ(program.code, word.code) << WylieText(word.code, mark) << ": " << program.reason;
    }
  }
  EXPECT_EQ(storedSyllables, 16574);
  EXPECT_EQ(back, stored);
}

// The reader against an independent EWTS conversion of the same syllables
// (tests/data/hunspell-bo-ewts.txt, docs/DATA.md): its EWTS gives the code
// the Unicode gives, for every syllable the analysis accepts that the
// conversion found a reading for ("!" marks those it did not).
TEST_F(EwtsTest, ReadsAnIndependentEwtsOfTheHunspellSyllables) {
  std::ifstream in(MORVANTE_SOURCE_DIR "/tests/data/hunspell-bo-ewts.txt");
  int compared = 0, same = 0;
  for (std::string line; std::getline(in, line);) {
    const size_t tab = line.find('\t');
    if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
    const std::string unicode = line.substr(0, tab), ewts = line.substr(tab + 1);
    const CheckedWord fromUnicode = CheckTibetan(unicode, TibetanAs::Unicode, "'");
    if (!fromUnicode.ok || ewts[0] == '!') continue;
    ++compared;
    const CheckedWord read = CheckTibetan(ewts, TibetanAs::Wylie, "'");
    EXPECT_EQ(read.code, fromUnicode.code) << unicode << " " << ewts << ": " << read.reason;
    same += read.code == fromUnicode.code;
  }
  EXPECT_EQ(compared, 16572);
  EXPECT_EQ(same, compared);
}

}  // namespace
}  // namespace morv::exchange
