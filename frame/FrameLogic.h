// The two decision tables of the frame, kept as pure functions so that every
// cell can be checked on its own: what a key does in a menu, and where the
// error recovery continues after a failure.
#pragma once

#include <cstdint>

namespace morv {

struct MenuAction {
  enum class Kind { Beep, Move, Return } kind;
  int value = 0;  // the new item for Move, the result for Return
  bool operator==(const MenuAction&) const = default;
};

// k is the highlighted item of n; barForm tells the bar from a pull-down.
MenuAction MenuKeyAction(int16_t key, bool barForm, int k, int n);

enum class Continuation {
  Retry,            // run the failed operation again
  GoOn,             // return from it as not done
  DatabasePrompt,   // ask for the database name again
  AnalysisFailure,  // the running syllable analysis reports a failure
  Apology,          // the unexpected-error screen, then a restart
  AskRetryOrFail,   // disk not ready: the learner has not answered yet
};

// answer: the key that answered "Retry or Fail (r/f)?", 0 before it is asked.
Continuation ContinuationFor(int code, int16_t analysisContext, int16_t wordsShown,
                             int16_t answer);

}  // namespace morv
