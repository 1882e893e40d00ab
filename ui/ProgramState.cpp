#include "ui/ProgramState.h"

#include <memory>

namespace morv {

namespace {
std::unique_ptr<ProgramState> gState = std::make_unique<ProgramState>();
}

ProgramState& Program() { return *gState; }

void ResetProgramState() { gState = std::make_unique<ProgramState>(); }

std::unique_ptr<ProgramState> SwapProgramState(std::unique_ptr<ProgramState> next) {
  gState.swap(next);
  return next;
}

}  // namespace morv
