#include "editions/Edition.h"

#include "platform/PlatformState.h"

namespace morv {

bool Edition14() {
  if constexpr (kEdition12) return false;
  return ThePlatform().edition14;
}

void SetEdition14(bool on) { ThePlatform().edition14 = on && !kEdition12; }

const char* EditionText() { return Edition14() ? "1.4" : kEditionText; }

}  // namespace morv
