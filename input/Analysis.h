// The syllable-structure analysis that accepts or refuses a typed Tibetan word
// and yields its Amdo transcription and its normalized code (in Globals).
#pragma once

#include <string>

namespace morv {

// Contexts: 1 word form, 2 quiz question word, 3 quiz choice, 4 letter
// composer, 9 browser.
// Returns true when the word passed; sets TheGlobals().analysisFailed, messageShown,
// transcription and normalizedCode.
bool AnalyseWord(const std::string& word, int context);

}  // namespace morv
