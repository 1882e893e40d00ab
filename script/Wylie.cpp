// Turrell Wylie output of a romanized word.
//
// The romanized code already spells most letters as Wylie does; the work is
// in the positions where a letter means something else: a vowel unit at the
// edge of a syllable is an a-chung carrying that vowel, a lone "a" there is
// the a-chung itself, a prefix g before the root y needs the full stop that
// keeps "g.y" apart from the stack "gy", and the code's ":" is written as the
// vowel doubled. The a-chung is written with the mark the learner chose.
//
// Inside a syllable the code cannot tell the a-chung from a vowel sign, so
// an a-chung that carries a second vowel (ki+u+s, ba+a+m) must get its mark
// wherever it stands, or the output reads as one vowel run (kius). A lone
// "a" that opens a syllable is the prefix a-chung only when the next unit is
// the root, a consonant with its vowel written (a+gro); otherwise it is the
// root itself and keeps its vowel (a+g is 'ag, a alone is 'a).
#include <algorithm>

#include "editions/Edition.h"
#include "platform/Strings.h"
#include "script/StackTable.h"
#include "ui/ProgramState.h"

namespace morv {

std::string_view CurrentAchungMark() {
  if constexpr (kEdition12) {
    return "'";
  } else {
    return TheGlobals().AchungMark;
  }
}

namespace {

bool IsSeparator(char c) { return c == '+' || c == '\''; }

// The unit that starts at `start` (just after a separator): consonant
// letters followed by a written vowel.
bool IsConsonantWithVowel(std::string_view word, size_t start) {
  if (start >= word.size() || IsSeparator(word[start]) || IsVowelLetter(word[start])) return false;
  for (size_t i = start; i < word.size() && !IsSeparator(word[i]); ++i)
    if (IsVowelLetter(word[i]) || word[i] == ':') return true;
  return false;
}

}  // namespace

void AppendWylieText(std::string& out, std::string_view word, std::string_view mark) {
  // Written through a pointer into room for the longest text the word can
  // give (each letter at most the mark and two letters), then cut to size.
  const size_t begin = out.size();
  out.resize(begin + word.size() * (mark.size() + 2));
  char* const first = out.data() + begin;
  char* w = first;
  auto putMark = [&w, mark] { w = std::copy(mark.begin(), mark.end(), w); };
  int n = 0, u = 0;
  bool vowelSeen = false;   // a vowel is written earlier in the syllable
  bool vowelPiece = false;  // the last piece written is a vowel letter alone
  for (size_t i = 0; i < word.size(); ++i) {
    const char x = word[i];
    const bool last = i + 1 == word.size();
    const char next = last ? '\0' : word[i + 1];
    ++n;
    if (x == '+') {
      ++u;
      continue;
    }
    char* const start = w;
    const bool edge = (n == 1 && next == '+') || (u == 1 && (next == '\'' || last));
    // A unit of one letter: the a-chung (or a-chen) with its vowel.
    const bool loneUnit = (i == 0 || IsSeparator(word[i - 1])) && (last || IsSeparator(next));
    // A final a-chung as third unit, at the end of the word or of a syllable
    // inside it (d+ga+a'ba gives dga'-ba, not dgaa-ba). Inside the word only
    // a unit that is the a-chung alone counts: the vowel of a third unit such
    // as sa stays a vowel there.
    const bool achungUnitEnds = next == '\'' && i > 0 && word[i - 1] == '+';
    if (loneUnit && u >= 1 && vowelSeen && (x == 'e' || x == 'i' || x == 'o' || x == 'u')) {
      putMark();
      *w++ = x;
    } else if (loneUnit && x == 'a' && u >= 1 && vowelSeen && next == '+') {
      putMark();  // the a-chung carrying a, with more letters after it
      *w++ = 'a';
    } else if (loneUnit && x == 'a' && u == 0 && !(next == '+' && IsConsonantWithVowel(word, i + 2))) {
      putMark();  // the a-chung as the root: a+g, a+i, a alone
      *w++ = 'a';
    } else if (u == 2 && (last || achungUnitEnds) && x == 'a') {
      putMark();
    } else if (edge) {
      if (n != 1 && !vowelPiece) {
        *w++ = x;
      } else if (x == 'a') {
        putMark();
        if (u == 1) *w++ = 'a';
      } else if (x == 'e' || x == 'i' || x == 'o' || x == 'u') {
        putMark();
        *w++ = x;
      } else if (x == 'g' && n == 1 && i + 2 < word.size() && word[i + 2] == 'y') {
        *w++ = 'g';
        *w++ = '.';
      } else {
        *w++ = x;
      }
    } else if (x == '\'') {
      *w++ = '-';
    } else if (x == ':') {
      *w++ = Lower(i > 0 ? word[i - 1] : ':');
    } else {
      *w++ = x;
    }
    vowelPiece = w - start == 1 && IsVowelLetter(*start);
    if (IsVowelLetter(x) || x == ':') vowelSeen = true;
    if (x == '\'') {
      n = u = 0;
      vowelSeen = false;
    }
  }
  out.resize(begin + static_cast<size_t>(w - first));
}

std::string WylieText(std::string_view word, std::string_view mark) {
  std::string out;
  out.reserve(word.size() + 4);
  AppendWylieText(out, word, mark);
  return out;
}

}  // namespace morv
