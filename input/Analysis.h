// The syllable-structure analysis that accepts or refuses a typed Tibetan word
// and yields its Amdo transcription and its normalized code.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace morv {

// Where the analysis runs. The word form and the letter composer, where the
// learner typed the word, print a structure message on row 3; the others
// read a stored word out and print nothing. While any runs, a lookup past the
// end of a table continues at its failure (the error recovery reads the
// context from Globals::AnalysisContext, 0 when none runs).
enum class AnalysisContext : int16_t {
  WordForm = 1,
  QuizQuestion = 2,  // the word of a quiz question
  QuizChoice = 3,    // a choice of a multiple-choice question
  Composer = 4,      // a letter of the letter composer
  Browser = 9,       // the browser's readings, and every other read-out
};

struct AnalysisResult {
  bool passed = false;
  std::string normalizedCode;  // the word as it is stored and drawn; empty unless passed
  // The Amdo reading; of a refused word, of the syllables before the failure.
  std::string transcription;
  // The structure message of a refusal, empty when the refusal had none (a
  // failed lookup); set in every context, for the tool's reports.
  std::string message;
  // The message stands on row 3 (word form and composer), or counts as
  // shown where the tool runs with no screen to see.
  bool messageShown = false;
};

AnalysisResult AnalyseWord(std::string_view word, AnalysisContext context);

}  // namespace morv
