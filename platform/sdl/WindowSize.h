// The window's size when it opens: the largest whole multiple of 640 x 480
// that fits the display's work area (the screen less its panels), so that
// every pixel of the 4:3 picture is a whole block; or, once the learner has
// given the window another size, that size, kept from one start to the next
// as "size=WIDTHxHEIGHT" in the window's settings file (WindowConf.h).
#pragma once

#include <optional>
#include <string>

#include "platform/sdl/WindowConf.h"

namespace morv {

struct WindowSize {
  int width = 0, height = 0;
  bool operator==(const WindowSize&) const = default;
};

// The largest k x (640 x 480) no larger than the room; 640 x 480 when even
// that does not fit.
WindowSize LargestMultipleFitting(WindowSize room);

// The size kept among `settings`, read from the window's settings file
// `conf`, or nothing when they keep none or no sensible one. When they have
// no size, the file window-size that earlier builds kept beside `conf`
// ("WIDTHxHEIGHT") is read instead and its size copied into `conf`, so that
// it is read this once; that file is left where it is.
std::optional<WindowSize> KeptWindowSize(const std::string& conf, const WindowSettings& settings);

// Keeps the size in `conf`, its other settings untouched; false when it
// cannot be written.
bool WriteWindowSize(const std::string& conf, WindowSize size);

}  // namespace morv
