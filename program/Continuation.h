// The error recovery's decision table, kept as a pure function so that every
// cell can be checked on its own: where the recovery continues after a
// failure. (What a key does in a menu is MenuKeyAction, ui/Menu.h.)
#pragma once

#include <cstdint>

namespace morv {

enum class Continuation {
  Retry,            // run the failed operation again
  GoOn,             // return from it as not done
  DatabasePrompt,   // ask for the database name again
  AnalysisFailure,  // the running syllable analysis reports a failure
  Apology,          // the unexpected-error screen, then a restart
  AskRetryOrFail,   // disk not ready: the learner has not answered yet
};

// answer: the key that answered "Retry or Fail (r/f)?", 0 before it is asked.
Continuation ContinuationFor(int code, int16_t analysisContext, int16_t wordsShown, int16_t answer);

}  // namespace morv
