// All program state of one run: the shared globals and each subsystem's own
// state. A restart throws the whole object away and constructs a new one, so
// every value is back at its starting value without a list of resets.
#pragma once

#include "database/DatabaseState.h"
#include "frame/FrameState.h"
#include "frame/Globals.h"
#include "input/InputState.h"
#include "quiz/QuizState.h"
#include "script/ScriptState.h"

namespace morv {

struct ProgramState {
  Globals globals;
  FrameState frame;
  ScriptState script;
  InputState input;
  DatabaseState database;
  QuizState quiz;
};

ProgramState& Program();
void ResetProgramState();

inline Globals& G() { return Program().globals; }

}  // namespace morv
