// The learner's choice between the lines drawn at the window's resolution and
// the exact pixels of the screen, remembered for the next start as the line
// "lines=smooth" or "lines=exact" of the window's settings file
// (WindowConf.h).
#pragma once

#include <string>

#include "platform/sdl/WindowConf.h"

namespace morv {

// The remembered choice among the settings file's settings: smooth unless it
// says "lines=exact".
bool SmoothLinesIn(const WindowSettings& settings);
// Remembers the choice, the file's other settings untouched; false when it
// cannot be written.
bool WriteSmoothLines(const std::string& conf, bool smooth);

}  // namespace morv
