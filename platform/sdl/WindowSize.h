// The window's size when it opens: the largest whole multiple of 640 x 480
// that fits the display's work area (the screen less its panels), so that
// every pixel of the 4:3 picture is a whole block; or, once the learner has
// given the window another size, that size, kept from one start to the next
// in a file of the user's configuration folder (the settings file DefDatb.tib
// keeps what the program itself saves, and both editions read it).
#pragma once

#include <optional>
#include <string>

namespace morv {

struct WindowSize {
  int width = 0, height = 0;
  bool operator==(const WindowSize&) const = default;
};

// The largest k x (640 x 480) no larger than the room; 640 x 480 when even
// that does not fit.
WindowSize LargestMultipleFitting(WindowSize room);

// The file that keeps the size the learner chose: window-size in the folder
// morvante of $XDG_CONFIG_HOME, else of ~/.config. Empty when neither is
// known.
std::string WindowSizeFile();

// The size kept in `file` ("WIDTHxHEIGHT"), or nothing when there is no file
// or it holds no sensible size.
std::optional<WindowSize> ReadWindowSize(const std::string& file);

// Keeps the size in `file`, making its folder when missing; false when it
// cannot be written.
bool WriteWindowSize(const std::string& file, WindowSize size);

}  // namespace morv
