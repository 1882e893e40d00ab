// Reading one record of the glyph file (kGlyphChannel, 34 bytes a record).
//
// Text fields lose their trailing blanks. Zero bytes are trimmed as well: a
// record beyond the end of the file (or of a file that start-up had to create
// empty) reads as zeros, and those must not turn into onsets or letter names.
// Stroke numbers are IEEE single-precision, little-endian, rounded to the
// nearest whole number; a value that is not a plausible record number (not
// finite, or beyond the 16-bit range) counts as 0, which ends the list.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/Platform.h"
#include "script/Glyphs.h"
#include "ui/Channels.h"
#include "platform/Text.h"

namespace morv {

namespace {

std::string Field(std::string_view record, size_t offset, size_t width) {
  const std::string_view text = WithoutTrailingPadding(record.substr(offset, width));
  return std::string(text);
}

int StrokeNumber(std::string_view record, size_t offset) {
  uint32_t bits = 0;
  for (int i = 3; i >= 0; --i) bits = (bits << 8) | static_cast<unsigned char>(record[offset + i]);
  const float value = std::bit_cast<float>(bits);
  if (!std::isfinite(value) || std::fabs(value) > 32767.0f) return 0;
  return static_cast<int>(std::nearbyint(value));
}

}  // namespace

GlyphRecord ReadGlyph(int stackNumber) {
  char bytes[34];
  ReadRecordInto(kGlyphChannel, stackNumber, bytes);
  const std::string_view record(bytes, sizeof bytes);
  GlyphRecord glyph;
  glyph.name = Field(record, 0, 5);
  glyph.rootLetter = Field(record, 5, 5);
  glyph.topCode = Field(record, 10, 2);
  glyph.bottomCode = Field(record, 12, 2);
  glyph.onset = Field(record, 14, 4);
  for (size_t i = 0; i < 4; ++i) glyph.strokes[i] = StrokeNumber(record, 18 + 4 * i);
  return glyph;
}

}  // namespace morv
