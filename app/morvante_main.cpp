// The learner's program: opens the window and runs the program until it ends.
//
// Both editions share this file; the edition comes from the core library the
// executable links (morvante: 1.3, morvante12: 1.2). A restart of the program
// runs start-up again with all program state rebuilt. The program ends when
// the learner leaves it, when the window is closed (the window back-end throws
// Unwind{Exit} from its key poll), or on a fatal error, reported on standard
// error with exit status 3.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "editions/Edition.h"
#include "program/Frame.h"
#include "platform/Recovery.h"
#include "platform/sdl/SdlBackend.h"

namespace {

int Fatal(int code) {
  std::fprintf(stderr, "morvante: fatal error %d: the program cannot go on\n", code);
  return 3;
}

}  // namespace

int main() {
  using namespace morv;
  const std::string title = kEdition12 ? std::string("Morvante ") + kEditionText : "Morvante";
  std::unique_ptr<SdlBackend> backend;
  try {
    backend = std::make_unique<SdlBackend>(title);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "morvante: %s\n", e.what());
    return 2;
  }
  SetBackend(backend.get());

  int status = 0;
  for (bool running = true; running;) {
    try {
      switch (RunProgram()) {
        case Outcome::Restart: break;
        case Outcome::Exit: running = false; break;
        case Outcome::Fatal:
          std::fprintf(stderr, "morvante: fatal error: %s\n", FatalReport().c_str());
          status = 3;
          running = false;
          break;
      }
    } catch (const Unwind& jump) {
      if (jump.target == Unwind::Target::Restart) continue;
      if (jump.target != Unwind::Target::Exit) status = Fatal(jump.code);
      running = false;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "morvante: fatal error: %s\n", e.what());
      status = 3;
      running = false;
    }
  }
  SetBackend(nullptr);
  return status;
}
