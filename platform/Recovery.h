// The one entry every failing service goes through, and the jumps it can make.
//
// The platform layer knows nothing about what the program does at a moment of
// failure; the program installs a handler (its error recovery) at start-up.
// The handler answers Retry (the failed operation runs again) or GoOn (the
// operation returns as not done; callers test LastFileError), or throws an
// Unwind naming the place the program continues at. Unwind is used for these
// jumps only, never for ordinary results.
#pragma once

#include <functional>

namespace morv {

enum class Recovery { Retry, GoOn };

struct Unwind {
  enum class Target {
    DatabasePrompt,   // the start of the database prompt asks for a name again
    AnalysisFailure,  // the failure step of the running syllable analysis
    Restart,          // close everything and run start-up again
    Exit,             // the program ends normally
    Fatal,            // a failure during recovery: the program ends
  };
  Target target;
  int code = 0;
};

using ErrorHandler = std::function<Recovery(int code)>;

// Installs the handler; an empty handler restores the default, which throws
// Unwind{Fatal, code}.
void SetErrorHandler(ErrorHandler handler);

// Entered by the failing operation with its code.
Recovery RecoverFromError(int code);

// Whether an operation has returned as not done (the handler answered GoOn)
// since the last ClearOperationNotDone. LastFileError cannot tell: it stays 71
// when a disk that was not ready came back on Retry and the operation was
// done after all. A caller that must know whether a run of operations was
// done clears this first.
void ClearOperationNotDone();
bool OperationNotDone();

// While it lives, a failure with a code that `passes` returns as not done
// (GoOn) without reaching the installed handler; every other code reaches
// that handler as before, which is put back when this ends. For a write
// whose loss its caller reports in words of its own, so that a full disk
// under edition 1.4's review log is a message, not the apology screen.
class FailuresAsNotDone {
 public:
  explicit FailuresAsNotDone(std::function<bool(int code)> passes);
  ~FailuresAsNotDone();
  FailuresAsNotDone(const FailuresAsNotDone&) = delete;
  FailuresAsNotDone& operator=(const FailuresAsNotDone&) = delete;

 private:
  ErrorHandler saved_;
};

}  // namespace morv
