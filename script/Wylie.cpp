// Turrell Wylie output of a romanized word.
//
// The romanized code already spells most letters as Wylie does; the work is
// in the positions where a letter means something else: a vowel unit at the
// edge of a syllable is an a-chung carrying that vowel, a lone "a" there is
// the a-chung itself, a prefix g before the root y needs the full stop that
// keeps "g.y" apart from the stack "gy", and the code's ":" is written as the
// vowel doubled. The a-chung is written with the mark the learner chose.
#include "editions/Edition.h"
#include "frame/ProgramState.h"
#include "script/StackTable.h"

namespace morv {

std::string_view CurrentAchungMark() {
  if constexpr (kEdition12) {
    return "'";
  } else {
    return G().AchungMark;
  }
}

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsLowerVowelPiece(std::string_view piece) {
  if (piece.size() != 1) return false;
  const char c = Lower(piece[0]);
  return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

}  // namespace

std::string WylieText(std::string_view word) {
  const std::string_view mark = CurrentAchungMark();
  std::string out;
  out.reserve(word.size() + 4);
  int n = 0, u = 0;
  std::string prev;
  std::string piece;
  for (size_t i = 0; i < word.size(); ++i) {
    const char x = word[i];
    const bool last = i + 1 == word.size();
    const char next = last ? '\0' : word[i + 1];
    ++n;
    piece.clear();
    const bool edge = (n == 1 && next == '+') || (u == 1 && (next == '\'' || last));
    // A final a-chung as third unit, at the end of the word or of a syllable
    // inside it (d+ga+a'ba gives dga'-ba, not dgaa-ba). Inside the word only
    // a unit that is the a-chung alone counts: the vowel of a third unit such
    // as sa stays a vowel there.
    const bool achungUnitEnds = next == '\'' && i > 0 && word[i - 1] == '+';
    if (u == 2 && (last || achungUnitEnds) && x == 'a') {
      piece = mark;
    } else if (edge) {
      if (n != 1 && !IsLowerVowelPiece(prev)) {
        piece = x;
      } else if (x == 'a') {
        piece = mark;
        if (u == 1) piece += 'a';
      } else if (x == 'e' || x == 'i' || x == 'o' || x == 'u') {
        piece = mark;
        piece += x;
      } else if (x == 'g' && n == 1 && i + 2 < word.size() && word[i + 2] == 'y') {
        piece = "g.";
      } else {
        piece = x;
      }
    } else if (x == '\'') {
      piece = "-";
    } else if (x == ':') {
      piece = Lower(i > 0 ? word[i - 1] : ':');
    } else {
      piece = x;
    }
    if (x == '+') {
      ++u;
    } else {
      out += piece;
      prev = piece;
    }
    if (x == '\'') n = u = 0;
  }
  return out;
}

}  // namespace morv
