// What the learner types, turned into the romanized code: the word form's
// Tibetan field, the composer's letters, and a composed answer's expected
// letters.
#include <gtest/gtest.h>

#include "input/TypedText.h"

namespace morv {
namespace {

TEST(TypedTextTest, ConvertTypedText) {
  const struct {
    std::string_view typed, code;
    int units;
  } cases[] = {
      {"ka", "k", 1},
      {"kaa", "ka:", 1},
      {"kii", "ki:", 1},
      {"bo+d'ska+d", "bo+d'sk+d", 4},
      {"Ee", "E:", 1},
      {"Ae", "ae", 1},
      {"A+ng+s", "A+ng+s", 3},
      {"a+g", "a+g", 2},
      {"kk", "k", 1},
      {"k+", "k", 1},  // a trailing separator is dropped
      {"ka'", "k", 1},
      {"  ka  ", "k", 1},  // blanks at either end are removed
      {"ga+a", "g+a", 2},  // "a" after a separator is the a-chung
      {"kaa'la", "ka:'l", 2},
      {"kO", "kO", 1},    // upper case before the end of a unit ...
      {"kOd", "kod", 1},  // ... lower case inside it
      {"O+d", "O+d", 2},
      {"EE", "eE", 1},  // only the lower-case double lengthens an upper vowel
      {"Ii", "I:", 1},
      {"T+TH", "T+TH", 2},  // case of consonants is kept
      {"", "", 1},
  };
  for (const auto& c : cases) {
    const TypedWord w = ConvertTypedText(c.typed);
    EXPECT_EQ(w.code, c.code) << c.typed;
    EXPECT_EQ(w.units, c.units) << c.typed;
    EXPECT_FALSE(w.refused) << c.typed;
  }
}

TEST(TypedTextTest, FourteenUnitsPassFifteenAreRefused) {
  std::string typed = "k";
  for (int i = 1; i < 14; ++i) typed += (i % 4 == 0) ? "'k" : "+k";
  EXPECT_FALSE(ConvertTypedText(typed).refused);
  EXPECT_EQ(ConvertTypedText(typed).units, 14);
  EXPECT_TRUE(ConvertTypedText(typed + "+k").refused);
  EXPECT_FALSE(ConvertTypedText(typed + "+").refused);  // the dropped separator does not count
  EXPECT_STREQ(kTooManyLetters, "A maximum of 14 letters allowed!");
}

TEST(TypedTextTest, NormaliseLetter) {
  const struct {
    std::string_view in, out;
  } cases[] = {
      {"kaa", "ka:"}, {"ka", "k"},    {"kA", "k"},    {"kAa", "kA:"}, {"kii", "ki:"},
      {"kIi", "kI:"}, {"ki", "ki"},   {"k", "k"},     {"a", "a"},     {"aa", "a:"},
      {"ku", "ku"},   {"kuu", "ku:"}, {"kiu", "kiu"}, {"", ""},       {"sk", "sk"},
  };
  for (const auto& c : cases) EXPECT_EQ(NormaliseLetter(c.in), c.out) << c.in;
}

TEST(TypedTextTest, ExpectedLetters) {
  const struct {
    std::string_view in, out;
  } cases[] = {
      {"bo+d'ska+d", "bo+d'sk+d"},
      {"a+gro", "a+gro"},   // the first character
      {"d+ga+a", "d+g+a"},  // after "+" it is the a-chung
      {"ka:'la", "ka:'l"},  // before ":" it stays
      {"ka'a", "k'a"},
      {"ka  ", "k"},  // trailing blanks removed
      {"A", "A"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ExpectedLetters(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace morv
