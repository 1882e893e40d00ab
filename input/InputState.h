// State of this subsystem that only its own routines use, kept for one run of
// the program and rebuilt afresh by a restart (ui/ProgramState.h).
#pragma once

#include <string>

namespace morv {

struct InputState {
  // The structure message of the last analysis run, empty when it printed
  // none (the companion tool reports it).
  std::string analysisMessage;
  // The normalized code being built by the running analysis; its storage is
  // reused from word to word.
  std::string normalizedScratch;
};

}  // namespace morv
