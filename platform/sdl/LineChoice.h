// The learner's choice between the lines drawn at the window's resolution and
// the exact pixels of the screen, remembered for the next start outside the
// program's settings file (whose format is the program's own): the line
// "lines=smooth" or "lines=exact" in $XDG_CONFIG_HOME/morvante/window.conf,
// or ~/.config/morvante/window.conf.
#pragma once

#include <string>

namespace morv {

// The file the choice is kept in; empty when neither variable is set.
std::string LineChoicePath();
// The remembered choice: smooth unless the file says "lines=exact".
bool ReadSmoothLines(const std::string& path);
// Remembers the choice, making the folder; false when it cannot be written.
bool WriteSmoothLines(const std::string& path, bool smooth);

}  // namespace morv
