// The romanized code and Unicode Tibetan. A stack's Unicode spelling is its
// first letter followed by the subjoined forms of the others (the subjoined
// form of a letter lies 0x50 above it), then the long-vowel sign for the
// long-vowel rows; "f" is ha over pha, as the glyph draws it, and pha with
// the tsa-phru mark, the other spelling in use, is read as the same stack.
// The reverse map is built from the same spellings of all 168 rows, so the
// two directions can never disagree, and every conversion from Unicode is
// checked by converting it back.
//
// Input is decomposed (NFD) by utf8proc first: the precomposed letters such
// as bha (U+0F57) and the composed vowels (U+0F73, U+0F75, U+0F81) become the
// letters and signs the map knows, and the signs of a stack come in one
// canonical order, so that the tsa-phru may follow a vowel sign.
#include "script/Unicode.h"

#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Strings.h"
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

// The letters of several characters first, longest first, so that "tsh" is
// not read as "ts" and "h".
constexpr std::array<Letter, 35> kLetters = {{
    {"tsh", 0x0F5A}, {"kh", 0x0F41}, {"ng", 0x0F44}, {"ch", 0x0F46}, {"ny", 0x0F49}, {"th", 0x0F50}, {"ph", 0x0F55},
    {"ts", 0x0F59},  {"dz", 0x0F5B}, {"zh", 0x0F5E}, {"sh", 0x0F64}, {"TH", 0x0F4B}, {"SH", 0x0F65}, {"k", 0x0F40},
    {"g", 0x0F42},   {"c", 0x0F45},  {"j", 0x0F47},  {"t", 0x0F4F},  {"d", 0x0F51},  {"n", 0x0F53},  {"p", 0x0F54},
    {"b", 0x0F56},   {"m", 0x0F58},  {"w", 0x0F5D},  {"z", 0x0F5F},  {"a", 0x0F60},  {"y", 0x0F61},  {"r", 0x0F62},
    {"l", 0x0F63},   {"s", 0x0F66},  {"h", 0x0F67},  {"A", 0x0F68},  {"T", 0x0F4A},  {"D", 0x0F4C},  {"N", 0x0F4E},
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

// What the decomposition does to each code point of the Tibetan block, taken
// from utf8proc once (the calls the page has too): whether it stays as it
// is, and whether it is a combining mark, which the canonical order may
// move past another.
struct BlockPoint {
  bool stays = false;
  bool mark = false;
};

const std::array<BlockPoint, 256>& TibetanBlock() {
  static const std::array<BlockPoint, 256> block = [] {
    std::array<BlockPoint, 256> b{};
    const auto options = static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_DECOMPOSE);
    for (int k = 0; k < 256; ++k) {
      const char32_t c = 0x0F00 + static_cast<char32_t>(k);
      std::string bytes;
      AppendUtf8(bytes, c);
      utf8proc_int32_t to[8] = {};
      const utf8proc_ssize_t n = utf8proc_decompose(reinterpret_cast<const utf8proc_uint8_t*>(bytes.data()),
                                                    static_cast<utf8proc_ssize_t>(bytes.size()), to, 8, options);
      const utf8proc_category_t category = utf8proc_category(static_cast<utf8proc_int32_t>(c));
      b[static_cast<size_t>(k)] = {n == 1 && to[0] == static_cast<utf8proc_int32_t>(c),
                                   category == UTF8PROC_CATEGORY_MN || category == UTF8PROC_CATEGORY_MC ||
                                       category == UTF8PROC_CATEGORY_ME};
    }
    return b;
  }();
  return block;
}

// Whether two marks of the block side by side keep their order in the
// canonical decomposition (the order puts marks side by side by their
// combining classes; a subjoined letter, a mark of class 0, moves nothing).
// Asked of utf8proc the first time the pair is met.
bool PairStays(char32_t a, char32_t b) {
  thread_local std::array<int8_t, 256 * 256> known{};  // 0: not asked yet, 1: stays, 2: moves
  int8_t& k = known[(a - 0x0F00) * 256 + (b - 0x0F00)];
  if (k == 0) {
    std::string bytes;
    AppendUtf8(bytes, a);
    AppendUtf8(bytes, b);
    utf8proc_int32_t to[8] = {};
    const auto options = static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_DECOMPOSE);
    const utf8proc_ssize_t n = utf8proc_decompose(reinterpret_cast<const utf8proc_uint8_t*>(bytes.data()),
                                                  static_cast<utf8proc_ssize_t>(bytes.size()), to, 8, options);
    k = n == 2 && to[0] == static_cast<utf8proc_int32_t>(a) && to[1] == static_cast<utf8proc_int32_t>(b) ? 1 : 2;
  }
  return k == 1;
}

// The canonical decomposition of a text that is already in it, as most
// Tibetan is: ASCII and letters and signs of the Tibetan block that no
// decomposition changes, each two marks side by side in their order. False,
// with `out` unspecified, for any other text.
bool AlreadyDecomposed(std::string_view in, std::u32string& out) {
  const auto& block = TibetanBlock();
  out.clear();
  char32_t lastMark = 0;  // the code point before, when it is a mark of the block
  for (size_t i = 0; i < in.size();) {
    const char32_t c = NextUtf8(in, i);
    char32_t mark = 0;
    if (c >= 0x80) {
      if (c < 0x0F00 || c > 0x0FFF) return false;
      const BlockPoint& point = block[c - 0x0F00];
      if (!point.stays || (point.mark && lastMark && !PairStays(lastMark, c))) return false;
      if (point.mark) mark = c;
    }
    lastMark = mark;
    out += c;
  }
  return true;
}

// Decodes UTF-8 into the canonical decomposition (NFD); false on a malformed
// sequence.
bool Decomposed(std::string_view in, std::u32string& out) {
  if (AlreadyDecomposed(in, out)) return true;
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(in.data());
  const auto length = static_cast<utf8proc_ssize_t>(in.size());
  const auto options = static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_DECOMPOSE);
  // Kept from call to call: every word read from Unicode comes through here.
  thread_local std::vector<utf8proc_int32_t> buffer;
  if (buffer.size() < in.size() + 1) buffer.resize(in.size() + 1);
  utf8proc_ssize_t n =
      utf8proc_decompose(bytes, length, buffer.data(), static_cast<utf8proc_ssize_t>(buffer.size()), options);
  if (n > static_cast<utf8proc_ssize_t>(buffer.size())) {
    buffer.resize(static_cast<size_t>(n));
    n = utf8proc_decompose(bytes, length, buffer.data(), n, options);
  }
  if (n < 0) return false;
  out.assign(buffer.begin(), buffer.begin() + n);
  return true;
}

std::string CodePointText(char32_t c) {
  static const char* hex = "0123456789ABCDEF";
  std::string s = "U+";
  for (int shift = 12; shift >= 0; shift -= 4) s += hex[(c >> shift) & 0xF];
  return s;
}

}  // namespace

size_t FirstLetterLength(std::string_view name) {
  for (const Letter& letter : kLetters) {
    if (letter.name.size() == 1) break;  // the letters of one character follow
    if (name.starts_with(letter.name)) return letter.name.size();
  }
  return name.empty() ? 0 : 1;
}

namespace {

// The Unicode letters of a stack name (mark and ":" removed); empty when the
// name does not split into letters.
std::u32string StackLetters(std::string_view name) {
  std::u32string out;
  if (name == "f") return {0x0F67, 0x0FA5};
  bool first = true;
  while (!name.empty()) {
    const std::string_view next = name.substr(0, FirstLetterLength(name));
    const auto letter =
        std::find_if(kLetters.begin(), kLetters.end(), [next](const Letter& l) { return l.name == next; });
    if (letter == kLetters.end()) return {};
    out += first ? letter->code : static_cast<char32_t>(letter->code + 0x50);
    name.remove_prefix(next.size());
    first = false;
  }
  return out;
}

// The spelling of every stack row, long-vowel sign included, as code points
// and as UTF-8, worked out once: an export or an import of a full database
// spells some hundred thousand stacks.
struct Spellings {
  std::array<std::u32string, kStackCount + 1> letters;  // by row number; 0 unused
  std::array<std::string, kStackCount + 1> utf8;
};

const Spellings& StackSpellings() {
  static const Spellings spellings = [] {
    Spellings s;
    for (int n = 1; n <= kStackCount; ++n) {
      std::string_view name = WithoutMark(StackTable[n - 1].name);
      const bool isLong = !name.empty() && name.back() == ':';
      if (isLong) name.remove_suffix(1);
      s.letters[n] = StackLetters(name);
      if (isLong) s.letters[n] += kLongVowel;
      for (char32_t c : s.letters[n]) AppendUtf8(s.utf8[n], c);
    }
    return s;
  }();
  return spellings;
}

const std::u32string& StackSpelling(int number) { return StackSpellings().letters[number]; }
const std::string& StackSpellingUtf8(int number) { return StackSpellings().utf8[number]; }

constexpr int kStackF = 167;

// A stack's letters packed one byte each (a letter's offset in the Tibetan
// block) with their count in the top byte: the index's key.
uint64_t LettersKey(const char32_t* letters, size_t count) {
  if (count > 6) return 0;
  uint64_t key = uint64_t{count} << 56;
  for (size_t i = 0; i < count; ++i) {
    if (letters[i] < 0x0F00 || letters[i] > 0x0FFF) return 0;
    key |= uint64_t{letters[i] - 0x0F00u} << (8 * i);
  }
  return key;
}

// Every stack of the table by its letters (the first row of a spelling
// wins), and pha with the tsa-phru as the other spelling of f: an
// open-addressed hash of the keys, more than twice as many slots as stacks.
class StacksByLetters {
 public:
  StacksByLetters() {
    for (int n = 1; n <= kStackCount; ++n) Add(StackSpelling(n), n);
    Add(std::u32string{0x0F55, kTsaPhru}, kStackF);
  }
  int Find(uint64_t key) const {
    if (key == 0) return 0;
    for (size_t i = Slot(key);; i = (i + 1) % kSlots) {
      if (slots_[i].key == key) return slots_[i].number;
      if (slots_[i].key == 0) return 0;
    }
  }

 private:
  static constexpr size_t kSlots = 512;
  static size_t Slot(uint64_t key) { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 55); }
  void Add(const std::u32string& letters, int number) {
    const uint64_t key = LettersKey(letters.data(), letters.size());
    if (key == 0 || Find(key) != 0) return;
    size_t i = Slot(key);
    while (slots_[i].key != 0) i = (i + 1) % kSlots;
    slots_[i] = {key, number};
  }
  struct KeyedStack {
    uint64_t key = 0;  // 0: a free slot (every key holds its count)
    int number = 0;
  };
  std::array<KeyedStack, kSlots> slots_{};
};

int StackOfLetters(const TibetanStack& stack) {
  if (stack.count == 0 || stack.count > stack.letters.size()) return 0;
  static const StacksByLetters index;
  return index.Find(LettersKey(stack.letters.data(), stack.count));
}

bool IsStackStart(char32_t c) { return c >= 0x0F40 && c <= 0x0F6C; }
bool IsSubjoined(char32_t c) { return c >= 0x0F8D && c <= 0x0FBC; }
bool IsSign(char32_t c) { return (c >= 0x0F71 && c <= 0x0F84) || c == kTsaPhru; }

// The shad, the head marks, brackets and the like, and spaces: they stand
// between words and end the syllable as a tsheg does.
bool IsWordSeparator(char32_t c) {
  switch (utf8proc_category(static_cast<utf8proc_int32_t>(c))) {
    case UTF8PROC_CATEGORY_PC:
    case UTF8PROC_CATEGORY_PD:
    case UTF8PROC_CATEGORY_PS:
    case UTF8PROC_CATEGORY_PE:
    case UTF8PROC_CATEGORY_PI:
    case UTF8PROC_CATEGORY_PF:
    case UTF8PROC_CATEGORY_PO:
    case UTF8PROC_CATEGORY_ZS: return true;
    default: return false;
  }
}

}  // namespace

namespace {

// Appends the Unicode of the code to `out`; false with the reason when the
// code cannot be written.
bool WriteUnicode(std::string_view word, std::string& out, std::string& reason) {
  const std::string_view bare = WithoutMark(word);
  for (size_t i = 0; i < bare.size(); ++i) {
    const bool separator = bare[i] == '+' || bare[i] == '\'';
    if (separator && (i == 0 || bare[i - 1] == '+' || bare[i - 1] == '\'')) {
      reason = "an empty letter unit";
      return false;
    }
  }
  if (!bare.empty() && bare.back() == '+') {
    reason = "the word ends with \"+\"";
    return false;
  }
  const size_t begin = out.size();
  const Spellings& spellings = StackSpellings();
  StackUnit unit;
  char separator = 0;
  // The units are read as a reader of the word reads them, which takes off
  // a mark of its own.
  const std::string_view units = WithoutMark(bare);
  for (size_t p = 0; NextUnit(units, p, unit);) {
    if (unit.stack == 0) {
      reason = "a letter unit that is no stack of the table";
      return false;
    }
    out += spellings.utf8[static_cast<size_t>(unit.stack)];
    if (char32_t sign = VowelSign(unit.vowel)) AppendUtf8(out, sign);
    separator = unit.separator;
    if (separator == '\'') AppendUtf8(out, kTsheg);
  }
  if (out.size() != begin && separator != '\'') AppendUtf8(out, kTsheg);
  return true;
}

}  // namespace

UnicodeResult ToUnicode(std::string_view word) {
  UnicodeResult result;
  result.ok = WriteUnicode(word, result.text, result.reason);
  if (!result.ok) result.text.clear();
  return result;
}

StackFault CodeFromStacks::Add(const TibetanStack& stack) {
  const int number = StackOfLetters(stack);
  if (number == 0) return StackFault::NotInTable;
  const std::string_view name = WithoutMark(StackTable[static_cast<size_t>(number - 1)].name);
  const size_t unitStart = code_.size();
  if (open_) code_ += '+';
  if (name == "a" || name == "A") {
    // A carrier: the vowel alone, upper case on the a-chen.
    if (stack.isLong && name == "a") {
      code_.resize(unitStart);
      return StackFault::LongAchung;
    }
    code_ += name == "A" ? static_cast<char>(stack.vowel - 'a' + 'A') : stack.vowel;
    if (stack.isLong) code_ += ':';
  } else {
    if (stack.isLong && FindStackOrZero(std::string(name) + ":", true) == 0) {
      code_.resize(unitStart);
      return StackFault::NoLongForm;
    }
    code_ += name;
    if (stack.isLong) {
      code_ += stack.vowel;
      code_ += ':';
    } else if (stack.vowel != 'a') {
      code_ += stack.vowel;
    }
  }
  open_ = true;
  expected_ += StackSpellingUtf8(number);
  if (stack.isLong) AppendUtf8(expected_, kLongVowel);
  if (const char32_t sign = VowelSign(stack.vowel)) AppendUtf8(expected_, sign);
  return StackFault::None;
}

void CodeFromStacks::EndSyllable() {
  if (!open_) return;
  code_ += '\'';
  AppendUtf8(expected_, kTsheg);
  open_ = false;
}

bool CodeFromStacks::Finish(std::string& code) {
  if (open_) AppendUtf8(expected_, kTsheg);
  if (!code_.empty() && code_.back() == '\'') code_.pop_back();
  // Whatever comes back must convert to the letters read again. The
  // conversion's text is kept from word to word: every word read comes here.
  thread_local std::string back, reason;
  back.clear();
  if (!WriteUnicode(code_, back, reason) || back != expected_) return false;
  code = std::move(code_);
  return true;
}

std::string LettersText(const TibetanStack& stack) {
  std::string text;
  for (size_t i = 0; i < stack.count && i < stack.letters.size(); ++i) AppendUtf8(text, stack.letters[i]);
  return text;
}

namespace {

// The stack that starts at cps[i] (a letter): its subjoined letters and its
// signs in their canonical order (long vowel, vowel, tsa-phru). False with
// the reason for a sign the code cannot write.
bool ReadStack(const std::u32string& cps, size_t& i, TibetanStack& stack, std::string& reason) {
  stack.Add(cps[i++]);
  while (i < cps.size() && IsSubjoined(cps[i])) stack.Add(cps[i++]);
  bool tsaPhru = false;
  for (; i < cps.size() && IsSign(cps[i]); ++i) {
    if (cps[i] == kLongVowel && !stack.isLong && stack.vowel == 'a') {
      stack.isLong = true;
    } else if (VowelOfSign(cps[i]) && stack.vowel == 'a') {
      stack.vowel = VowelOfSign(cps[i]);
    } else if (cps[i] == kTsaPhru && !tsaPhru) {
      tsaPhru = true;
    } else {
      reason = "a sign after the vowel (" + CodePointText(cps[i]) + ") the code cannot write";
      return false;
    }
  }
  if (tsaPhru) stack.Add(kTsaPhru);
  return true;
}

std::string StackFaultText(StackFault fault, const TibetanStack& stack) {
  switch (fault) {
    case StackFault::NotInTable: {
      std::string points;
      for (size_t k = 0; k < stack.count && k < stack.letters.size(); ++k) {
        if (!points.empty()) points += ' ';
        points += CodePointText(stack.letters[k]);
      }
      return "the stack " + LettersText(stack) + " (" + points + ") is not in the table";
    }
    case StackFault::LongAchung: return "a long vowel on the a-chung, which has no long form";
    case StackFault::NoLongForm: return "a long vowel on a stack that has no long form";
    case StackFault::None: break;
  }
  return "";
}

}  // namespace

UnicodeResult FromUnicode(std::string_view utf8) {
  UnicodeResult result;
  std::u32string cps;
  if (!Decomposed(utf8, cps)) {
    result.reason = "the text is not UTF-8";
    return result;
  }
  CodeFromStacks code;
  for (size_t i = 0; i < cps.size();) {
    const char32_t c = cps[i];
    if (c == kTsheg || c == kTshegNonBreaking) {
      if (!code.SyllableOpen()) {
        result.reason = "a tsheg without a syllable before it";
        return result;
      }
      code.EndSyllable();
      ++i;
    } else if (IsWordSeparator(c)) {
      code.EndSyllable();
      ++i;
    } else if (!IsStackStart(c)) {
      result.reason = CodePointText(c) + " is not a letter the romanized code can write";
      return result;
    } else {
      TibetanStack stack;
      if (!ReadStack(cps, i, stack, result.reason)) return result;
      if (const StackFault fault = code.Add(stack); fault != StackFault::None) {
        result.reason = StackFaultText(fault, stack);
        return result;
      }
    }
  }
  if (code.Empty() && !cps.empty()) {
    result.reason = "no letter between the marks";
    return result;
  }
  if (!code.Finish(result.text)) {
    result.reason = "the letters cannot be written unambiguously in the romanized code";
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace morv
