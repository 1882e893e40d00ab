// Drawing Tibetan script from the glyph file (lista.ord, channel 7) and the
// stroke file (mainfont.ord, channel 9).
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace morv {

struct GlyphRecord {
  std::string name;  // trailing blanks removed; may begin with a mark
  std::string rootLetter, topCode, bottomCode, onset;
  std::array<int, 4> strokes{};
};

inline constexpr size_t kGlyphRecordLength = 34;
inline constexpr size_t kStrokeRecordLength = 50;

// The fields of a glyph record that drawing needs, read in place from the
// record's bytes (trailing blanks and zero bytes removed, as in GlyphRecord).
struct GlyphView {
  std::string_view rootLetter, topCode, bottomCode;
  std::array<int, 4> strokes{};
};
GlyphView ViewGlyph(std::span<const char, kGlyphRecordLength> record);

GlyphRecord ReadGlyph(int stackNumber);
// The stroke record of the vowel sign drawn for this stack (154 to 165), or 0
// for the vowel "a", which has no sign.
int VowelRecord(const GlyphRecord& glyph, char vowel);
void DrawStack(const GlyphRecord& glyph, char vowel);
void DrawTibetanWord(std::string_view word);
void DrawTsheg();
void DrawShad();

}  // namespace morv
