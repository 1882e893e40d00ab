// Reading glyph records: text fields without their trailing blanks, the four
// stroke numbers as little-endian floats rounded to the nearest whole number,
// and harmless values from records that are missing or damaged.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/Platform.h"
#include "script/Glyphs.h"
#include "support/ProgramTest.h"

namespace morv {
namespace {

std::string Float(float f) {
  const uint32_t bits = std::bit_cast<uint32_t>(f);
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
  return out;
}

std::string Record(std::string_view name, std::string_view root, std::string_view top, std::string_view bottom,
                   std::string_view onset, float a, float b, float c, float d) {
  auto field = [](std::string_view s, size_t w) {
    std::string f(s);
    f.resize(w, ' ');
    return f;
  };
  return field(name, 5) + field(root, 5) + field(top, 2) + field(bottom, 2) + field(onset, 4) + Float(a) + Float(b) +
         Float(c) + Float(d);
}

class GlyphRecordTest : public test::ProgramTest {};

TEST_F(GlyphRecordTest, FieldsAndStrokes) {
  WriteFile("lista.ord",
            Record("k", "k", "n", "n", "k", 12.0f, 2.5f, 3.5f, 0.0f) +
                Record("\xF5shr", "sh", "n", "r",
                       "\xAB"
                       "sh",
                       40.4f, 40.6f, -1.0f, 7.0f) +
                Record("!k:", "k", "", "rw", "k:", std::numeric_limits<float>::quiet_NaN(), 1e9f, 5.0f, 0.0f));
  OpenRecordFile("lista.ord", 7, 34);

  GlyphRecord k = ReadGlyph(1);
  EXPECT_EQ(k.name, "k");
  EXPECT_EQ(k.rootLetter, "k");
  EXPECT_EQ(k.topCode, "n");
  EXPECT_EQ(k.bottomCode, "n");
  EXPECT_EQ(k.onset, "k");
  EXPECT_EQ(k.strokes, (std::array<int, 4>{12, 2, 4, 0}));  // halves go to the even number

  GlyphRecord shr = ReadGlyph(2);
  EXPECT_EQ(shr.name, "\xF5shr");  // the mark stays for the caller to remove
  EXPECT_EQ(shr.rootLetter, "sh");
  EXPECT_EQ(shr.bottomCode, "r");
  EXPECT_EQ(shr.onset,
            "\xAB"
            "sh");
  EXPECT_EQ(shr.strokes, (std::array<int, 4>{40, 41, -1, 7}));

  GlyphRecord longK = ReadGlyph(3);
  EXPECT_EQ(longK.topCode, "");  // empty, which differs from "n"
  EXPECT_EQ(longK.bottomCode, "rw");
  EXPECT_EQ(longK.strokes, (std::array<int, 4>{0, 0, 5, 0}));  // no number from NaN or 1e9

  // A record beyond the end reads as zeros: empty texts, no strokes.
  GlyphRecord missing = ReadGlyph(4);
  EXPECT_EQ(missing.name, "");
  EXPECT_EQ(missing.onset, "");
  EXPECT_EQ(missing.strokes, (std::array<int, 4>{0, 0, 0, 0}));
}

}  // namespace
}  // namespace morv
