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
#include "platform/Strings.h"
#include "script/Glyphs.h"
#include "ui/Channels.h"

namespace morv {

namespace {

std::string_view Field(std::string_view record, size_t offset, size_t width) {
  return WithoutTrailingPadding(record.substr(offset, width));
}

int StrokeNumber(std::string_view record, size_t offset) {
  uint32_t bits;
  std::memcpy(&bits, record.data() + offset, 4);
  if constexpr (std::endian::native == std::endian::big)
    bits = (bits >> 24) | ((bits >> 8) & 0xFF00) | ((bits << 8) & 0xFF0000) | (bits << 24);
  // The files hold 0 and whole numbers from 1 to 32767 (exponent 0 to 14, no
  // fraction bits), taken straight from the bits: a page of the browser reads
  // two hundred of them, and the floating-point tests cost more than the rest
  // of the record.
  if ((bits << 1) == 0) return 0;
  const uint32_t exponent = (bits >> 23) & 0xFF, mantissa = bits & 0x7FFFFF;
  if ((bits >> 31) == 0 && exponent >= 127 && exponent <= 141) {
    const uint32_t shift = 23 - (exponent - 127);
    if ((mantissa & ((1u << shift) - 1)) == 0) return static_cast<int>((mantissa | 0x800000) >> shift);
  }
  const float value = std::bit_cast<float>(bits);
  if (!std::isfinite(value) || std::fabs(value) > 32767.0f) return 0;
  return static_cast<int>(std::nearbyint(value));
}

}  // namespace

GlyphView ViewGlyph(std::span<const char, kGlyphRecordLength> bytes) {
  const std::string_view record(bytes.data(), bytes.size());
  GlyphView glyph;
  glyph.rootLetter = Field(record, 5, 5);
  glyph.topCode = Field(record, 10, 2);
  glyph.bottomCode = Field(record, 12, 2);
  for (size_t i = 0; i < 4; ++i) glyph.strokes[i] = StrokeNumber(record, 18 + 4 * i);
  return glyph;
}

GlyphRecord ReadGlyph(int stackNumber) {
  char bytes[kGlyphRecordLength];
  ReadRecordInto(kGlyphChannel, stackNumber, bytes);
  const GlyphView view = ViewGlyph(bytes);
  const std::string_view record(bytes, sizeof bytes);
  GlyphRecord glyph;
  glyph.name = Field(record, 0, 5);
  glyph.rootLetter = view.rootLetter;
  glyph.topCode = view.topCode;
  glyph.bottomCode = view.bottomCode;
  glyph.onset = Field(record, 14, 4);
  glyph.strokes = view.strokes;
  return glyph;
}

}  // namespace morv
