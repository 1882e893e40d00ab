#include "exchange/Ewts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <initializer_list>

#include "platform/Strings.h"
#include "script/StackTable.h"
#include "script/Unicode.h"

namespace morv::exchange {

namespace {

constexpr char32_t kAchen = 0x0F68;
constexpr char32_t kSubjoinedAchen = 0x0FB8;
constexpr char32_t kSubjoinedHa = 0x0FB7;
constexpr char32_t kTsaPhru = 0x0F39;

// An EWTS letter: the Unicode letter at the top of a stack and its subjoined
// form, and for the aspirated Sanskrit letters (gh, dh, ...) the subjoined
// ha, for f and v the tsa-phru.
struct EwtsLetter {
  std::string_view ewts;
  char32_t top;
  char32_t subjoined;
  char32_t extra = 0;
};

constexpr char32_t Sub(char32_t top) { return top + 0x50; }

// Longest first within each first character, so that "tsh" is not read as
// "ts" and "h".
constexpr std::array<EwtsLetter, 46> kLetters{{
    {"tsh", 0x0F5A, Sub(0x0F5A)},
    {"ts", 0x0F59, Sub(0x0F59)},
    {"th", 0x0F50, Sub(0x0F50)},
    {"t", 0x0F4F, Sub(0x0F4F)},
    {"dzh", 0x0F5B, Sub(0x0F5B), kSubjoinedHa},
    {"dz", 0x0F5B, Sub(0x0F5B)},
    {"dh", 0x0F51, Sub(0x0F51), kSubjoinedHa},
    {"d", 0x0F51, Sub(0x0F51)},
    {"kh", 0x0F41, Sub(0x0F41)},
    {"k", 0x0F40, Sub(0x0F40)},
    {"gh", 0x0F42, Sub(0x0F42), kSubjoinedHa},
    {"g", 0x0F42, Sub(0x0F42)},
    {"ng", 0x0F44, Sub(0x0F44)},
    {"ny", 0x0F49, Sub(0x0F49)},
    {"n", 0x0F53, Sub(0x0F53)},
    {"ch", 0x0F46, Sub(0x0F46)},
    {"c", 0x0F45, Sub(0x0F45)},
    {"j", 0x0F47, Sub(0x0F47)},
    {"Th", 0x0F4B, Sub(0x0F4B)},
    {"T", 0x0F4A, Sub(0x0F4A)},
    {"Dh", 0x0F4C, Sub(0x0F4C), kSubjoinedHa},
    {"D", 0x0F4C, Sub(0x0F4C)},
    {"N", 0x0F4E, Sub(0x0F4E)},
    {"ph", 0x0F55, Sub(0x0F55)},
    {"p", 0x0F54, Sub(0x0F54)},
    {"bh", 0x0F56, Sub(0x0F56), kSubjoinedHa},
    {"b", 0x0F56, Sub(0x0F56)},
    {"m", 0x0F58, Sub(0x0F58)},
    {"w", 0x0F5D, Sub(0x0F5D)},
    {"zh", 0x0F5E, Sub(0x0F5E)},
    {"z", 0x0F5F, Sub(0x0F5F)},
    {"'", 0x0F60, Sub(0x0F60)},
    {"y", 0x0F61, Sub(0x0F61)},
    {"r", 0x0F62, Sub(0x0F62)},
    {"l", 0x0F63, Sub(0x0F63)},
    {"sh", 0x0F64, Sub(0x0F64)},
    {"s", 0x0F66, Sub(0x0F66)},
    {"Sh", 0x0F65, Sub(0x0F65)},
    {"h", 0x0F67, Sub(0x0F67)},
    {"W", 0x0F5D, 0x0FBA},
    {"Y", 0x0F61, 0x0FBB},
    {"R", 0x0F6A, 0x0FBC},
    {"f", 0x0F55, Sub(0x0F55), kTsaPhru},
    {"v", 0x0F56, Sub(0x0F56), kTsaPhru},
    {"\xE2\x80\x99", 0x0F60, Sub(0x0F60)},  // the typographic apostrophes
    {"\xE2\x80\x98", 0x0F60, Sub(0x0F60)},
}};

constexpr EwtsLetter kAchung{"'", 0x0F60, Sub(0x0F60)};
const EwtsLetter& Achung() { return kAchung; }

// The letters by their first byte (they stand grouped so), for the lookup.
struct LetterRange {
  uint8_t begin = 0, end = 0;
};

constexpr std::array<LetterRange, 256> LettersByFirstByte() {
  std::array<LetterRange, 256> index{};
  for (size_t k = 0; k < kLetters.size(); ++k) {
    LetterRange& r = index[static_cast<unsigned char>(kLetters[k].ewts[0])];
    if (r.begin == r.end) r.begin = static_cast<uint8_t>(k);
    r.end = static_cast<uint8_t>(k + 1);
  }
  return index;
}
constexpr auto kLettersByFirstByte = LettersByFirstByte();

constexpr bool LettersGrouped() {
  for (size_t k = 0; k < kLetters.size(); ++k) {
    const LetterRange r = kLettersByFirstByte[static_cast<unsigned char>(kLetters[k].ewts[0])];
    if (k < r.begin || k >= r.end) return false;
    for (size_t j = r.begin; j < r.end; ++j)
      if (kLetters[j].ewts[0] != kLetters[k].ewts[0]) return false;
  }
  return true;
}
static_assert(LettersGrouped(), "the letters of one first byte stand together, longest first");

// The letter at s[i], or nullptr; `length` is how many bytes it takes.
const EwtsLetter* MatchLetter(std::string_view s, size_t i, std::string_view mark, size_t& length) {
  if (i >= s.size()) return nullptr;
  const unsigned char c = static_cast<unsigned char>(s[i]);
  if (c == 'v' && mark == "v") {
    length = 1;
    return &Achung();
  }
  if (c == 0xCA && i + 1 < s.size() && s[i + 1] == '\xBC') {  // the modifier letter apostrophe
    length = 2;
    return &Achung();
  }
  const LetterRange r = kLettersByFirstByte[c];
  for (size_t k = r.begin; k < r.end; ++k) {
    const std::string_view l = kLetters[k].ewts;
    if (l.size() > s.size() - i) continue;
    size_t j = 1;
    while (j < l.size() && s[i + j] == l[j]) ++j;
    if (j == l.size()) {
      length = l.size();
      return &kLetters[k];
    }
  }
  return nullptr;
}

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
  for (std::string_view n : names)
    if (n == name) return true;
  return false;
}

// The letters a superscript r, l or s stands on without a "+".
bool StandsOn(std::string_view top, std::string_view below) {
  if (top == "r") return IsOneOf(below, {"k", "g", "ng", "j", "ny", "t", "d", "n", "b", "m", "ts", "dz"});
  if (top == "l") return IsOneOf(below, {"k", "g", "ng", "c", "j", "t", "d", "p", "b", "h"});
  if (top == "s") return IsOneOf(below, {"k", "g", "ng", "ny", "t", "d", "n", "p", "b", "m", "ts"});
  return false;
}

struct EwtsVowel {
  bool isLong = false;
  char vowel = 'a';
  bool diphthong = false;  // ai, au: no place in the code
};

bool MatchVowel(std::string_view s, size_t i, EwtsVowel& v, size_t& length) {
  if (i >= s.size()) return false;
  length = 1;
  v = {};
  switch (s[i]) {
    case 'a':
      if (i + 1 < s.size() && (s[i + 1] == 'i' || s[i + 1] == 'u')) {
        v.diphthong = true;
        length = 2;
      }
      return true;
    case 'A': v.isLong = true; return true;
    case 'I':
      v.isLong = true;
      v.vowel = 'i';
      return true;
    case 'U':
      v.isLong = true;
      v.vowel = 'u';
      return true;
    case 'i':
    case 'u':
    case 'e':
    case 'o': v.vowel = s[i]; return true;
    default: return false;
  }
}

std::string Quoted(std::string_view text) {
  std::string quoted(1, '"');
  quoted += text;
  quoted += '"';
  return quoted;
}

constexpr std::string_view kAchenName = "a";

// One stack read from EWTS: its letters for the lookup, and their EWTS
// names for a message.
struct ReadStack {
  TibetanStack stack;
  // The first nameCount are set, each a name in a table: the rest is left
  // as it is, as a stack is read for every syllable and seldom shown.
  std::array<const std::string_view*, 6> names;
  size_t nameCount = 0;
  bool tsaPhru = false;

  void AddName(const std::string_view& name) {
    if (nameCount < names.size()) names[nameCount++] = &name;
  }
  void Push(const EwtsLetter& l) {
    stack.Add(stack.count == 0 ? l.top : l.subjoined);
    if (l.extra == kSubjoinedHa) stack.Add(kSubjoinedHa);
    if (l.extra == kTsaPhru) tsaPhru = true;
    AddName(l.ewts);
  }
  std::string Shown() const {
    std::string shown;
    for (size_t i = 0; i < nameCount; ++i) {
      if (i) shown += '+';
      shown += *names[i];
    }
    const bool fOrV = nameCount > 0 && (*names[nameCount - 1] == "f" || *names[nameCount - 1] == "v");
    if (tsaPhru && !fOrV) shown += '^';
    return shown;
  }
};

// Applies a vowel (or a further one after "+") to the stack; false with the
// reason for two of a kind or a diphthong.
bool ApplyVowel(const EwtsVowel& v, std::string_view written, TibetanStack& stack, std::string& reason) {
  if (v.diphthong) {
    reason = "the vowel " + Quoted(written) + " has no place in the romanized code";
    return false;
  }
  if ((v.isLong && stack.isLong) || (v.vowel != 'a' && stack.vowel != 'a')) {
    reason = "two vowel signs on one stack (" + Quoted(written) + ") cannot be stored";
    return false;
  }
  stack.isLong = stack.isLong || v.isLong;
  if (v.vowel != 'a') stack.vowel = v.vowel;
  return true;
}

// The signs EWTS writes after a stack that the code has no place for.
size_t SignLength(std::string_view s, size_t i) {
  if (i >= s.size()) return 0;
  if (s[i] == 'M' || s[i] == 'H' || s[i] == 'X' || s[i] == '?') return 1;
  if (s[i] == '~' && i + 1 < s.size() && (s[i + 1] == 'M' || s[i + 1] == 'X'))
    return i + 2 < s.size() && s[i + 2] == '`' ? 3 : 2;
  return 0;
}

// The reading of one stack that starts at s[i] (a letter or a vowel), as
// EWTS reads it: letters with their subscripts, a vowel, and after a "+"
// more of either; then the signs after the stack.
class StackParser {
 public:
  StackParser(std::string_view s, size_t& i, std::string_view mark, ReadStack& out, std::string& reason)
      : s_(s), i_(i), mark_(mark), out_(out), reason_(reason), start_(i) {}

  // `first` is the letter at s[i] (or nullptr), `firstLength` its length.
  bool Parse(const EwtsLetter* first, size_t firstLength) {
    ReadSuperscript(first, firstLength);
    for (bool more = true; more;) {
      ReadLetters();
      if (!ReadVowel()) return false;
      if (!ReadPlus(more)) return false;
    }
    Carets();
    if (const size_t n = SignLength(s_, i_)) {
      reason_ = "the sign " + Quoted(s_.substr(i_, n)) + " has no place in the romanized code";
      return false;
    }
    if (i_ < s_.size() && s_[i_] == '.') ++i_;
    // Letters without a vowel and without "+" are no stack: the first stands
    // alone (a prefix, a suffix), and the next stack starts after it.
    if (consonants_ > 1 && !vowelFound_ && !plus_) {
      out_ = {};
      out_.Push(*first);
      i_ = start_ + firstLength;
    }
    if (out_.tsaPhru) out_.stack.Add(kTsaPhru);
    return true;
  }

 private:
  void Carets() {
    while (i_ < s_.size() && s_[i_] == '^') {
      out_.tsaPhru = true;
      ++i_;
    }
  }

  void PushLetter(const EwtsLetter& l, size_t length) {
    out_.Push(l);
    ++consonants_;
    i_ += length;
    Carets();
  }

  // A superscript r, l or s over the letter it stands on.
  void ReadSuperscript(const EwtsLetter* first, size_t length) {
    if (!first || first->ewts.size() != 1 || (first->ewts[0] != 'r' && first->ewts[0] != 'l' && first->ewts[0] != 's'))
      return;
    size_t below = 0;
    const EwtsLetter* next = MatchLetter(s_, i_ + length, mark_, below);
    if (next && StandsOn(first->ewts, next->ewts)) PushLetter(*first, length);
  }

  // A letter and the subscripts y, r, l, w after it (at most two; la not
  // below two letters), or after a "+" the a-chen subjoined.
  void ReadLetters() {
    size_t length = 0;
    const EwtsLetter* l = MatchLetter(s_, i_, mark_, length);
    if (!l) {
      if (plus_ && out_.stack.count > 0 && s_[i_] == 'a' &&
          (i_ + 1 >= s_.size() || (s_[i_ + 1] != 'i' && s_[i_ + 1] != 'u'))) {
        out_.stack.Add(kSubjoinedAchen);  // "+a": the a-chen subjoined
        out_.AddName(kAchenName);
        vowelFound_ = true;
        ++i_;
      }
      return;
    }
    PushLetter(*l, length);
    for (int z = 0; z < 2; ++z) {
      // Only the letters y, r, l, w begin with these bytes.
      if (i_ >= s_.size() || std::string_view("yrlw").find(s_[i_]) == std::string_view::npos) break;
      const EwtsLetter* sub = MatchLetter(s_, i_, mark_, length);
      if (!sub || sub->ewts.size() != 1 || (sub->ewts[0] == 'l' && consonants_ > 1)) break;
      PushLetter(*sub, length);
    }
  }

  // The vowel at s[i], if any, on the stack (carried by the a-chen where the
  // stack has no letter yet); false with the reason where it cannot stand.
  bool ReadVowel() {
    EwtsVowel v;
    size_t length = 0;
    if (!MatchVowel(s_, i_, v, length)) return true;
    if (out_.stack.count == 0) {
      out_.stack.Add(kAchen);
      out_.AddName(kAchenName);
    }
    if (!ApplyVowel(v, s_.substr(i_, length), out_.stack, reason_)) return false;
    vowelFound_ = true;
    i_ += length;
    return true;
  }

  // A "+" goes on with the same stack; false with the reason where nothing
  // follows it.
  bool ReadPlus(bool& more) {
    more = i_ < s_.size() && s_[i_] == '+';
    if (!more) return true;
    ++i_;
    plus_ = true;
    size_t n = 0;
    EwtsVowel v;
    if (!MatchLetter(s_, i_, mark_, n) && !MatchVowel(s_, i_, v, n)) {
      reason_ = "a \"+\" with no letter or vowel after it in " + Quoted(s_.substr(start_, i_ - start_));
      return false;
    }
    return true;
  }

  std::string_view s_;
  size_t& i_;
  std::string_view mark_;
  ReadStack& out_;
  std::string& reason_;
  const size_t start_;
  int consonants_ = 0;
  bool vowelFound_ = false, plus_ = false;
};

std::string StackFaultText(StackFault fault, const ReadStack& read) {
  const std::string shown = Quoted(read.Shown()) + " (" + LettersText(read.stack) + ")";
  switch (fault) {
    case StackFault::NotInTable: return "the stack " + shown + " is not in the letter-stack table";
    case StackFault::LongAchung: return "a long vowel on the a-chung, which has no long form";
    case StackFault::NoLongForm: return "a long vowel on " + shown + ", which has no long form";
    case StackFault::None: break;
  }
  return "";
}

constexpr std::array<bool, 256> SeparatorBytes() {
  std::array<bool, 256> table{};
  for (char c : std::string_view(" \t\r\n*/|!;:_@#$%&()<>")) table[static_cast<unsigned char>(c)] = true;
  return table;
}
constexpr auto kSeparators = SeparatorBytes();

// The reason a character at s[i] that starts no stack and parts nothing is
// refused.
std::string RefusalAt(std::string_view s, size_t i) {
  const char c = s[i];
  const std::string_view two = s.substr(i, 2);
  if (two == "TH" || two == "SH")
    return Quoted(two) + " is not EWTS, which writes the letter " + Quoted(two == "TH" ? "Th" : "Sh");
  if (c >= '0' && c <= '9') return "digits cannot be stored";
  if (c == '.' || c == '+') return "a misplaced " + Quoted(s.substr(i, 1)) + " in " + Quoted(s);
  if (c == '~' || c == '^' || c == '`' || SignLength(s, i))
    return "the sign " + Quoted(s.substr(i, 1)) + " has no place in the romanized code";
  if (static_cast<unsigned char>(c) >= 0x80)
    return "Wylie is written in Latin letters; this text holds other characters";
  return Quoted(s.substr(i, 1)) + " is not a letter of EWTS";
}

// What "-" stands before: the reversed vowels and the retroflex letters that
// EWTS also spells with a hyphen, which the program's Wylie could mean as a
// syllable break.
bool HyphenAmbiguous(std::string_view s, size_t i, std::string& reason) {
  const std::string_view after = s.substr(i + 1);
  if (!after.empty() && (after[0] == 'i' || after[0] == 'I')) {
    reason = "the reversed vowel sign " + Quoted(s.substr(i, 2)) + " has no place in the romanized code";
    return true;
  }
  if (!after.empty() && (after[0] == 't' || after[0] == 'd' || after[0] == 'n' || after.substr(0, 2) == "sh")) {
    reason = Quoted(s.substr(i, after.substr(0, 2) == "sh" ? 3 : 2)) +
             " is a retroflex letter in EWTS (written T, D, N, Sh) or a syllable break (written with a blank)";
    return true;
  }
  return false;
}

// "[...]" passes its text through as it is: only blanks and marks there,
// which part words as in Unicode text.
bool SkipBrackets(std::string_view s, size_t& i, std::string& reason) {
  int nesting = 0;
  for (size_t k = i; k < s.size(); ++k) {
    if (s[k] == '[')
      ++nesting;
    else if (s[k] == ']' && --nesting == 0) {
      for (size_t j = i + 1; j < k; ++j)
        if (std::isalnum(static_cast<unsigned char>(s[j])) || static_cast<unsigned char>(s[j]) >= 0x80) {
          reason = "the text in " + Quoted(s.substr(i, k + 1 - i)) + " is not Tibetan";
          return false;
        }
      i = k + 1;
      return true;
    }
  }
  reason = "a \"[\" never closed";
  return false;
}

// The code as the stacks give it, without the check that it converts back.
bool ReadCode(std::string_view s, std::string_view mark, CodeFromStacks& code, std::string& reason) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0x80) {
      const std::string_view three = s.substr(i, 3);
      if (three == "\xE0\xBC\x8B" || three == "\xE0\xBC\x8C") {  // the tshegs
        code.EndSyllable();
        i += 3;
        continue;
      }
      if (three == "\xEF\xBB\xBF" || three == "\xE2\x80\x8B") {  // a byte-order mark, a zero-width space
        i += 3;
        continue;
      }
    } else if (kSeparators[c]) {
      code.EndSyllable();
      ++i;
      continue;
    } else if (c == '-') {
      if (HyphenAmbiguous(s, i, reason)) return false;
      code.EndSyllable();
      ++i;
      continue;
    } else if (c == '[') {
      if (!SkipBrackets(s, i, reason)) return false;
      code.EndSyllable();
      continue;
    }
    size_t length = 0, vowelLength = 0;
    EwtsVowel v;
    const bool retroflexCapitals = (c == 'T' || c == 'S') && i + 1 < s.size() && s[i + 1] == 'H';
    const EwtsLetter* first = retroflexCapitals ? nullptr : MatchLetter(s, i, mark, length);
    if (retroflexCapitals || (!first && !MatchVowel(s, i, v, vowelLength))) {
      reason = RefusalAt(s, i);
      return false;
    }
    ReadStack read;
    if (!StackParser(s, i, mark, read, reason).Parse(first, length)) return false;
    if (const StackFault fault = code.Add(read.stack); fault != StackFault::None) {
      reason = StackFaultText(fault, read);
      return false;
    }
  }
  return true;
}

}  // namespace

EwtsReading ReadEwts(std::string_view text, std::string_view achungMark) {
  EwtsReading r;
  CodeFromStacks code;
  if (!ReadCode(text, achungMark, code, r.reason)) return r;
  if (code.Empty()) {
    r.reason = "no Tibetan";
    return r;
  }
  if (!code.Finish(r.code)) {
    r.reason = "the letters cannot be written unambiguously in the romanized code";
    return r;
  }
  r.ok = true;
  return r;
}

// ---------------------------------------------------------------- writing

namespace {

// A unit of the stored code: its consonant letters (empty for a vowel
// carried by the a-chen or the a-chung) and its vowel.
struct CodeUnit {
  std::string_view letters;
  char vowel = 'a';
  bool written = false;  // the vowel is written in the code
  bool isLong = false;
  bool achen = false;  // a vowel carried by the a-chen
};

bool SplitUnit(std::string_view unit, CodeUnit& u) {
  u = {};
  size_t k = 0;
  while (k < unit.size() && !IsVowelLetter(Lower(unit[k])) && unit[k] != ':') ++k;
  u.letters = unit.substr(0, k);
  if (k == unit.size()) return !u.letters.empty();
  u.written = true;
  size_t rest = k + 1;
  if (unit[k] == ':') {
    if (u.letters.empty()) return false;
    u.isLong = true;
  } else {
    u.vowel = Lower(unit[k]);
    u.achen = u.letters.empty() && unit[k] != u.vowel;
    // A consonant's vowel is long written twice or with ":"; a carrier's
    // only with ":" (a vowel twice there chose the carrier first).
    if (rest < unit.size() && (unit[rest] == ':' || (!u.letters.empty() && unit[rest] == u.vowel))) {
      u.isLong = true;
      ++rest;
    }
  }
  if (rest != unit.size()) return false;
  if (u.letters.empty()) return !(u.isLong && !u.achen);
  char name[8];
  if (u.letters.size() > 5) return false;
  u.letters.copy(name, u.letters.size());
  size_t n = u.letters.size();
  if (u.isLong) name[n++] = ':';
  return FindStackOrZero(std::string_view(name, n), u.isLong) != 0;
}

// The EWTS letters of a code stack name, joined with `joint`.
bool AppendLetters(std::string_view name, std::string_view joint, std::string& out) {
  if (name == "f") {
    out += "h+ph";
    return true;
  }
  bool firstLetter = true;
  while (!name.empty()) {
    const size_t n = FirstLetterLength(name);
    const std::string_view letter = name.substr(0, n);
    if (!firstLetter) out += joint;
    out += letter == "a" ? "'" : letter == "TH" ? "Th" : letter == "SH" ? "Sh" : letter;
    name.remove_prefix(n);
    firstLetter = false;
  }
  return true;
}

void AppendVowel(const CodeUnit& u, std::string& out) {
  if (!u.isLong) {
    out += u.vowel;
    return;
  }
  switch (u.vowel) {
    case 'a': out += 'A'; break;
    case 'i': out += 'I'; break;
    case 'u': out += 'U'; break;
    default:
      out += "A+";
      out += u.vowel;
      break;  // A+e, A+o: EWTS's stacked vowels
  }
}

// The code a reader gives for the unit: what the EWTS must read back as.
void AppendTyped(const CodeUnit& u, std::string& out) {
  if (u.letters.empty()) {
    out += u.achen ? static_cast<char>(u.vowel - 'a' + 'A') : u.vowel;
  } else {
    out += u.letters;
    if (u.isLong)
      out += u.vowel;
    else if (u.vowel != 'a')
      out += u.vowel;
  }
  if (u.isLong) out += ':';
}

// One syllable in EWTS: naturally (letters run together) or with every stack
// spelled out ("+" inside a stack, "." between stacks).
void AppendSyllable(const std::array<CodeUnit, 16>& units, size_t count, bool spelledOut, std::string& out) {
  for (size_t k = 0; k < count; ++k) {
    const CodeUnit& u = units[k];
    if (spelledOut && k > 0) out += '.';
    if (!u.letters.empty()) {
      AppendLetters(u.letters, spelledOut ? "+" : "", out);
      if (u.written) AppendVowel(u, out);
      continue;
    }
    if (!u.achen) {
      out += '\'';
      // The a-chung's own a: written where it is the syllable's only vowel
      // and no letter ends the syllable, so that the syllable has a vowel.
      bool vowelLater = false;
      for (size_t j = k + 1; j < count; ++j) vowelLater = vowelLater || units[j].written;
      if (u.vowel == 'a' && (vowelLater || k + 1 == count) && !(k == 0 && k + 1 == count)) continue;
    }
    AppendVowel(u, out);
  }
}

}  // namespace

std::optional<std::string> EwtsText(std::string_view codeIn) {
  const std::string_view code = WithoutMark(codeIn);
  std::string out, typed, syllable;
  std::array<CodeUnit, 16> units;
  size_t count = 0, unitStart = 0, syllableStart = 0;
  for (size_t i = 0; i <= code.size(); ++i) {
    if (i < code.size() && code[i] != '+' && code[i] != '\'') continue;
    if (i == code.size() && unitStart == i && count == 0) break;  // a closing "'"
    if (count == units.size() || !SplitUnit(code.substr(unitStart, i - unitStart), units[count])) return std::nullopt;
    ++count;
    unitStart = i + 1;
    if (i < code.size() && code[i] == '+') continue;
    // The syllable is complete: the natural spelling if it reads back, else
    // every stack spelled out.
    typed.clear();
    for (size_t k = 0; k < count; ++k) {
      if (k > 0) typed += '+';
      AppendTyped(units[k], typed);
    }
    bool done = false;
    for (bool spelledOut : {false, true}) {
      syllable.clear();
      AppendSyllable(units, count, spelledOut, syllable);
      CodeFromStacks back;
      std::string reason, read;
      if (ReadCode(syllable, "'", back, reason) && back.Finish(read) && read == typed) {
        done = true;
        break;
      }
    }
    if (!done) return std::nullopt;
    if (syllableStart > 0) out += ' ';
    out += syllable;
    syllableStart = i + 1;
    count = 0;
  }
  return out;
}

// ---------------------------------------------------------------- the program's Wylie

namespace {

void AppendLongVowel(char vowel, std::string& out) {
  CodeUnit u;
  u.vowel = vowel;
  u.isLong = true;
  AppendVowel(u, out);
}

// The program's Wylie as EWTS, character by character: the capitals A E I O
// U are the a-chen carrying that vowel (doubled, a long one), a vowel
// doubled after a letter is long, a vowel with no letter before it in its
// syllable is carried by the a-chung.
bool ProgramWylieAsEwts(std::string_view s, std::string_view mark, std::string& out, std::string& reason) {
  if (mark != "'" && mark != "v") {
    reason = "the program's Wylie without an a-chung mark cannot be read back: it does not write the a-chung";
    return false;
  }
  enum class Last { Start, Letter, Vowel } last = Last::Start;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    const char next = i + 1 < s.size() ? s[i + 1] : '\0';
    const char v = Lower(c);
    if (c == '-' || c == '.' || static_cast<unsigned char>(c) >= 0x80 || kSeparators[static_cast<unsigned char>(c)]) {
      out += c == '-' ? ' ' : c;  // the program parts syllables with "-"; "." keeps g.y apart
      last = Last::Start;
    } else if (c == mark[0] || c == '\'') {
      out += '\'';
      last = Last::Letter;
    } else if ((c == 'T' || c == 'S') && next == 'H') {
      out += c;
      out += 'h';
      ++i;
      last = Last::Letter;
    } else if (c == 'f') {
      out += "h+ph";
      last = Last::Letter;
    } else if (IsVowelLetter(v) && (c != v || last == Last::Letter)) {
      // The a-chen (a capital) or a letter's vowel; doubled, a long one.
      if (c != v && last == Last::Letter) out += '.';
      if (next == v) {
        AppendLongVowel(v, out);
        ++i;
      } else {
        out += v;
      }
      last = Last::Vowel;
    } else if (IsVowelLetter(v)) {
      out += '\'';  // a lone vowel unit: the a-chung carrying it
      out += v;
      last = Last::Vowel;
    } else {
      out += c;
      last = Last::Letter;
    }
  }
  return true;
}

}  // namespace

std::string ProgramWylieText(std::string_view code, std::string_view achungMark) {
  std::string text = WylieText(code, achungMark);
  for (char& c : text)
    if (c == '-') c = ' ';
  return text;
}

EwtsReading ReadProgramWylie(std::string_view text, std::string_view achungMark) {
  std::string ewts;
  EwtsReading r;
  if (!ProgramWylieAsEwts(text, achungMark, ewts, r.reason)) return r;
  return ReadEwts(ewts);
}

}  // namespace morv::exchange
