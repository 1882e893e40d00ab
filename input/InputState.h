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
  // Set by the companion tool, whose screen nobody sees: a structure message
  // counts as shown without being painted there or the bell rung (in a batch
  // of syllables the painting cost more than the analysis).
  bool screenUnseen = false;
};

}  // namespace morv
