// Drawing Tibetan script from the glyph file (lista.ord, channel 7) and the
// stroke file (mainfont.ord, channel 9).
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace morv {

struct GlyphRecord {
  std::string name;  // trailing blanks removed; may begin with a mark
  std::string rootLetter, topCode, bottomCode, onset;
  std::array<int, 4> strokes{};
};

GlyphRecord ReadGlyph(int stackNumber);
void DrawStack(const GlyphRecord& glyph, char vowel);
void DrawTibetanWord(std::string_view word);
void DrawTsheg();
void DrawShad();

}  // namespace morv
