// The syllable-structure analysis that accepts or refuses a typed Tibetan word
// and yields its Amdo transcription and its normalized code (in Globals).
#pragma once

#include <string>

namespace morv {

// Contexts: 1 word form, 2 drill, 3 composer, 4 written quiz, 9 browser.
// Returns true when the word passed; sets G().analysisFailed, messageShown,
// transcription and normalizedCode.
bool AnalyseWord(const std::string& word, int context);

}  // namespace morv
