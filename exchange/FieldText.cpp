#include "exchange/FieldText.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <map>

#include "platform/Cp437.h"
#include "platform/Strings.h"

namespace morv::exchange {

namespace {

// The byte of each character the code page shows, control glyphs included:
// every byte a learner's text can hold comes back as itself. Byte 0 shows as
// a blank and is left out, so the blank stays byte 32.
const std::map<char32_t, char>& BytesOfCharacters() {
  static const std::map<char32_t, char> map = [] {
    std::map<char32_t, char> m;
    for (int b = 255; b >= 1; --b) m[kCp437ToUnicode[b]] = static_cast<char>(b);
    return m;
  }();
  return map;
}

std::string CodePointText(char32_t c) {
  static const char* hex = "0123456789ABCDEF";
  std::string s = "U+";
  for (int shift = c > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4) s += hex[(c >> shift) & 0xF];
  return s;
}

}  // namespace

std::string Utf8Problem(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  for (size_t i = 0; i < text.size();) {
    const unsigned char lead = bytes[i];
    if (lead < 0x80) {
      // Plain ASCII, then eight bytes a step while it lasts.
      ++i;
      for (uint64_t w = 0; i + 8 <= text.size() && (std::memcpy(&w, bytes + i, 8), (w & 0x8080808080808080ull) == 0);)
        i += 8;
      continue;
    }
    if constexpr (std::endian::native == std::endian::little) {
      // A run of the Tibetan block (E0, then BC to BF, then a continuation),
      // a character a step.
      const size_t start = i;
      for (uint32_t w = 0; i + 4 <= text.size() && (std::memcpy(&w, bytes + i, 4), (w & 0x00C0FCFFu) == 0x0080BCE0u);)
        i += 3;
      if (i > start) continue;
    }
    // A character of three bytes (all of Tibetan) checked in place: a lead
    // of E1 to EF but ED, or E0 with a second byte from A0 (the shortest
    // form), or ED with one below A0 (no surrogate), and two continuations.
    if ((lead & 0xF0) == 0xE0 && i + 3 <= text.size()) {
      const unsigned char b1 = bytes[i + 1], b2 = bytes[i + 2];
      if ((b1 & 0xC0) == 0x80 && (b2 & 0xC0) == 0x80 && (lead != 0xE0 || b1 >= 0xA0) && (lead != 0xED || b1 < 0xA0)) {
        i += 3;
        continue;
      }
    }
    const size_t at = i;
    if (NextUtf8(text, i) == kNotUtf8) {
      static const char* hex = "0123456789ABCDEF";
      const auto b = static_cast<unsigned char>(text[at]);
      const auto line = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1;
      return "line " + std::to_string(line) + ": the byte " + hex[b >> 4] + hex[b & 15] +
             " begins no character of UTF-8 (a file in another encoding, or damaged)";
    }
  }
  return "";
}

bool ToCodePage(std::string_view utf8, std::string& out, std::string& reason) {
  out.clear();
  for (size_t i = 0; i < utf8.size();) {
    // A run of printable ASCII, the same bytes in both, at once.
    size_t end = i;
    while (end < utf8.size() && utf8[end] >= 0x20 && utf8[end] < 0x7F) ++end;
    if (end > i) {
      out.append(utf8.substr(i, end - i));
      i = end;
      continue;
    }
    const char32_t c = NextUtf8(utf8, i);
    if (c == kNotUtf8) {
      reason = "the text is not UTF-8";
      return false;
    }
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
      continue;
    }
    const auto found = BytesOfCharacters().find(c);
    if (c < 0x20 || found == BytesOfCharacters().end()) {
      reason = "the character " + CodePointText(c) + " is not one the program can store (code page 437)";
      return false;
    }
    out += found->second;
  }
  return true;
}

std::string AmdoInPlainLetters(std::string_view transcription) {
  std::string out;
  for (char c : transcription) {
    const char* raised = nullptr;
    switch (static_cast<unsigned char>(c)) {
      case 171: raised = "m"; break;
      case '?': raised = "ng"; break;
      case '@': raised = "r"; break;
      case 156: raised = "v"; break;
      case '$': raised = "w"; break;
      case '#': raised = "h"; break;
      case '!': raised = "hg"; break;
      case '/': raised = "hl"; break;
      case '&': raised = "hng"; break;
      case '=': raised = "sh"; break;
      default: break;
    }
    if (raised) {
      out += '[';
      out += raised;
      out += ']';
    } else if (static_cast<unsigned char>(c) >= 0x80) {
      AppendUtf8(out, kCp437ToUnicode[static_cast<unsigned char>(c)]);
    } else {
      out += c;
    }
  }
  return out;
}

std::string HtmlToText(std::string_view html) {
  std::string out;
  for (size_t i = 0; i < html.size(); ++i) {
    const char c = html[i];
    if (c == '<') {
      const size_t close = html.find('>', i);
      if (close == std::string_view::npos) {
        out += c;
        continue;
      }
      std::string tag(html.substr(i + 1, close - i - 1));
      for (char& t : tag) t = Lower(t);
      if (tag.rfind("br", 0) == 0) out += ' ';
      i = close;
      continue;
    }
    if (c == '&') {
      const size_t semi = html.find(';', i);
      if (semi != std::string_view::npos && semi - i <= 10) {
        const std::string_view name = html.substr(i + 1, semi - i - 1);
        char32_t decoded = 0;
        if (name == "amp")
          decoded = '&';
        else if (name == "lt")
          decoded = '<';
        else if (name == "gt")
          decoded = '>';
        else if (name == "quot")
          decoded = '"';
        else if (name == "apos" || name == "#39")
          decoded = '\'';
        else if (name == "nbsp")
          decoded = ' ';
        else if (name.size() > 1 && name[0] == '#') {
          const bool hex = name[1] == 'x' || name[1] == 'X';
          char32_t v = 0;
          bool ok = name.size() > (hex ? 2u : 1u);
          for (char d : name.substr(hex ? 2 : 1)) {
            const int digit = (d >= '0' && d <= '9')          ? d - '0'
                              : (hex && d >= 'a' && d <= 'f') ? d - 'a' + 10
                              : (hex && d >= 'A' && d <= 'F') ? d - 'A' + 10
                                                              : -1;
            if (digit < 0 || v > 0x10FFFF)
              ok = false;
            else
              v = v * (hex ? 16 : 10) + static_cast<char32_t>(digit);
          }
          if (ok && v > 0 && v <= 0x10FFFF) decoded = v;
        }
        if (decoded) {
          AppendUtf8(out, decoded);
          i = semi;
          continue;
        }
      }
    }
    out += c;
  }
  return out;
}

}  // namespace morv::exchange
