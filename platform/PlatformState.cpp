#include "platform/PlatformState.h"

#include <unistd.h>

namespace morv {

namespace {
std::unique_ptr<PlatformState>& Holder() {
  static std::unique_ptr<PlatformState> state = std::make_unique<PlatformState>();
  return state;
}
}  // namespace

PlatformState::~PlatformState() {
  for (auto& [number, channel] : channels) ::close(channel.fd);
}

PlatformState& ThePlatform() { return *Holder(); }

void ResetPlatformState() { Holder() = std::make_unique<PlatformState>(); }

std::unique_ptr<PlatformState> SwapPlatformState(std::unique_ptr<PlatformState> next) {
  Holder().swap(next);
  return next;
}

}  // namespace morv
