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

#include <array>
#include <cstdint>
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

// One stack as a reader of Unicode or of EWTS finds it: its letters (the
// first letter, the subjoined forms of the others, the tsa-phru after them),
// the long-vowel sign and the vowel.
struct TibetanStack {
  std::array<char32_t, 6> letters{};
  uint8_t count = 0;  // more letters than fit make no stack of the table
  bool isLong = false;
  char vowel = 'a';  // a, i, u, e or o
  void Add(char32_t letter) {
    if (count < letters.size()) letters[count] = letter;
    if (count <= letters.size()) ++count;
  }
};

enum class StackFault { None, NotInTable, LongAchung, NoLongForm };

// The romanized code of the stacks a reader finds, one after the other and
// syllable by syllable, as a learner types it (units joined by "+",
// syllables by "'", no inherent vowel written, ":" after a long vowel). Both
// readers build the code here, so that Unicode and EWTS that spell the same
// letters give the same code.
class CodeFromStacks {
 public:
  StackFault Add(const TibetanStack& stack);
  void EndSyllable();
  bool SyllableOpen() const { return open_; }
  bool Empty() const { return code_.empty(); }
  // The code; false when it would convert back to other letters than those
  // read.
  bool Finish(std::string& code);

 private:
  std::string code_;
  std::string expected_;  // the letters read, as ToUnicode writes them
  bool open_ = false;
};

// The length of the letter a stack name of the code begins with: 3 or 2 for
// tsh, kh, ng, ch, ny, th, ph, ts, dz, zh, sh, TH and SH, otherwise 1 (0 for
// the empty name).
size_t FirstLetterLength(std::string_view name);

// The stack's letters in UTF-8, for messages.
std::string LettersText(const TibetanStack& stack);

}  // namespace morv
