// State of this subsystem that only its own routines use, kept for one run of
// the program and rebuilt afresh by a restart (ui/ProgramState.h).
#pragma once

namespace morv {

struct ScriptState {
  // Rows the last table lookup read (the analysis never needs it; it shows
  // where a scan started and stopped).
  int lastRowsRead = 0;
};

}  // namespace morv
