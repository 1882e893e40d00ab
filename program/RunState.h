// State of this subsystem that only its own routines use, kept for one run of
// the program and rebuilt afresh by a restart (ui/ProgramState.h).
#pragma once

#include <string>
#include <vector>

namespace morv {

struct RunState {
  // Start-up is running: an unexpected error now would fail again after a
  // restart, so the recovery ends the program instead of restarting it.
  bool inStartUp = false;
  // The error recovery is running: a failure now is fatal, not recovered.
  bool recovering = false;
  // What start-up could not use and went on without (a remembered database
  // that cannot be opened, a settings file set aside), said on the title screen.
  std::vector<std::string> startUpNotes;
};

}  // namespace morv
