// Wylie (EWTS) into the stored code, through the word form's checks, and the
// round trip code -> Wylie -> code over the syllables of the Tibetan hunspell
// dictionary (tests/data/hunspell-bo-syllables.txt).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "exchange/Ewts.h"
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
};

TEST_F(EwtsTest, ReadsTheSpellingsLearnersUse) {
  struct Case {
    const char* wylie;
    const char* code;
  };
  const Case cases[] = {
      {"bkra shis bde legs", "b+kra'shi+s'b+de'le+g+s"},
      {"bkra shis bde legs ", "b+kra'shi+s'b+de'le+g+s"},
      {"bkra\xE0\xBC\x8Bshis", "b+kra'shi+s"},  // a tsheg between syllables
      {"bod-skad", "bo+d'ska+d"},                // the program's own Wylie
      {"bkra shis/", "b+kra'shi+s"},             // a shad ends the word
      {"g.yu", "g+yu"},                          // the prefix kept apart from gyu
      {"gyu", "gyu"},
      {"'gro ba", "a+gro'ba"},
      {"dga'", "d+ga+a"},
      {"ka'i", "ka+i"},
      {"'od", "o+d"},
      {"sangs rgyas", "sa+ng+s'rgya+s"},
      {"bsgrubs", "b+sgru+b+s"},
      {"mkhyen", "m+khye+n"},
      {"a ma", "A'ma"},        // the a-chen carries a vowel that starts a syllable
      {"e ma ho", "E'ma'ho"},
      {"kI", "ki:"},           // capitals for the long vowels
      {"kii", "ki:"},
      {"A", "A:"},
      {"Tha", "THa"},          // the retroflex set
      {"THa", "THa"},
      {"Sha", "SHa"},
      {"b+ha", "bha"},         // "+" for an explicit stack
  };
  for (const Case& c : cases) {
    const CheckedWord w = CheckTibetan(c.wylie, TibetanAs::Wylie, "'");
    EXPECT_TRUE(w.ok) << c.wylie << ": " << w.reason;
    EXPECT_EQ(w.code, c.code) << c.wylie;
  }
  const CheckedWord v = CheckTibetan("vgro", TibetanAs::Wylie, "v");
  EXPECT_EQ(v.code, "a+gro");
}

TEST_F(EwtsTest, RefusesWhatTheProgramCannotStore) {
  struct Case {
    const char* wylie;
    const char* reason;
  };
  const Case cases[] = {
      {"pad+ma", "the stack \"dm\" is not in the letter-stack table"},
      {"bsgy", "has no vowel"},
      {"kai", "two vowel signs in a row"},
      {"kagi", "a second vowel"},
      {"k-i", "reversed vowel sign"},
      {"oM", "the sign \"M\""},
      {"ka 1", "digits"},
      {"k\xC3\xA4", "other characters"},
      {"k+ka", "the stack \"k+k\" is not in the letter-stack table"},
      {"zhka", "make no stack"},
      {"kyA", "a long vowel on \"ky\""},
      {"", "no Tibetan"},
  };
  for (const Case& c : cases) {
    const EwtsReading r = ReadEwts(c.wylie);
    EXPECT_FALSE(r.ok) << c.wylie << " read as " << r.code;
    EXPECT_NE(r.reason.find(c.reason), std::string::npos) << c.wylie << ": " << r.reason;
  }
  // Read, but refused by the grammar the word form applies.
  const CheckedWord w = CheckTibetan("na'ang", TibetanAs::Wylie, "'");
  EXPECT_FALSE(w.ok);
  EXPECT_EQ(w.reason, "the syllable grammar refuses it (Unacceptable combination!)");
}

// Code -> Wylie -> code gives the code back for every syllable the analysis
// accepts, except the lone vowel units the writer spells by the program's own
// convention rather than EWTS's: "A" for the a-chen (EWTS: "a", while its
// "A" is the long a) and a bare vowel for the a-chung carrying it (EWTS:
// "'i"). The figure is in docs/EXCHANGE.md.
TEST_F(EwtsTest, WylieRoundTripOverTheHunspellSyllables) {
  std::ifstream in(MORVANTE_SOURCE_DIR "/tests/data/hunspell-bo-syllables.txt");
  int accepted = 0, same = 0, vowelStart = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const UnicodeResult typed = FromUnicode(line);
    if (!typed.ok) continue;
    const AnalysisResult analysis = AnalyseWord(typed.text, AnalysisContext::QuizQuestion);
    if (!analysis.passed) continue;
    const std::string& code = analysis.normalizedCode;
    ++accepted;
    const std::string wylie = WylieText(code, "'");
    const CheckedWord back = CheckTibetan(wylie, TibetanAs::Wylie, "'");
    if (back.ok && back.code == code) {
      ++same;
      continue;
    }
    const char first = wylie.empty() ? 0 : wylie[0];
    const bool lone = std::string_view("AEIOUaeiou").find(first) != std::string_view::npos;
    EXPECT_TRUE(lone) << code << " -> " << wylie << " -> " << back.code << back.reason;
    vowelStart += lone;
  }
  EXPECT_EQ(accepted, 16574);
  EXPECT_EQ(same, 16516);
  EXPECT_EQ(same + vowelStart, accepted);
}

// The reader against an independent EWTS conversion of the same syllables
// (tests/data/hunspell-bo-ewts.txt, docs/DATA.md): its Wylie gives the code
// the Unicode gives, for every syllable the analysis accepts, except where
// that conversion found no reading ("!") and madron, its reading of mdron.
TEST_F(EwtsTest, ReadsAnIndependentEwtsOfTheHunspellSyllables) {
  std::ifstream in(MORVANTE_SOURCE_DIR "/tests/data/hunspell-bo-ewts.txt");
  int compared = 0, same = 0;
  for (std::string line; std::getline(in, line);) {
    const size_t tab = line.find('\t');
    if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
    const std::string unicode = line.substr(0, tab), ewts = line.substr(tab + 1);
    const UnicodeResult typed = FromUnicode(unicode);
    if (!typed.ok || ewts[0] == '!' || ewts == "madron") continue;
    const AnalysisResult analysis = AnalyseWord(typed.text, AnalysisContext::QuizQuestion);
    if (!analysis.passed) continue;
    const std::string& code = analysis.normalizedCode;
    ++compared;
    const CheckedWord read = CheckTibetan(ewts, TibetanAs::Wylie, "'");
    EXPECT_EQ(read.code, code) << unicode << " " << ewts << ": " << read.reason;
    same += read.code == code;
  }
  EXPECT_EQ(compared, 16571);
  EXPECT_EQ(same, compared);
}

}  // namespace
}  // namespace morv::exchange
