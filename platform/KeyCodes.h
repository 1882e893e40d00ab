// The keys as every back-end hands them to the program (PollKey): a key with
// a character is its code page 437 byte; a key without one (an arrow, a
// function key, Alt with a letter) is the byte 0 followed by the key's PC scan
// code. The window, the web page and the headless runner all build their key
// codes here, so a key means the same from each; ui/Keys.h names the same
// keys as the program's KeyResults.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace morv {

// PC scan codes of the keys without a character. The function keys F1 to F10
// are kF1 to kF1 + 9.
namespace scan {
inline constexpr uint8_t kBackTab = 15, kF1 = 59, kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79,
                         kDown = 80, kPgDn = 81, kInsert = 82, kDelete = 83;
}  // namespace scan

// The key code of a key without a character.
std::string ExtendedKey(uint8_t scanCode);

// The scan code of a letter key (a to z, either case), 0 for any other.
constexpr uint8_t LetterScan(char letter) {
  constexpr uint8_t kLetterScan[26] = {
      30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // a to m
      49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // n to z
  };
  if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
  return letter >= 'a' && letter <= 'z' ? kLetterScan[letter - 'a'] : 0;
}

// Alt with a letter key; empty for a character that is no letter.
std::string AltLetterKey(char letter);

// F1 to F10; empty for any other number.
std::string FunctionKey(int n);

// The keys that typed text gives, a character each: its code page 437 byte
// when the code page has it in its printable part (32 to 126, 128 to 255).
// A character it lacks, a control character, the pictures the code page
// shows for the control bytes (a heart is byte 3) and broken UTF-8 type
// nothing, as no key of the keyboard gives them.
std::string TypedKeys(std::string_view utf8);

}  // namespace morv
