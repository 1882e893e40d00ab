// The small text routines every floor shares. Case is ASCII only: the
// program's texts are code page 437 bytes, where a locale's idea of case
// would touch the box and symbol characters.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace morv {

constexpr char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

constexpr bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// A vowel letter of romanized Tibetan, in either case (upper case marks a
// long vowel).
constexpr bool IsVowelLetter(char c) {
  c = Lower(c);
  return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

constexpr std::string_view WithoutTrailingBlanks(std::string_view s) {
  // A record's field is mostly blanks (a word's English takes 100 bytes):
  // outside constant evaluation they go eight at a time.
  if (!std::is_constant_evaluated()) {
    constexpr uint64_t kEightBlanks = 0x2020202020202020ULL;
    for (uint64_t w; s.size() >= 8; s.remove_suffix(8)) {
      std::memcpy(&w, s.data() + s.size() - 8, 8);
      if (w != kEightBlanks) break;
    }
  }
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// A fixed-length field as the files store it: blank-padded, or zero-filled
// where the record was never written that far.
constexpr std::string_view WithoutTrailingPadding(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
  return s;
}

constexpr std::string_view WithoutOuterBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return WithoutTrailingBlanks(s);
}

// What NextUtf8 gives for a byte that starts no well-formed sequence.
inline constexpr char32_t kNotUtf8 = 0xFFFFFFFF;

// The one UTF-8 decoder of the program: the character that starts at
// text[at], with `at` moved past it; kNotUtf8, with `at` moved one byte on,
// where no whole sequence starts (a stray continuation byte, a cut-off
// sequence, a lead byte of no sequence) and where a sequence is no
// character's shortest form (an overlong C1 81 is no "A"), a surrogate, or
// past U+10FFFF.
constexpr char32_t NextUtf8(std::string_view text, size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
  if (length == 0 || at + length > text.size()) {
    ++at;
    return kNotUtf8;
  }
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80) {
      ++at;
      return kNotUtf8;
    }
    c = c << 6 | (next & 0x3F);
  }
  constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kShortest[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
    ++at;
    return kNotUtf8;
  }
  at += length;
  return c;
}

inline void AppendUtf8(std::string& out, char32_t c) {
  // Built first and appended at once: a character costs one append, not one
  // for each of its bytes.
  char bytes[4];
  size_t n;
  if (c < 0x80) {
    bytes[0] = static_cast<char>(c);
    n = 1;
  } else if (c < 0x800) {
    bytes[0] = static_cast<char>(0xC0 | (c >> 6));
    bytes[1] = static_cast<char>(0x80 | (c & 0x3F));
    n = 2;
  } else if (c < 0x10000) {
    bytes[0] = static_cast<char>(0xE0 | (c >> 12));
    bytes[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    bytes[2] = static_cast<char>(0x80 | (c & 0x3F));
    n = 3;
  } else {
    bytes[0] = static_cast<char>(0xF0 | (c >> 18));
    bytes[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    bytes[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    bytes[3] = static_cast<char>(0x80 | (c & 0x3F));
    n = 4;
  }
  out.append(bytes, n);
}

// A count with its noun, a plural in -s: "1 word", "3 words".
inline std::string Counted(long long n, std::string_view noun) {
  std::string text = std::to_string(n);
  text += ' ';
  text += noun;
  if (n != 1) text += 's';
  return text;
}

}  // namespace morv
