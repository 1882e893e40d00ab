// The alphabet drill's items: one letter stack or one small syllable of a
// group, with the two readings a learner may be asked for.
//
// Building an item is kept apart from the screen so that each group can be
// checked on its own: it takes the group, the reading and a source of random
// picks, reads the glyph records it needs, and returns what to draw and what
// to expect. The drill itself feeds it the program's generator.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "script/Glyphs.h"

namespace morv {

// A number from 1 to n.
using DrillPick = std::function<int(int n)>;

// 1 + floor(n x RandomGenerator::Fraction()), computed exactly from the generator.
int PickFrom(int n);

// "s" (4 times in 10) or the empty text; the final does not change the odds.
std::string PickPostSuffix(std::string_view final, const DrillPick& pick = PickFrom);

struct DrillItem {
  int group = 0;  // the group asked (2 to 8 on a turn of the whole alphabet)
  int stack = 0;  // groups 1 to 5: the stack drawn with `vowel`
  GlyphRecord glyph;
  char vowel = 'a';
  std::string word;  // groups 6 to 8: the romanized word drawn
  std::string wylie;
  std::string phonetic;
};

// group 1 to 9, readingMode 1 (Classical) or 2 (Amdo).
DrillItem BuildDrillItem(int group, int readingMode, const DrillPick& pick = PickFrom);

}  // namespace morv
