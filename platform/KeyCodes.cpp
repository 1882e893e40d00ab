// The key vocabulary shared by the back-ends (KeyCodes.h).
#include "platform/KeyCodes.h"

#include "platform/Cp437.h"
#include "platform/Strings.h"

namespace morv {

std::string ExtendedKey(uint8_t scanCode) { return std::string(1, '\0') + static_cast<char>(scanCode); }

std::string AltLetterKey(char letter) {
  const uint8_t code = LetterScan(letter);
  return code ? ExtendedKey(code) : std::string();
}

std::string FunctionKey(int n) {
  return n >= 1 && n <= 10 ? ExtendedKey(static_cast<uint8_t>(scan::kF1 + n - 1)) : std::string();
}

std::string TypedKeys(std::string_view utf8) {
  std::string keys;
  for (size_t at = 0; at < utf8.size();) {
    const char32_t c = NextUtf8(utf8, at);
    if (c == kNotUtf8 || c < 0x20 || c == 0x7F) continue;
    const int byte = Cp437ByteOf(c);
    if (byte >= 0x20 && byte != 0x7F) keys += static_cast<char>(byte);
  }
  return keys;
}

}  // namespace morv
