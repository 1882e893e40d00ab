// Judging written answers: a composed word against the stored code, a typed
// Wylie or Amdo answer against the expected text.
#include <gtest/gtest.h>

#include <string>

#include "quiz/Quiz.h"

namespace morv {
namespace {

struct ComposedCase {
  const char* composed;
  const char* stored;
  bool right;
};

TEST(QuizJudging, ComposedWordAgainstTheStoredCode) {
  const ComposedCase cases[] = {
      {"bo+d'sk+d", "bo+d'ska+d", true},
      {"bo+d'sk+d'", "bo+d'ska+d", true},    // a final tsheg is ignored
      {"bo+d'sk+d''", "bo+d'ska+d", false},  // but only one
      {"bo+d'ska+d", "bo+d'ska+d", false},   // the inherent vowel is not typed
      {"bo+d'sk+d", "bo+d'ska+d   ", true},  // the stored field's padding
      {"bo+d'sk+d  ", "bo+d'ska+d", true},
      {"bo+d", "bo+d'ska+d", false},
      {"", "ka", false},  // Enter before any letter
      {"   ", "ka", false},
      {"k", "ka", true},
      {"a", "a", true},  // a as the first character is a letter
      {"zl'b", "zla'ba", true},
      {"zl'ba", "zla'ba", false},
      {"k+a", "k+a", true},   // a after "+": the a-chung letter
      {"g'a", "ga'a", true},  // a after "'"
      {"ka:", "ka:", true},   // a before ":": the long vowel
      {"k:", "ka:", false},
      {"A:", "A:", true},       // upper-case vowels are letters of their own
      {"Bo+d", "bo+d", false},  // letters are compared exactly
  };
  for (const ComposedCase& c : cases)
    EXPECT_EQ(ComposedAnswerRight(c.composed, c.stored), c.right) << c.composed << " for " << c.stored;
}

struct TypedCase {
  const char* typed;
  const char* expected;
  bool right;
};

TEST(QuizJudging, TypedAnswerAgainstTheExpectedText) {
  const TypedCase cases[] = {
      {"bod-skad", "bod-skad", true},
      {"bod skad", "bod-skad", false},   // Wylie joins syllables with "-"
      {"wot =ket  ", "wot =ket", true},  // trailing blanks do not count
      {" wot =ket", "wot =ket", false},  // leading ones do
      {"Wot =ket", "wot =ket", false},   // nor do capitals
      {"", "", true},
      {"", "nga", false},  // Enter with nothing typed
  };
  for (const TypedCase& c : cases)
    EXPECT_EQ(TypedAnswerRight(c.typed, c.expected), c.right) << "'" << c.typed << "' for '" << c.expected << "'";
}

}  // namespace
}  // namespace morv
