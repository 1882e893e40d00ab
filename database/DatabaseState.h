// State of this subsystem that only its own routines use, kept for one run of
// the program and rebuilt afresh by a restart (frame/ProgramState.h).
#pragma once

namespace morv {

struct DatabaseState {};

}  // namespace morv
