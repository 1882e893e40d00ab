// Screen dumps and other pictures as PNG files (libpng).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Console.h"

namespace morv {

// Writes what the console shows, at 640 x 350; returns false when the file
// cannot be written.
bool WritePng(const Console& console, const std::string& path);

// Writes a picture of 8-bit RGBA pixels, rows from the top (the icons);
// returns false when the file cannot be written.
bool WriteRgbaPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

// Reads a picture of at most 1024 x 1024 pixels as 8-bit RGBA, rows from the
// top (the window's icon); false when the file cannot be read as one.
bool ReadRgbaPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba);

}  // namespace morv
