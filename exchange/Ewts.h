// Reading Wylie in the extended (EWTS) spelling into the romanized code.
//
// Each syllable is split the way a reader of the script splits it: the
// letters before the vowel are a stack of the letter-stack table, or a
// prefix letter (g d b m ') and a stack; "." keeps a prefix apart from a
// letter that would otherwise stack with it (g.ya against gya), "+" joins
// letters into one stack explicitly (h+ph). After the vowel each letter is a
// unit of its own, and an a-chung may carry a second vowel (ka'i, dga'o).
// The result is the code as a learner would type it for the same letters
// (no inherent vowel written), which the word form's conversion and the
// syllable analysis then turn into the stored word, exactly as for Unicode.
#pragma once

#include <string>
#include <string_view>

namespace morv::exchange {

struct EwtsReading {
  bool ok = false;
  std::string code;    // units joined by "+", syllables by "'"
  std::string reason;  // why the text cannot be stored
};

// Syllables are separated by blanks, tshegs (U+0F0B, U+0F0C), "-", "*", and
// the shads and marks of EWTS punctuation (/ | ! ; : _ @ # $ %), which stand
// between words as they do in Unicode text and are not stored; the
// a-chung is "'" or, when achungMark is "v", also "v". Accepted beside EWTS,
// because the program's own Wylie output writes them: a doubled vowel for a
// long one (kii as kI), "TH" and "SH" for Th and Sh, "E" and "O" for the
// a-chen carrying e and o.
EwtsReading ReadEwts(std::string_view text, std::string_view achungMark = "'");

}  // namespace morv::exchange
