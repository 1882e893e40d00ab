// Screen dumps as PNG files (libpng).
#pragma once

#include <string>

#include "platform/Console.h"

namespace morv {

// Writes what the console shows, at 640 x 350; returns false when the file
// cannot be written.
bool WritePng(const Console& console, const std::string& path);

}  // namespace morv
