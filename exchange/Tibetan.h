// A Tibetan field of an imported record, in Unicode, in Wylie or in the
// romanized code, taken through the word form's own path: the conversion of
// typed text, the 14-unit limit, the letter-stack table and the syllable
// analysis. What passes is stored exactly as the form would store it.
#pragma once

#include <string>
#include <string_view>

namespace morv::exchange {

// Wylie is strict EWTS; ProgramWylie the Wylie of the program's screens.
enum class TibetanAs { Detect, Unicode, Wylie, ProgramWylie, Code };

struct CheckedWord {
  bool ok = false;
  std::string code;                      // the normalized code, as stored
  std::string transcription;             // its Amdo reading (phonetic code)
  std::string reason;                    // why it was refused
  TibetanAs readAs = TibetanAs::Detect;  // what the field was taken for
};

// Whether `s` is all ASCII: a field that is not can only be Unicode.
inline bool Ascii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// Detect: a field with bytes beyond ASCII is Unicode, any other EWTS; with
// codeFirst (a source of the program's own code) any other is code, and EWTS
// only when the code refuses it. Whether a whole column is code is the
// import's to decide (docs/EXCHANGE.md).
// Needs the glyph file open on channel 7 for the onsets, as the analysis
// does; runs the analysis in the browser's context, so nothing is printed.
CheckedWord CheckTibetan(std::string_view field, TibetanAs as, std::string_view achungMark, bool codeFirst = false);

}  // namespace morv::exchange
