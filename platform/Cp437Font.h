// The 8 x 14 character font of code page 437: 14 rows of 8 pixels a
// character, the top row first, the leftmost pixel in the highest bit.
#pragma once

#include <cstdint>

namespace morv {

extern const uint8_t kCp437Font[256][14];

}  // namespace morv
