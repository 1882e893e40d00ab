// Conversion between the romanized code and Unicode Tibetan (UTF-8), for
// importing and exporting vocabulary.
//
// To Unicode: each unit becomes its stack (root letter, subjoined letters,
// the long-vowel sign for a long unit) and its vowel sign; "'" and the end of
// the word give the tsheg, so every syllable ends with one.
//
// From Unicode: the inverse, stack by stack, for every stack of the table.
// The code comes back as a learner would type it: units joined by "+", no
// inherent vowel written; the syllable analysis then gives the stored form.
// A final tsheg is optional. What the code cannot express (a stack the table
// lacks, punctuation, digits, other scripts) is refused with the reason.
#pragma once

#include <string>
#include <string_view>

namespace morv {

struct UnicodeResult {
  bool ok = false;
  std::string text;    // UTF-8 for ToUnicode, romanized code for FromUnicode
  std::string reason;  // why it was refused
};

UnicodeResult ToUnicode(std::string_view word);
UnicodeResult FromUnicode(std::string_view utf8);

}  // namespace morv
