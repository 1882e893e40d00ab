// All program state of one run: the shared globals and each floor's own
// state. A restart throws the whole object away and constructs a new one, so
// every value is back at its starting value without a list of resets.
//
// This floor cannot name the state structs of the floors above it (the
// database's, the quiz's, ...), so the object holds them as parts: each floor
// asks for its own struct by type, the first ask of a run builds it, and the
// object's end destroys it. A type is known by the address of a variable of
// its own (PartKey), and the few parts of a run are found by a scan of those
// addresses: the analysis asks for its parts many times a syllable.
#pragma once

#include <memory>
#include <vector>

#include "platform/Random.h"
#include "ui/Globals.h"

namespace morv {

// One variable per part type; its address names the type.
template <class State>
inline constexpr char PartKey = 0;

class ProgramState {
 public:
  Globals globals;
  RandomGenerator random;  // the drill's and the quiz's picks

  template <class State>
  State& Part() {
    const void* key = &PartKey<State>;
    for (const Slot& slot : parts_)
      if (slot.key == key) return *static_cast<State*>(slot.part.get());
    parts_.push_back({key, std::make_shared<State>()});
    return *static_cast<State*>(parts_.back().part.get());
  }

 private:
  struct Slot {
    const void* key;
    std::shared_ptr<void> part;
  };
  std::vector<Slot> parts_;
};

ProgramState& Program();
void ResetProgramState();
// Puts `next` in place of the program state and returns the one it replaces
// (the web page runs a tool's work in a state of its own while the program
// waits for a key, then puts the program's back).
std::unique_ptr<ProgramState> SwapProgramState(std::unique_ptr<ProgramState> next);

inline Globals& TheGlobals() { return Program().globals; }

}  // namespace morv
