// The letter-by-letter composer: a Tibetan word built one letter stack at a
// time, each letter tested as a one-unit syllable and drawn beside the ones
// before it. Its word lives in Globals (composedWord, composedElements,
// composedCount, composerActive).
#pragma once

#include <functional>

#include "input/Analysis.h"

namespace morv {

enum class ComposerEnd {
  Finished,   // Enter: composedWord holds the word, composerActive is off
  Abandoned,  // Esc: composerActive is off and the screen is cleared
};

// The most elements the word can hold; a letter that would not fit is
// refused with a beep and the word stays as it is.
inline constexpr int kComposerElements = 100;

// Runs the composer from the current graphics pen. The caller has emptied the
// word and set composerActive. letterRejected is called with the analysis
// of each letter the syllable check refused (the word as before it); the
// composer then asks for the next letter.
ComposerEnd RunComposer(const std::function<void(const AnalysisResult&)>& letterRejected);

// The EditField mode for the next letter: which band its Delete erases.
int ComposerEditMode();

}  // namespace morv
