// The bell keeps the audio device open only while its tone sounds: an open
// device keeps an audio thread waking about ninety times a second, paused
// or not. Runs on SDL's dummy display and dummy audio.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "platform/Console.h"
#include "platform/sdl/SdlBackend.h"

namespace morv {
namespace {

TEST(WindowBell, TheAudioDeviceIsOpenOnlyWhileTheToneSounds) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlBackend backend("bell");
  const Console console;
  backend.NextKey(console);
  EXPECT_FALSE(backend.AudioDeviceOpen()) << "open before anything sounded";

  for (int bell = 1; bell <= 2; ++bell) {
    backend.RingBell();
    if (!backend.AudioDeviceOpen()) GTEST_SKIP() << "no dummy audio in this SDL";
    const auto start = std::chrono::steady_clock::now();
    while (backend.AudioDeviceOpen() && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
      backend.NextKey(console);
    EXPECT_FALSE(backend.AudioDeviceOpen()) << "still open after bell " << bell << " has sounded";
  }
}

}  // namespace
}  // namespace morv
