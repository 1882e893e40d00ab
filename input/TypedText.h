// The three conversions between what a learner types and the romanized code:
// the text of the word form's Tibetan field, one letter of the composer, and
// the letters a composed answer is expected to consist of.
#pragma once

#include <string>
#include <string_view>

namespace morv {

struct TypedWord {
  std::string code;  // the romanized code
  int units = 0;
  bool refused = false;  // more than 14 units
};

// The typed Tibetan field text (blanks already turned into "+" by the editor)
// as romanized code, with its unit count; refused beyond 14 units.
TypedWord ConvertTypedText(std::string_view typed);

inline constexpr const char* kTooManyLetters = "A maximum of 14 letters allowed!";

// The composer's normalisation of one typed letter: a doubled vowel becomes
// ":" and a final inherent "a" after a consonant is dropped.
std::string NormaliseLetter(std::string_view letter);

// The letters a composed answer must consist of for a stored word: the word
// without the inherent vowels the normalized code writes out.
std::string ExpectedLetters(std::string_view tibetan);

}  // namespace morv
