// Alt+letter becomes the byte 0 and the letter key's PC scan code; keys
// without a character (arrows, function keys) their scan codes; a typed
// character its code page 437 byte, only from the printable range, as the
// window's text input gives it. AltGr types characters and is not Alt.
#include "platform/web/WebKeys.h"

#include <cstdint>

#include "platform/KeyCodes.h"
#include "platform/Strings.h"

namespace morv {

namespace {

// The key text of a single character: its code page 437 byte as the window
// types it (TypedKeys); nothing for a key name such as "Shift".
std::string TypedKey(std::string_view key) {
  size_t at = 0;
  if (key.empty() || NextUtf8(key, at) == kNotUtf8 || at != key.size()) return {};
  return TypedKeys(key);
}

}  // namespace

std::string WebKeyCode(std::string_view key, std::string_view code, int modifiers) {
  const bool altGraph = modifiers & kWebAltGraph;
  const bool alt = (modifiers & kWebAlt) && !altGraph;
  const bool command = ((modifiers & kWebCtrl) || (modifiers & kWebMeta)) && !altGraph;
  if (command) return {};
  if (alt) {
    char letter = 0;
    if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z')
      letter = key[0];
    else if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z')
      letter = static_cast<char>(key[0] - 'A' + 'a');
    else if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
      letter = static_cast<char>(code[3] - 'A' + 'a');
    if (letter) return AltLetterKey(letter);
  }
  if (key.size() >= 2 && key[0] == 'F') {
    const std::string_view digits = key.substr(1);
    int n = 0;
    for (char c : digits) n = (c >= '0' && c <= '9' && n < 100) ? n * 10 + (c - '0') : 100;
    if (n >= 1 && n <= 10) return FunctionKey(n);
    if (n <= 24) return {};  // F11, F12 and the rest stay the browser's
  }
  struct Named {
    std::string_view key;
    char character;    // the key's character, or 0 for a key without one
    uint8_t scanCode;  // ... and then its scan code
  };
  static constexpr Named kNamed[] = {
      {"Enter", '\r', 0},
      {"Escape", 27, 0},
      {"Backspace", '\b', 0},
      {"ArrowUp", 0, scan::kUp},
      {"ArrowDown", 0, scan::kDown},
      {"ArrowLeft", 0, scan::kLeft},
      {"ArrowRight", 0, scan::kRight},
      {"Home", 0, scan::kHome},
      {"End", 0, scan::kEnd},
      {"PageUp", 0, scan::kPgUp},
      {"PageDown", 0, scan::kPgDn},
      {"Insert", 0, scan::kInsert},
      {"Delete", 0, scan::kDelete},
  };
  if (key == "Tab") return (modifiers & kWebShift) ? ExtendedKey(scan::kBackTab) : "\t";
  for (const Named& n : kNamed)
    if (key == n.key) return n.character ? std::string(1, n.character) : ExtendedKey(n.scanCode);
  // Text typed while Alt is held is dropped, as the window drops it.
  if (alt) return {};
  return TypedKey(key);
}

}  // namespace morv
