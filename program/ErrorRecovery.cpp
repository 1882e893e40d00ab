// The program's one error recovery, installed as the platform's error handler.
//
// Where the program goes after a failure depends only on the code and on two
// facts about the moment: whether a syllable analysis is running and whether a
// stored word has been shown since the start (after that, going on without the
// database would leave a browser or quiz looking at files that are not open,
// so a disk that stays not ready restarts the program instead). That decision
// is ContinuationFor, a pure table; the handler around it shows the messages
// and turns the decision into a return value (retry, go on) or an Unwind.
//
// The recovery is not re-entrant: a failure while it runs (a screen operation
// of the apology screen, say) cannot be recovered by the same means, so it
// ends the program with a fatal report.
#include <string>

#include "platform/FileErrors.h"
#include "platform/Platform.h"
#include "platform/Recovery.h"
#include "program/Continuation.h"
#include "program/Program.h"
#include "program/RunState.h"
#include "ui/EditField.h"
#include "ui/ProgramState.h"
#include "ui/Widgets.h"

namespace morv {

namespace {

bool& Recovering() { return Program().Part<RunState>().recovering; }

struct RecoveringScope {
  RecoveringScope() { Recovering() = true; }
  ~RecoveringScope() { Recovering() = false; }
  RecoveringScope(const RecoveringScope&) = delete;
  RecoveringScope& operator=(const RecoveringScope&) = delete;
};

[[noreturn]] void ApologyScreen(int code) {
  // A restart runs start-up again; when start-up itself failed (a settings
  // file that is a directory, a damaged font), it would fail the same way
  // after every key, so the program ends instead.
  const bool inStartUp = Program().Part<RunState>().inStartUp;
  ClearScreen();
  Beep();
  SetColour(12);
  MoveCursor(4, 2);
  PrintText("Ooops! An unexpected error has occured.", true);
  SetColour(7);
  MoveCursor(6, 2);
  if (inStartUp) {
    PrintText("Error " + std::to_string(code) + " while starting: the program cannot start.", true);
    MoveCursor(8, 2);
    PrintText("Press any key to end the program...", true);
  } else {
    PrintText("Press any key to restart program...", true);
  }
  while (PollKey().empty()) {
  }
  if (inStartUp) {
    SetFatalReport("error " + std::to_string(code) + " while starting");
    throw Unwind{Unwind::Target::Fatal, code};
  }
  throw Unwind{Unwind::Target::Restart};
}

Recovery Recover(int code) {
  Globals& g = TheGlobals();
  Continuation next = ContinuationFor(code, g.AnalysisContext, g.WordsShown, 0);
  switch (next) {
    case Continuation::AnalysisFailure: throw Unwind{Unwind::Target::AnalysisFailure, code};
    case Continuation::DatabasePrompt:
      Beep();
      MoveCursor(3, 2);
      PrintAlert("ERROR: Bad File Name");
      throw Unwind{Unwind::Target::DatabasePrompt, code};
    case Continuation::GoOn:  // permission denied
      g.LastFileError = kPermission;
      Beep();
      MoveCursor(4, 2);
      PrintAlert("ERROR: Permission Denied (write protect on)");
      return Recovery::GoOn;
    case Continuation::AskRetryOrFail: {
      g.LastFileError = kNotReady;
      Beep();
      MoveCursor(4, 2);
      PrintAlert("ERROR: Disk Not Ready ");
      PrintText("Retry or Fail (r/f)?", false);
      int16_t answer = kModeRetryOrFail;
      std::string text;
      EditField(answer, text, 0);
      next = ContinuationFor(code, g.AnalysisContext, g.WordsShown, answer);
      if (next == Continuation::Retry) return Recovery::Retry;
      if (next == Continuation::GoOn) {
        MoveCursor(5, 2);
        PrintText("Starting program without loading database", true);
        return Recovery::GoOn;
      }
      ApologyScreen(code);
    }
    case Continuation::Retry:
    case Continuation::Apology: break;
  }
  ApologyScreen(code);
}

Recovery HandleError(int code) {
  if (Recovering()) throw Unwind{Unwind::Target::Fatal, code};
  RecoveringScope scope;
  return Recover(code);
}

}  // namespace

Continuation ContinuationFor(int code, int16_t analysisContext, int16_t wordsShown, int16_t answer) {
  switch (code) {
    case kTableExhausted: return analysisContext != 0 ? Continuation::AnalysisFailure : Continuation::Apology;
    case kBadName: return Continuation::DatabasePrompt;
    case kPermission: return Continuation::GoOn;
    case kNotReady:
      if (answer == 'r' || answer == 'R') return Continuation::Retry;
      if (answer == 'f' || answer == 'F') return wordsShown == 0 ? Continuation::GoOn : Continuation::Apology;
      return Continuation::AskRetryOrFail;
    default: return Continuation::Apology;
  }
}

void ArmErrorRecovery() {
  Recovering() = false;
  SetErrorHandler(HandleError);
}

}  // namespace morv
