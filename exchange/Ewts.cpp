#include "exchange/Ewts.h"

#include <array>
#include <vector>

#include "script/StackTable.h"

namespace morv::exchange {

namespace {

struct Spelling {
  std::string_view ewts;
  std::string_view code;
};

// Longest first, so that "tsh" is not read as "ts" and "h".
constexpr std::array<Spelling, 37> kLetters{{
    {"tsh", "tsh"}, {"kh", "kh"}, {"ng", "ng"}, {"ch", "ch"}, {"ny", "ny"}, {"th", "th"}, {"ph", "ph"},
    {"ts", "ts"},   {"dz", "dz"}, {"zh", "zh"}, {"sh", "sh"}, {"Th", "TH"}, {"TH", "TH"}, {"Sh", "SH"},
    {"SH", "SH"},   {"k", "k"},   {"g", "g"},   {"c", "c"},   {"j", "j"},   {"t", "t"},   {"d", "d"},
    {"n", "n"},     {"p", "p"},   {"b", "b"},   {"m", "m"},   {"w", "w"},   {"z", "z"},   {"'", "a"},
    {"y", "y"},     {"r", "r"},   {"l", "l"},   {"s", "s"},   {"h", "h"},   {"T", "T"},   {"D", "D"},
    {"N", "N"},     {"f", "f"},
}};

enum class Kind { Letter, Vowel, Plus, Dot };

struct Token {
  Kind kind;
  std::string text;  // the letter's code name, or the vowel (lower case)
  bool isLong = false;
};

bool IsPrefixLetter(std::string_view code) {
  return code == "g" || code == "d" || code == "b" || code == "m" || code == "a";
}

bool IsStack(std::string_view name) { return !name.empty() && FindStackOrZero(name, false) != 0; }

// The code's name of the stack these letters make: their names one after the
// other, except ha over pha, the stack the code calls "f".
std::string StackName(std::string name) { return name == "hph" ? "f" : name; }

std::string Quoted(std::string_view text) {
  std::string quoted(1, '"');
  quoted += text;
  quoted += '"';
  return quoted;
}

// The syllable's tokens; false with the reason for a character EWTS has but
// the code cannot store, or one that is no EWTS at all.
bool Tokenize(std::string_view s, std::string_view mark, std::vector<Token>& out, std::string& reason) {
  for (size_t i = 0; i < s.size();) {
    const char c = s[i];
    if (c == '+' || c == '.') {
      out.push_back({c == '+' ? Kind::Plus : Kind::Dot, ""});
      ++i;
      continue;
    }
    if (mark == "v" && c == 'v') {
      out.push_back({Kind::Letter, "a"});
      ++i;
      continue;
    }
    if (c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u') {
      Token t{Kind::Vowel, std::string(1, c)};
      if (i + 1 < s.size() && s[i + 1] == c) {
        t.isLong = true;
        ++i;
      }
      out.push_back(t);
      ++i;
      continue;
    }
    if (c == 'A' || c == 'I' || c == 'U') {
      out.push_back({Kind::Vowel, std::string(1, static_cast<char>(c - 'A' + 'a')), true});
      ++i;
      continue;
    }
    if ((c == 'E' || c == 'O') && out.empty()) {  // the a-chen carrying e or o
      out.push_back({Kind::Vowel, std::string(1, static_cast<char>(c - 'A' + 'a'))});
      ++i;
      continue;
    }
    bool found = false;
    for (const Spelling& l : kLetters) {
      if (s.substr(i, l.ewts.size()) != l.ewts) continue;
      out.push_back({Kind::Letter, std::string(l.code)});
      i += l.ewts.size();
      found = true;
      break;
    }
    if (found) continue;
    if (c == 'M' || c == 'H' || c == '~' || c == '`' || c == '?' || c == '^' || c == 'R' || c == 'Y' || c == 'W')
      reason = "the sign " + Quoted(s.substr(i, 1)) + " has no place in the romanized code";
    else if (c >= '0' && c <= '9')
      reason = "digits cannot be stored";
    else
      reason = Quoted(s.substr(i, 1)) + " is not a letter of EWTS";
    return false;
  }
  return true;
}

std::string StackShown(const std::vector<std::string>& letters) {
  std::string shown;
  for (const std::string& l : letters) shown += (shown.empty() ? "" : "+") + (l == "a" ? std::string("'") : l);
  return shown;
}

// The root unit: its stack with the vowel, as a learner types it.
bool RootUnit(const std::string& name, const Token& vowel, std::string& unit, std::string& reason) {
  const char v = vowel.text[0];
  if (name == "a") {  // the a-chung carrying the vowel
    if (vowel.isLong) {
      reason = "a long vowel on the a-chung, which has no long form";
      return false;
    }
    unit = std::string(1, v);
    return true;
  }
  unit = name;
  if (vowel.isLong) {
    if (FindStackOrZero(name + ":", true) == 0) {
      reason = "a long vowel on " + Quoted(name) + ", which has no long form";
      return false;
    }
    unit += v;  // typed doubled, as the word form takes a long vowel
    unit += v;
  } else if (v != 'a') {
    unit += v;
  }
  return true;
}

// Before the vowel: [prefix] stack, or nothing (the a-chen carries the vowel).
bool HeadUnits(const std::vector<Token>& t, size_t v, std::string_view text, std::vector<std::string>& units,
               std::string& reason) {
  std::vector<std::string> head;
  std::vector<bool> joined;  // "+" after this letter
  bool prefixDot = false;
  for (size_t i = 0; i < v; ++i) {
    if (t[i].kind == Kind::Letter) {
      head.push_back(t[i].text);
      joined.push_back(false);
    } else if (t[i].kind == Kind::Plus && !head.empty()) {
      joined.back() = true;
    } else if (t[i].kind == Kind::Dot && head.size() == 1 && !prefixDot) {
      prefixDot = true;
    } else {
      reason = "a misplaced " + Quoted(t[i].kind == Kind::Plus ? "+" : ".") + " in " + Quoted(text);
      return false;
    }
  }
  if (!joined.empty() && joined.back()) {
    reason = "a \"+\" before the vowel in " + Quoted(text);
    return false;
  }
  const Token& vowel = t[v];
  if (head.empty()) {
    std::string unit(1, static_cast<char>(vowel.text[0] - 'a' + 'A'));
    if (vowel.isLong) unit += vowel.text;
    units.push_back(unit);
    return true;
  }
  // The stack: after the ".", or the letters "+" joins at the end, or all
  // the letters when they make a stack, else all but a first prefix letter.
  size_t stackStart = 0;
  bool anyPlus = false;
  for (bool j : joined) anyPlus = anyPlus || j;
  if (prefixDot) {
    stackStart = 1;
  } else if (anyPlus) {
    stackStart = head.size() - 1;
    while (stackStart > 0 && joined[stackStart - 1]) --stackStart;
  } else {
    std::string whole;
    for (const std::string& l : head) whole += l;
    if (!IsStack(StackName(whole))) stackStart = 1;
  }
  std::string name;
  for (size_t i = stackStart; i < head.size(); ++i) name += head[i];
  name = StackName(name);
  if (!IsStack(name)) {
    reason = "the stack " + Quoted(StackShown({head.begin() + static_cast<long>(stackStart), head.end()})) +
             " is not in the letter-stack table";
    return false;
  }
  if (stackStart > 1 || (stackStart == 1 && !IsPrefixLetter(head[0]))) {
    reason = "the letters " + Quoted(StackShown(head)) + " make no stack of the letter-stack table";
    return false;
  }
  if (stackStart == 1) units.push_back(head[0]);
  std::string root;
  if (!RootUnit(name, vowel, root, reason)) return false;
  units.push_back(root);
  return true;
}

// After the vowel: each letter a unit (suffix, post-suffix), "+" joining
// letters into one stack; only an a-chung may carry a further vowel.
bool TailUnits(const std::vector<Token>& t, size_t v, std::string_view text, std::vector<std::string>& units,
               std::string& reason) {
  bool bareAchung = false, previousWasVowel = true;
  for (size_t i = v + 1; i < t.size(); ++i) {
    const Token& k = t[i];
    if (k.kind == Kind::Letter) {
      units.push_back(k.text);
      bareAchung = k.text == "a";
      previousWasVowel = false;
      while (i + 1 < t.size() && t[i + 1].kind == Kind::Plus) {
        if (i + 2 >= t.size() || t[i + 2].kind != Kind::Letter) {
          reason = "a \"+\" with no letter after it in " + Quoted(text);
          return false;
        }
        units.back() = StackName(units.back() + t[i + 2].text);
        bareAchung = false;
        i += 2;
      }
      if (!IsStack(units.back())) {
        reason = "the stack " + Quoted(units.back()) + " is not in the letter-stack table";
        return false;
      }
    } else if (k.kind == Kind::Vowel) {
      if (previousWasVowel) {
        reason = "two vowel signs in a row in " + Quoted(text) + " (the romanized code has no ai or au)";
        return false;
      }
      if (!bareAchung) {
        reason = "a second vowel in " + Quoted(text) + ": syllables are separated by blanks";
        return false;
      }
      if (!RootUnit("a", k, units.back(), reason)) return false;
      bareAchung = false;
      previousWasVowel = true;
    } else {
      reason = "a misplaced " + Quoted(k.kind == Kind::Plus ? "+" : ".") + " in " + Quoted(text);
      return false;
    }
  }
  return true;
}

bool ReadSyllable(std::string_view text, std::string_view mark, std::string& code, std::string& reason) {
  std::vector<Token> t;
  if (!Tokenize(text, mark, t, reason)) return false;
  size_t v = 0;
  while (v < t.size() && t[v].kind != Kind::Vowel) ++v;
  if (v == t.size()) {
    reason = "the syllable " + Quoted(text) + " has no vowel (EWTS writes the inherent a)";
    return false;
  }
  std::vector<std::string> units;
  if (!HeadUnits(t, v, text, units, reason) || !TailUnits(t, v, text, units, reason)) return false;
  for (const std::string& u : units) code += (code.empty() ? "" : "+") + u;
  return true;
}

}  // namespace

EwtsReading ReadEwts(std::string_view text, std::string_view achungMark) {
  EwtsReading r;
  std::vector<std::string> syllables;
  std::string current;
  auto close = [&] {
    if (!current.empty()) syllables.push_back(current);
    current.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ' || std::string_view("/|!;:_*@#$%").find(c) != std::string_view::npos) {
      // A blank is EWTS's tsheg, "*" its tsheg that does not break a line;
      // the shads and head marks stand between words as in Unicode text.
      close();
    } else if (c == '-') {
      // "-i" after a letter is the reversed vowel sign; after a vowel or at
      // the start of a syllable the hyphen parts syllables.
      const bool afterLetter = !current.empty() && current.back() != 'a' && current.back() != 'e' &&
                               current.back() != 'i' && current.back() != 'o' && current.back() != 'u' &&
                               current.back() != 'A' && current.back() != 'I' && current.back() != 'U';
      if (afterLetter && i + 1 < text.size() && (text[i + 1] == 'i' || text[i + 1] == 'I')) {
        r.reason = "the reversed vowel sign -i has no place in the romanized code";
        return r;
      }
      close();
    } else if (text.substr(i, 3) == "\xE0\xBC\x8B" || text.substr(i, 3) == "\xE0\xBC\x8C") {
      close();
      i += 2;
    } else if (static_cast<unsigned char>(c) >= 0x80) {
      r.reason = "Wylie is written in Latin letters; this text holds other characters";
      return r;
    } else {
      current += c;
    }
  }
  close();
  if (syllables.empty()) {
    r.reason = "no Tibetan";
    return r;
  }
  for (const std::string& s : syllables) {
    std::string code;
    if (!ReadSyllable(s, achungMark, code, r.reason)) return r;
    r.code += (r.code.empty() ? "" : "'") + code;
  }
  r.ok = true;
  return r;
}

}  // namespace morv::exchange
