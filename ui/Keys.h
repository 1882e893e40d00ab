// The keys the program tells apart, as KeyResults (KeyResultOf in
// ui/EditField.h): a character key's code, or minus the scan code of an
// extended key. The values are the keyboard's own and bind every dialogue;
// the scan codes are platform/KeyCodes.h's, the back-ends' vocabulary.
#pragma once

#include <cstdint>

#include "platform/KeyCodes.h"

namespace morv {

inline constexpr int16_t kBackspace = 8, kEnter = 13, kEsc = 27, kSpace = 32, kApostrophe = 39;

inline constexpr int16_t kF1 = -scan::kF1, kF2 = kF1 - 1, kF3 = kF1 - 2, kF4 = kF1 - 3, kF5 = kF1 - 4, kF6 = kF1 - 5,
                         kF7 = kF1 - 6, kF8 = kF1 - 7, kF9 = kF1 - 8, kF10 = kF1 - 9;

inline constexpr int16_t kHome = -scan::kHome, kUp = -scan::kUp, kPgUp = -scan::kPgUp, kLeft = -scan::kLeft,
                         kRight = -scan::kRight, kEnd = -scan::kEnd, kDown = -scan::kDown, kPgDn = -scan::kPgDn,
                         kInsert = -scan::kInsert, kDelete = -scan::kDelete;

inline constexpr int16_t kAltW = -LetterScan('w'), kAltE = -LetterScan('e'), kAltS = -LetterScan('s'),
                         kAltK = -LetterScan('k'), kAltX = -LetterScan('x');

}  // namespace morv
