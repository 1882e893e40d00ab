// The Extended Wylie Transliteration Scheme (EWTS) both ways.
//
// Reading: each syllable is split into stacks as EWTS splits it (a
// superscript r, l or s over a letter it stands on, the subscripts y, r, l
// and w, "+" joining letters or vowels explicitly, "." ending a stack, a
// vowel ending a stack), and each stack is looked up by its letters exactly
// as the Unicode reader looks up the same letters. So EWTS and the Unicode it
// stands for give the same code, as a learner would type it (no inherent
// vowel written, ":" after a long vowel); the word form's conversion and the
// syllable analysis then turn it into the stored word.
//
// Writing: the stored code as EWTS that reads back to the same letters, the
// a-chen written as a vowel ("a", "i"), long vowels as A, I, U, every
// a-chung as "'", ha over pha as "h+ph", syllables parted by blanks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morv::exchange {

struct EwtsReading {
  bool ok = false;
  std::string code;    // units joined by "+", syllables by "'", ":" after a long vowel
  std::string reason;  // why the text cannot be stored
};

// Syllables are parted by blanks, tshegs, "*", "-" and EWTS punctuation
// (/ | ! ; : _ @ # $ % & and brackets), which stand between words as they do
// in Unicode text and are not stored. The typographic apostrophes are the
// a-chung too, and with achungMark "v" so is "v". Refused with the reason: a
// stack the letter-stack table lacks (named in EWTS), a long vowel on a stack
// without a long form, the signs and vowels the code has no place for,
// digits, and anything that is not EWTS.
EwtsReading ReadEwts(std::string_view text, std::string_view achungMark = "'");

// The code in EWTS, or nullopt for code that is no word of the stack table.
// Each syllable is written and read back on its own (the export keeps each
// syllable's, exchange/Export.cpp).
std::optional<std::string> EwtsText(std::string_view code);

// The Wylie of a vocabulary file: strict EWTS, or the Wylie the program's
// screens show (WylieText: the a-chen in capitals, long vowels doubled, a
// lone vowel unit as the vowel alone, TH and SH, f for ha over pha, the
// learner's a-chung mark, "-" or blanks between syllables).
enum class WylieStyle { Ewts, Program };

// The program's Wylie as a vocabulary file writes it: blanks between
// syllables, where the screens write "-".
std::string ProgramWylieText(std::string_view code, std::string_view achungMark);

// The program's Wylie read back, with the a-chung mark it was written with
// ("'" or "v"; without a mark the a-chung is not written and cannot be
// read back).
EwtsReading ReadProgramWylie(std::string_view text, std::string_view achungMark);

}  // namespace morv::exchange
