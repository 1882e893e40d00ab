// The conversions of typed Tibetan. The learner types the inherent vowel or
// not as habit has it and doubles a vowel for its long form; the code wants
// neither the inherent vowel (the analysis writes it out again on the root)
// nor a doubled vowel (":" stands for the length).
#include "input/TypedText.h"
#include "platform/Strings.h"

namespace morv {

namespace {

bool IsUpperVowel(char c) { return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U'; }

}  // namespace

TypedWord ConvertTypedText(std::string_view typed) {
  const std::string_view text = WithoutOuterBlanks(typed);
  TypedWord result;
  // Written through a pointer into room for the longest code the text can
  // give (two characters for each), then cut to size.
  std::string& out = result.code;
  out.resize(text.size() * 2);
  char* w = out.data();
  char prev = 0;  // 0: nothing read yet
  for (size_t i = 0; i < text.size(); ++i) {
    const char x = text[i];
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (x == '+' || x == '\'') {
      if (i + 1 == text.size()) break;
      *w++ = x;
      ++result.units;
      prev = x;
    } else if (IsUpperVowel(x)) {
      if (next == Lower(x)) {
        *w++ = x;
        *w++ = ':';
        ++i;
      } else {
        *w++ = (next == '+' || next == '\'' || next == '\0') ? x : Lower(x);
        prev = x;
      }
    } else if (prev != 0 && x == Lower(prev)) {
      if (x == 'a') {
        *w++ = 'a';
        *w++ = ':';
      } else if (IsVowelLetter(x)) {
        *w++ = ':';
      }
      prev = x;
    } else if (x == 'a') {
      if (prev == 0 || prev == '+' || prev == '\'') *w++ = 'a';
      prev = 'a';
    } else {
      *w++ = x;
      prev = x;
    }
  }
  out.resize(static_cast<size_t>(w - out.data()));
  ++result.units;
  result.refused = result.units > 14;
  return result;
}

std::string NormaliseLetter(std::string_view letter) {
  std::string s(letter);
  if (s.size() < 2) return s;
  const char last = Lower(s.back());
  const char before = Lower(s[s.size() - 2]);
  if (last == 'a') {
    if (before == 'a')
      s.back() = ':';
    else
      s.pop_back();
  } else if (IsVowelLetter(last) && before == last) {
    s.back() = ':';
  }
  return s;
}

std::string ExpectedLetters(std::string_view tibetan) {
  const std::string_view t = WithoutTrailingBlanks(tibetan);
  std::string out;
  char mark = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    const char x = t[i];
    if (x == 'a') {
      if (mark == '+' || mark == '\'' || i == 0 || (i + 1 < t.size() && t[i + 1] == ':')) out += x;
      mark = 0;
    } else if (x == '+' || x == '\'') {
      out += x;
      mark = x;
    } else {
      out += x;
      mark = 0;
    }
  }
  return out;
}

}  // namespace morv
