// The script engine against a real word list: every syllable that Debian's
// Tibetan hunspell dictionary accepts (tests/data/hunspell-bo-syllables.txt,
// made by tools/expand_hunspell_bo.py). Each must convert from Unicode to the
// romanized code and back unchanged, unless it holds a stack the table
// lacks; the analysis must accept every syllable that carries no clitic
// particle, and what it accepts must normalize to a word that draws the same
// letters and analyses to itself again.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "ui/ProgramState.h"
#include "input/Analysis.h"
#include "script/Unicode.h"
#include "support/ProgramTest.h"
#include "unit/script_glyph_fixture.h"

namespace morv {
namespace {

std::vector<std::string> Syllables() {
  std::ifstream in(MORVANTE_SOURCE_DIR "/tests/data/hunspell-bo-syllables.txt");
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') out.push_back(line);
  return out;
}

const std::string kTsheg = "\xE0\xBC\x8B";

// The particles a syllable may carry after its own letters: the genitive 'i,
// the final 'o, 'ang, 'am and the diminutive 'u. The program's syllable has
// room for one vowel unit after the root, so most of these are refused.
bool CarriesParticle(const std::string& syllable) {
  for (const char* p : {"\xE0\xBD\xA0\xE0\xBD\xB2", "\xE0\xBD\xA0\xE0\xBD\xBC", "\xE0\xBD\xA0\xE0\xBD\x84",
                        "\xE0\xBD\xA0\xE0\xBD\x98", "\xE0\xBD\xA0\xE0\xBD\xB4"})
    if (syllable.find(p, 3) != std::string::npos) return true;
  return false;
}

class WordListTest : public test::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    SetGraphicsScreen();
    test::OpenGlyphFixture();
  }
};

TEST_F(WordListTest, HunspellSyllables) {
  const std::vector<std::string> syllables = Syllables();
  ASSERT_FALSE(syllables.empty());
  // Plain syllables the grammar refuses, each explained in docs/SCRIPT.md.
  const std::set<std::string> refusedPlain = {"k+rm", "k+rm+r", "k+rm+s", "b+gl", "b+gl+r", "b+gl+s"};
  for (const std::string& syllable : syllables) {
    const UnicodeResult code = FromUnicode(syllable);
    if (!code.ok) {
      EXPECT_EQ(code.reason, "a stack that is not in the table") << syllable;
      continue;
    }
    const UnicodeResult back = ToUnicode(code.text);
    ASSERT_TRUE(back.ok) << syllable;
    EXPECT_EQ(back.text, syllable + kTsheg) << code.text;

    const bool passed = AnalyseWord(code.text, 2);
    if (!CarriesParticle(syllable)) {
      EXPECT_EQ(passed, !refusedPlain.count(code.text)) << code.text;
    }
    if (!passed) continue;
    const std::string normalized = G().normalizedCode;
    const std::string transcription = G().transcription;
    const UnicodeResult drawn = ToUnicode(normalized);
    EXPECT_TRUE(drawn.ok && drawn.text == syllable + kTsheg) << code.text << " -> " << normalized;
    EXPECT_TRUE(AnalyseWord(normalized, 2)) << normalized;
    EXPECT_EQ(G().normalizedCode, normalized);
    EXPECT_EQ(G().transcription, transcription) << normalized;
  }
}

}  // namespace
}  // namespace morv
