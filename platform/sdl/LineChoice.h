// The learner's choice between the lines drawn at the window's resolution and
// the exact pixels of the screen, remembered for the next start as the line
// "lines=smooth" or "lines=exact" of the window's settings file
// (WindowConf.h).
#pragma once

#include <string>

namespace morv {

// The remembered choice in the settings file `conf`: smooth unless it says
// "lines=exact".
bool ReadSmoothLines(const std::string& conf);
// Remembers the choice, the file's other settings untouched; false when it
// cannot be written.
bool WriteSmoothLines(const std::string& conf, bool smooth);

}  // namespace morv
