#include "platform/Backend.h"

#include "platform/PlatformState.h"

namespace morv {

void SetBackend(Backend* backend) { ThePlatform().backend = backend; }

Backend& TheBackend() {
  PlatformState& platform = ThePlatform();
  return platform.backend ? *platform.backend : platform.fallback;
}

}  // namespace morv
