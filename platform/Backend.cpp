#include "platform/Backend.h"

#include <ctime>

#include "platform/PlatformState.h"

namespace morv {

CivilDate Backend::Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void SetBackend(Backend* backend) { ThePlatform().backend = backend; }

Backend& TheBackend() {
  PlatformState& platform = ThePlatform();
  return platform.backend ? *platform.backend : platform.fallback;
}

}  // namespace morv
