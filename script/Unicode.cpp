// The romanized code and Unicode Tibetan. A stack's Unicode spelling is its
// first letter followed by the subjoined forms of the others (the subjoined
// form of a letter lies 0x50 above it), then the long-vowel sign for the
// long-vowel rows; "f" is pha with the tsa-phru mark. The reverse map is
// built from the same spellings of all 168 rows, so the two directions can
// never disagree, and every conversion from Unicode is checked by converting
// it back.
#include "script/Unicode.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "script/StackTable.h"

namespace morv {

namespace {

constexpr char32_t kTsheg = 0x0F0B;
constexpr char32_t kTshegNonBreaking = 0x0F0C;
constexpr char32_t kLongVowel = 0x0F71;
constexpr char32_t kTsaPhru = 0x0F39;

struct Letter {
  std::string_view name;
  char32_t code;
};

// Longest names first, so that "tsh" is not read as "ts" and "h".
constexpr std::array<Letter, 35> kLetters = {{
    {"tsh", 0x0F5A}, {"kh", 0x0F41}, {"ng", 0x0F44}, {"ch", 0x0F46}, {"ny", 0x0F49},
    {"th", 0x0F50}, {"ph", 0x0F55}, {"ts", 0x0F59}, {"dz", 0x0F5B}, {"zh", 0x0F5E},
    {"sh", 0x0F64}, {"TH", 0x0F4B}, {"SH", 0x0F65},
    {"k", 0x0F40}, {"g", 0x0F42}, {"c", 0x0F45}, {"j", 0x0F47}, {"t", 0x0F4F},
    {"d", 0x0F51}, {"n", 0x0F53}, {"p", 0x0F54}, {"b", 0x0F56}, {"m", 0x0F58},
    {"w", 0x0F5D}, {"z", 0x0F5F}, {"a", 0x0F60}, {"y", 0x0F61}, {"r", 0x0F62},
    {"l", 0x0F63}, {"s", 0x0F66}, {"h", 0x0F67}, {"A", 0x0F68}, {"T", 0x0F4A},
    {"D", 0x0F4C}, {"N", 0x0F4E},
}};

char32_t VowelSign(char vowel) {
  switch (vowel) {
    case 'i': return 0x0F72;
    case 'u': return 0x0F74;
    case 'e': return 0x0F7A;
    case 'o': return 0x0F7C;
    default: return 0;
  }
}

char VowelOfSign(char32_t c) {
  switch (c) {
    case 0x0F72: return 'i';
    case 0x0F74: return 'u';
    case 0x0F7A: return 'e';
    case 0x0F7C: return 'o';
    default: return 0;
  }
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes UTF-8; false on a malformed sequence.
bool DecodeUtf8(std::string_view in, std::vector<char32_t>& out) {
  for (size_t i = 0; i < in.size();) {
    const auto b = static_cast<unsigned char>(in[i]);
    int extra;
    char32_t c;
    if (b < 0x80) { c = b; extra = 0; }
    else if ((b & 0xE0) == 0xC0) { c = b & 0x1F; extra = 1; }
    else if ((b & 0xF0) == 0xE0) { c = b & 0x0F; extra = 2; }
    else if ((b & 0xF8) == 0xF0) { c = b & 0x07; extra = 3; }
    else return false;
    if (i + extra >= in.size() && extra > 0) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto cont = static_cast<unsigned char>(in[i + k]);
      if ((cont & 0xC0) != 0x80) return false;
      c = (c << 6) | (cont & 0x3F);
    }
    out.push_back(c);
    i += extra + 1;
  }
  return true;
}

std::string CodePointText(char32_t c) {
  static const char* hex = "0123456789ABCDEF";
  std::string s = "U+";
  for (int shift = 12; shift >= 0; shift -= 4) s += hex[(c >> shift) & 0xF];
  return s;
}

// The Unicode letters of a stack name (mark and ":" removed); empty when the
// name does not split into letters.
std::u32string StackLetters(std::string_view name) {
  std::u32string out;
  if (name == "f") return {0x0F55, kTsaPhru};
  bool first = true;
  while (!name.empty()) {
    bool found = false;
    for (const Letter& letter : kLetters)
      if (name.substr(0, letter.name.size()) == letter.name) {
        out += first ? letter.code : static_cast<char32_t>(letter.code + 0x50);
        name.remove_prefix(letter.name.size());
        first = false;
        found = true;
        break;
      }
    if (!found) return {};
  }
  return out;
}

// The spelling of stack row `number`, long-vowel sign included.
std::u32string StackSpelling(int number) {
  std::string_view name = WithoutMark(StackTable[number - 1].name);
  const bool isLong = !name.empty() && name.back() == ':';
  if (isLong) name.remove_suffix(1);
  std::u32string letters = StackLetters(name);
  if (isLong) letters += kLongVowel;
  return letters;
}

const std::map<std::u32string, int>& SpellingToStack() {
  static const std::map<std::u32string, int> map = [] {
    std::map<std::u32string, int> m;
    for (int n = 1; n <= 168; ++n) m.emplace(StackSpelling(n), n);
    return m;
  }();
  return map;
}

bool IsStackStart(char32_t c) { return c >= 0x0F40 && c <= 0x0F6C; }
bool IsSubjoined(char32_t c) { return c >= 0x0F8D && c <= 0x0FBC; }

}  // namespace

UnicodeResult ToUnicode(std::string_view word) {
  UnicodeResult result;
  const std::string_view bare = WithoutMark(word);
  for (size_t i = 0; i < bare.size(); ++i) {
    const bool separator = bare[i] == '+' || bare[i] == '\'';
    if (separator && (i == 0 || bare[i - 1] == '+' || bare[i - 1] == '\'')) {
      result.reason = "an empty letter unit";
      return result;
    }
  }
  if (!bare.empty() && bare.back() == '+') {
    result.reason = "the word ends with \"+\"";
    return result;
  }
  std::string out;
  UnitReader reader(bare, true);
  StackUnit unit;
  char separator = 0;
  while (reader.Next(unit)) {
    if (unit.stack == 0) {
      result.reason = "a letter unit that is no stack of the table";
      return result;
    }
    for (char32_t c : StackSpelling(unit.stack)) AppendUtf8(out, c);
    if (char32_t sign = VowelSign(unit.vowel)) AppendUtf8(out, sign);
    separator = unit.separator;
    if (separator == '\'') AppendUtf8(out, kTsheg);
  }
  if (!out.empty() && separator != '\'') AppendUtf8(out, kTsheg);
  result.ok = true;
  result.text = std::move(out);
  return result;
}

UnicodeResult FromUnicode(std::string_view utf8) {
  UnicodeResult result;
  std::vector<char32_t> text;
  if (!DecodeUtf8(utf8, text)) {
    result.reason = "the text is not UTF-8";
    return result;
  }
  // The precomposed long vowels count as their two signs.
  std::vector<char32_t> cps;
  for (char32_t c : text) {
    if (c == 0x0F73) { cps.push_back(kLongVowel); cps.push_back(0x0F72); }
    else if (c == 0x0F75) { cps.push_back(kLongVowel); cps.push_back(0x0F74); }
    else cps.push_back(c);
  }
  std::string code;
  bool syllableOpen = false;  // a stack stands in the current syllable
  for (size_t i = 0; i < cps.size();) {
    const char32_t c = cps[i];
    if (c == kTsheg || c == kTshegNonBreaking) {
      if (!syllableOpen) {
        result.reason = "a tsheg without a syllable before it";
        return result;
      }
      code += '\'';
      syllableOpen = false;
      ++i;
      continue;
    }
    if (!IsStackStart(c)) {
      result.reason = CodePointText(c) + " is not a letter the romanized code can write";
      return result;
    }
    std::u32string spelling(1, c);
    ++i;
    while (i < cps.size() && (IsSubjoined(cps[i]) || cps[i] == kTsaPhru)) spelling += cps[i++];
    bool isLong = false;
    if (i < cps.size() && cps[i] == kLongVowel) {
      isLong = true;
      ++i;
    }
    char vowel = 'a';
    if (i < cps.size() && VowelOfSign(cps[i])) vowel = VowelOfSign(cps[i++]);
    if (i < cps.size() && (VowelOfSign(cps[i]) || cps[i] == kLongVowel || (cps[i] >= 0x0F71 && cps[i] <= 0x0F84))) {
      result.reason = "a sign after the vowel (" + CodePointText(cps[i]) + ") the code cannot write";
      return result;
    }
    auto found = SpellingToStack().find(spelling);
    if (found == SpellingToStack().end()) {
      result.reason = "a stack that is not in the table";
      return result;
    }
    std::string name(WithoutMark(StackTable[found->second - 1].name));
    std::string unit;
    if (name == "a" || name == "A") {
      if (isLong && name == "a") {
        result.reason = "a long vowel on the a-chung, which has no long form";
        return result;
      }
      const char v = (name == "A") ? static_cast<char>(vowel - 'a' + 'A') : vowel;
      unit = std::string(1, v);
      if (isLong) unit += ':';
    } else {
      unit = name;
      if (isLong) {
        if (FindStackOrZero(name + ":", true) == 0) {
          result.reason = "a long vowel on a stack that has no long form";
          return result;
        }
        unit += vowel;
        unit += ':';
      } else if (vowel != 'a') {
        unit += vowel;
      }
    }
    if (syllableOpen) code += '+';
    code += unit;
    syllableOpen = true;
  }
  if (!code.empty() && code.back() == '\'') code.pop_back();
  // Whatever comes back must convert to the same Unicode again.
  UnicodeResult back = ToUnicode(code);
  std::string expected(utf8);
  if (!code.empty() && !(expected.size() >= 3 && (expected.ends_with("\xE0\xBC\x8B") || expected.ends_with("\xE0\xBC\x8C")))) {
    AppendUtf8(expected, kTsheg);
  }
  std::string normalised;
  {
    std::vector<char32_t> e;
    DecodeUtf8(expected, e);
    for (char32_t ch : e) {
      if (ch == kTshegNonBreaking) ch = kTsheg;
      if (ch == 0x0F73) { AppendUtf8(normalised, kLongVowel); ch = 0x0F72; }
      else if (ch == 0x0F75) { AppendUtf8(normalised, kLongVowel); ch = 0x0F74; }
      AppendUtf8(normalised, ch);
    }
  }
  if (!back.ok || back.text != normalised) {
    result.reason = "the letters cannot be written unambiguously in the romanized code";
    return result;
  }
  result.ok = true;
  result.text = std::move(code);
  return result;
}

}  // namespace morv
