// All program state of one run: the shared globals and each floor's own
// state. A restart throws the whole object away and constructs a new one, so
// every value is back at its starting value without a list of resets.
//
// This floor cannot name the state structs of the floors above it (the
// database's, the quiz's, ...), so the object holds them as parts: each floor
// asks for its own struct by type, the first ask of a run builds it, and the
// object's end destroys it.
#pragma once

#include <map>
#include <memory>
#include <typeindex>

#include "platform/Random.h"
#include "ui/Globals.h"

namespace morv {

class ProgramState {
 public:
  Globals globals;
  RandomGenerator random;  // the drill's and the quiz's picks

  template <class State>
  State& Part() {
    std::shared_ptr<void>& part = parts_[std::type_index(typeid(State))];
    if (!part) part = std::make_shared<State>();
    return *static_cast<State*>(part.get());
  }

 private:
  std::map<std::type_index, std::shared_ptr<void>> parts_;
};

ProgramState& Program();
void ResetProgramState();
// Puts `next` in place of the program state and returns the one it replaces
// (the web page runs a tool's work in a state of its own while the program
// waits for a key, then puts the program's back).
std::unique_ptr<ProgramState> SwapProgramState(std::unique_ptr<ProgramState> next);

inline Globals& TheGlobals() { return Program().globals; }

}  // namespace morv
