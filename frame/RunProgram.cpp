// One run of the program (a demonstration screen until start-up exists).
#include "frame/Frame.h"
#include "frame/ProgramState.h"
#include "platform/Platform.h"

namespace morv {

Outcome RunProgram() {
  ResetProgramState();
  SetGraphicsScreen();
  MoveCursor(4, 30);
  PrintText("MORVANTE", false);
  while (PollKey().empty()) {
  }
  return Outcome::Exit;
}

}  // namespace morv
