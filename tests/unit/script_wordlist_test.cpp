// The script engine against a real word list: every syllable that Debian's
// Tibetan hunspell dictionary accepts (tests/data/hunspell-bo-syllables.txt,
// made by tools/expand_hunspell_bo.py). Each must convert from Unicode to the
// romanized code and back unchanged, unless it holds a stack the table
// lacks; the analysis must accept every syllable that carries no clitic
// particle, and what it accepts must normalize to a word that draws the same
// letters and analyses to itself again. The Wylie of every syllable a learner
// can store is compared with an independent EWTS conversion
// (tests/data/hunspell-bo-ewts.txt); every disagreement must be one of the
// conventions docs/SCRIPT.md names. The figures are those of docs/SCRIPT.md.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "input/Analysis.h"
#include "input/InputState.h"
#include "script/StackTable.h"
#include "script/Unicode.h"
#include "support/ProgramTest.h"
#include "ui/ProgramState.h"
#include "unit/script_glyph_fixture.h"

namespace morv {
namespace {

std::vector<std::string> Lines(const char* name) {
  std::ifstream in(std::string(MORVANTE_SOURCE_DIR "/tests/data/") + name);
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
  const std::vector<std::string> syllables = Lines("hunspell-bo-syllables.txt");
  // Plain syllables the grammar refuses, each explained in docs/SCRIPT.md.
  const std::set<std::string> refusedPlain = {"k+rm", "k+rm+r", "k+rm+s", "b+gl", "b+gl+r", "b+gl+s"};
  int converted = 0, accepted = 0, acceptedPlain = 0, plain = 0;
  std::map<std::string, int> lackingStack, refusedBy;
  for (const std::string& syllable : syllables) {
    const UnicodeResult code = FromUnicode(syllable);
    if (!code.ok) {
      EXPECT_TRUE(code.reason.starts_with("the stack ") && code.reason.ends_with(") is not in the table"))
          << syllable << ": " << code.reason;
      ++lackingStack[syllable.find("\xE0\xBD\x91\xE0\xBE\xA8") != std::string::npos ? "d-m" : "wa-zur"];
      continue;
    }
    const UnicodeResult back = ToUnicode(code.text);
    ASSERT_TRUE(back.ok) << syllable;
    EXPECT_EQ(back.text, syllable + kTsheg) << code.text;
    ++converted;

    const AnalysisResult analysis = AnalyseWord(code.text, AnalysisContext::QuizQuestion);
    const bool passed = analysis.passed;
    if (!CarriesParticle(syllable)) {
      ++plain;
      if (passed) ++acceptedPlain;
      EXPECT_EQ(passed, !refusedPlain.count(code.text)) << code.text;
    } else if (!passed) {
      ++refusedBy[analysis.message.empty() ? "no prefix rule" : analysis.message];
    }
    if (!passed) continue;
    ++accepted;
    const std::string& normalized = analysis.normalizedCode;
    const UnicodeResult drawn = ToUnicode(normalized);
    EXPECT_TRUE(drawn.ok && drawn.text == syllable + kTsheg) << code.text << " -> " << normalized;
    const AnalysisResult again = AnalyseWord(normalized, AnalysisContext::QuizQuestion);
    EXPECT_TRUE(again.passed) << normalized;
    EXPECT_EQ(again.normalizedCode, normalized);
    EXPECT_EQ(again.transcription, analysis.transcription) << normalized;
  }
  EXPECT_EQ(syllables.size(), 20458u);
  EXPECT_EQ(converted, 20402);
  EXPECT_EQ(accepted, 16574);
  EXPECT_EQ(plain, 14298);
  EXPECT_EQ(acceptedPlain, 14292);
  EXPECT_EQ(lackingStack, (std::map<std::string, int>{{"d-m", 8}, {"wa-zur", 48}}));
  EXPECT_EQ(refusedBy, (std::map<std::string, int>{{"Only 'sa' and 'da' allowed as post-suffixes!", 2247},
                                                   {"Too many vocals!", 1123},
                                                   {"no prefix rule", 422},
                                                   {"Max 4 characters allowed in a syllable!", 30}}));
}

// What the program's Wylie spells differently from EWTS by its own
// conventions, each as a rewrite of the program's text into EWTS.
std::string AchenInLowerCase(std::string w) {
  // A capital carrier vowel opens the syllable; doubled, it is a long vowel.
  if (!w.empty() && std::string_view("AEIOU").find(w[0]) != std::string_view::npos &&
      !(w.size() > 1 && w[1] == static_cast<char>(w[0] - 'A' + 'a')))
    w[0] = static_cast<char>(w[0] - 'A' + 'a');
  return w;
}

std::string LongVowelInCapitals(std::string w) {
  for (size_t i = 0; i + 1 < w.size(); ++i) {
    const char lower = static_cast<char>(w[i] | 0x20);
    if ((lower == 'a' || lower == 'i' || lower == 'u') && w[i + 1] == lower) {
      w.replace(i, 2, 1, static_cast<char>(lower - 'a' + 'A'));
    }
  }
  return w;
}

std::string FAsHaOverPha(std::string w) {
  for (size_t at; (at = w.find('f')) != std::string::npos;) w.replace(at, 1, "h+ph");
  return w;
}

std::string AchungSuffixWithoutA(std::string w) {
  if (w.size() >= 3 && w.ends_with("'a") && std::string_view("aeiou").find(w[w.size() - 3]) != std::string_view::npos)
    w.pop_back();
  return w;
}

std::string LoneVowelWithMark(std::string w) { return (w == "e" || w == "i" || w == "o" || w == "u") ? "'" + w : w; }

// The reference reads the letter the analysis takes for a prefix (d+nga+s,
// dngas) as the root (dangs): the same letters, another root.
bool RootReadDifferently(const std::string& code, const std::string& w, const std::string& ewts) {
  if (code.size() < 3 || code[1] != '+' || std::string_view("gdbm").find(code[0]) == std::string_view::npos)
    return false;
  std::string rest = w.substr(1);
  if (const size_t a = rest.find('a'); a != std::string::npos) rest.erase(a, 1);
  return ewts == w.substr(0, 1) + "a" + rest;
}

std::string Classify(const std::string& code, const std::string& w, const std::string& ewts) {
  if (ewts.starts_with("!")) return "ambiguous for the reference";
  if (w == ewts) return "same";
  const struct {
    const char* name;
    std::string (*rewrite)(std::string);
  } conventions[] = {
      {"a-chen as capital", AchenInLowerCase}, {"long vowel doubled", LongVowelInCapitals},
      {"f for ha over pha", FAsHaOverPha},     {"ka'a for the a-chung suffix", AchungSuffixWithoutA},
      {"lone vowel unit", LoneVowelWithMark},
  };
  std::string x = w, names;
  for (const auto& c : conventions) {
    const std::string y = c.rewrite(x);
    if (y == x) continue;
    names += names.empty() ? c.name : std::string(" + ") + c.name;
    x = y;
    if (x == ewts) return names;
  }
  if (RootReadDifferently(code, w, ewts)) return "root read differently";
  return "fault";
}

TEST_F(WordListTest, WylieAgreesWithEwts) {
  const std::vector<std::string> reference = Lines("hunspell-bo-ewts.txt");
  ASSERT_EQ(reference.size(), 20458u);
  std::map<std::string, int> classes;
  for (const std::string& line : reference) {
    const size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    const std::string syllable = line.substr(0, tab), ewts = line.substr(tab + 1);
    const UnicodeResult code = FromUnicode(syllable);
    if (!code.ok) continue;
    const AnalysisResult analysis = AnalyseWord(code.text, AnalysisContext::QuizQuestion);
    if (!analysis.passed) continue;
    const std::string& normalized = analysis.normalizedCode;
    const std::string wylie = WylieText(normalized, "'");
    const std::string kind = Classify(normalized, wylie, ewts);
    ++classes[kind];
    EXPECT_NE(kind, "fault") << syllable << ": " << normalized << " gives " << wylie << ", EWTS " << ewts;
  }
  const std::map<std::string, int> expected = {
      {"same", 16396},
      {"a-chen as capital", 81},
      {"long vowel doubled", 5},
      {"f for ha over pha", 80},
      {"ka'a for the a-chung suffix", 1},
      {"lone vowel unit", 4},
      {"root read differently", 5},
      {"ambiguous for the reference", 2},
  };
  for (const auto& [kind, count] : expected) EXPECT_EQ(classes[kind], count) << kind;
  int total = 0;
  for (const auto& [kind, count] : classes) total += count;
  EXPECT_EQ(total, 16574);
}

}  // namespace
}  // namespace morv
