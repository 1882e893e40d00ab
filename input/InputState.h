// State of this subsystem that only its own routines use, kept for one run of
// the program and rebuilt afresh by a restart (ui/ProgramState.h).
#pragma once

namespace morv {

struct InputState {
  // Set by the companion tool, whose screen nobody sees: a structure message
  // counts as shown without being painted there or the bell rung (in a batch
  // of syllables the painting cost more than the analysis).
  bool screenUnseen = false;
};

}  // namespace morv
