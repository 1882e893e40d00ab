#include "platform/PlatformState.h"

#include <unistd.h>

namespace morv {

namespace {
// The state itself; ThePlatform reads it through detail::thePlatform, which
// follows every reset and swap, so that the many calls of a redraw cost a load.
std::unique_ptr<PlatformState>& Holder() {
  static std::unique_ptr<PlatformState> state;
  return state;
}
}  // namespace

PlatformState* detail::thePlatform = nullptr;

PlatformState& detail::FirstPlatform() {
  ResetPlatformState();
  return *thePlatform;
}

PlatformState::~PlatformState() {
  for (auto& [number, channel] : channels) ::close(channel.fd);
}

void ResetPlatformState() {
  Holder() = std::make_unique<PlatformState>();
  detail::thePlatform = Holder().get();
}

std::unique_ptr<PlatformState> SwapPlatformState(std::unique_ptr<PlatformState> next) {
  if (!Holder()) ResetPlatformState();
  Holder().swap(next);
  detail::thePlatform = Holder().get();
  return next;
}

}  // namespace morv
