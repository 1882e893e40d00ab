// One run of the program, from a fresh state to its end or to a restart.
//
// A restart throws the whole program state away and builds it anew (the
// random generator included: seeding from the clock keeps its low byte, so a
// kept state would make a restarted program draw differently from a fresh
// one), closes every channel and runs start-up again; the console is left as it is, so the
// title screen of a restart is drawn over what the apology screen left.
#include "platform/Platform.h"
#include "platform/PlatformState.h"
#include "platform/Recovery.h"
#include "program/Program.h"
#include "program/RunState.h"
#include "ui/ProgramState.h"

namespace morv {

std::string FatalReport() { return ThePlatform().fatalReport; }
void SetFatalReport(std::string report) { ThePlatform().fatalReport = std::move(report); }

Outcome RunProgram() {
  ResetProgramState();
  ThePlatform().fatalReport.clear();
  try {
    SetErrorHandler({});  // a failure while closing is no run's to recover
    CloseAllFiles();
    ArmErrorRecovery();
    Program().Part<RunState>().inStartUp = true;
    StartUp();
    Program().Part<RunState>().inStartUp = false;
    MainLoop();
  } catch (const Unwind& u) {
    switch (u.target) {
      case Unwind::Target::Restart: return Outcome::Restart;
      case Unwind::Target::Exit: return Outcome::Exit;
      case Unwind::Target::Fatal:
        if (ThePlatform().fatalReport.empty())
          SetFatalReport("error " + std::to_string(u.code) + " while the error recovery was running");
        return Outcome::Fatal;
      default:
        SetFatalReport("error " + std::to_string(u.code) + " reached no place to continue at");
        return Outcome::Fatal;
    }
  }
  return Outcome::Exit;
}

Outcome RunToEnd() {
  Outcome outcome;
  while ((outcome = RunProgram()) == Outcome::Restart) {
  }
  return outcome;
}

}  // namespace morv
