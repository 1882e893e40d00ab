// Alt+letter becomes the byte 0 and the letter key's PC scan code; keys
// without a character (arrows, function keys) their scan codes; a typed
// character its code page 437 byte, only from the printable range, as the
// window's text input gives it. AltGr types characters and is not Alt.
#include "platform/web/WebKeys.h"

#include <cstdint>

#include "platform/Cp437.h"

namespace morv {

namespace {

constexpr uint8_t kLetterScan[26] = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // a to m
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // n to z
};

std::string Extended(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

// The one code point of `key`, or 0 when it is not a single character.
char32_t SingleCharacter(std::string_view key) {
  if (key.empty()) return 0;
  const auto lead = static_cast<unsigned char>(key[0]);
  const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
  if (length == 0 || key.size() != length) return 0;
  char32_t point = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(key[k]);
    if ((next & 0xC0) != 0x80) return 0;
    point = point << 6 | (next & 0x3F);
  }
  return point;
}

std::string TypedByte(char32_t point) {
  if (point >= 32 && point < 127) return std::string(1, static_cast<char>(point));
  for (int b = 128; b < 256; ++b)
    if (kCp437ToUnicode[b] == point) return std::string(1, static_cast<char>(b));
  return {};
}

}  // namespace

std::string WebKeyCode(std::string_view key, std::string_view code, int modifiers) {
  const bool altGraph = modifiers & kWebAltGraph;
  const bool alt = (modifiers & kWebAlt) && !altGraph;
  const bool command = ((modifiers & kWebCtrl) || (modifiers & kWebMeta)) && !altGraph;
  if (command) return {};
  if (alt) {
    char letter = 0;
    if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') letter = key[0];
    else if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z') letter = static_cast<char>(key[0] - 'A' + 'a');
    else if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
      letter = static_cast<char>(code[3] - 'A' + 'a');
    if (letter) return Extended(kLetterScan[letter - 'a']);
  }
  if (key.size() >= 2 && key[0] == 'F') {
    const std::string_view digits = key.substr(1);
    int n = 0;
    for (char c : digits) n = (c >= '0' && c <= '9' && n < 100) ? n * 10 + (c - '0') : 100;
    if (n >= 1 && n <= 10) return Extended(58 + n);
    if (n <= 24) return {};  // F11, F12 and the rest stay the browser's
  }
  struct Named {
    std::string_view key;
    int scan;  // negative: the character code itself
  };
  static constexpr Named kNamed[] = {
      {"Enter", -'\r'},    {"Escape", -27},     {"Backspace", -'\b'}, {"ArrowUp", 72},  {"ArrowDown", 80},
      {"ArrowLeft", 75},   {"ArrowRight", 77},  {"Home", 71},         {"End", 79},      {"PageUp", 73},
      {"PageDown", 81},    {"Insert", 82},      {"Delete", 83},
  };
  if (key == "Tab") return (modifiers & kWebShift) ? Extended(15) : "\t";
  for (const Named& n : kNamed)
    if (key == n.key) return n.scan < 0 ? std::string(1, static_cast<char>(-n.scan)) : Extended(n.scan);
  // Text typed while Alt is held is dropped, as the window drops it.
  if (alt) return {};
  return TypedByte(SingleCharacter(key));
}

}  // namespace morv
