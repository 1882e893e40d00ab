// The keys the program tells apart, as KeyResults (KeyResultOf in
// ui/EditField.h): a character key's code, or minus the scan code of an
// extended key. The values are the keyboard's own and bind every dialogue.
#pragma once

#include <cstdint>

namespace morv {

inline constexpr int16_t kBackspace = 8, kEnter = 13, kEsc = 27, kSpace = 32, kApostrophe = 39;

inline constexpr int16_t kF1 = -59, kF2 = -60, kF3 = -61, kF4 = -62, kF5 = -63, kF6 = -64, kF7 = -65,
                         kF8 = -66, kF9 = -67, kF10 = -68;

inline constexpr int16_t kHome = -71, kUp = -72, kPgUp = -73, kLeft = -75, kRight = -77, kEnd = -79,
                         kDown = -80, kPgDn = -81, kInsert = -82, kDelete = -83;

inline constexpr int16_t kAltW = -17, kAltE = -18, kAltS = -31, kAltK = -37, kAltX = -45;

}  // namespace morv
