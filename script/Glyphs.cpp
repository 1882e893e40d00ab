// Drawing letter stacks and words from the two font files.
//
// A stack is up to four stroke records of mainfont.ord (channel 9), chosen by
// its glyph record, then the record of its vowel sign, which the program picks
// from the stack's root letter and its top and bottom codes: one sign record
// serves every stack of its class, so the fonts give all stacks of a class the
// same place where that sign attaches. Every draw reads the records from the
// files again, which keeps a replaced font file in effect at once; the
// records are read into buffers on the stack and the glyph record's fields
// are used where they lie, since a page of the browser draws a hundred stacks.
#include <string>

#include "platform/Platform.h"
#include "script/Glyphs.h"
#include "script/StackTable.h"
#include "ui/Channels.h"

namespace morv {

namespace {

bool IsOneOf(std::string_view s, std::initializer_list<std::string_view> set) {
  for (std::string_view t : set)
    if (s == t) return true;
  return false;
}

GlyphView ViewOf(const GlyphRecord& glyph) {
  return {glyph.rootLetter, glyph.topCode, glyph.bottomCode, glyph.strokes};
}

int VowelRecordOf(const GlyphView& glyph, char vowel) {
  auto tsa = [&] { return IsOneOf(glyph.rootLetter, {"ts", "tsh", "dz"}); };
  switch (vowel) {
    case 'i': return tsa() ? 154 : 155;
    case 'e': return tsa() ? 156 : 157;
    case 'o': return tsa() ? 158 : 159;
    case 'u': {
      const bool topNone = glyph.topCode == "n", bottomNone = glyph.bottomCode == "n";
      if (!topNone && !bottomNone) return 160;
      if (topNone != bottomNone) return glyph.bottomCode == "rw" ? 161 : 162;
      // Letters whose stem runs down below the others take their u lower.
      return IsOneOf(glyph.rootLetter, {"k", "kh", "g", "ny", "T", "t", "h", "D", "d", "N", "n", "w", "zh", "SH", "sh"})
                 ? 164
                 : 165;
    }
    default: return 0;
  }
}

void DrawStrokeRecord(int record) {
  char bytes[kStrokeRecordLength];
  ReadRecordInto(kStrokeChannel, record, bytes);
  DrawCommands(std::string_view(bytes, sizeof bytes));
}

void DrawStackOf(const GlyphView& glyph, char vowel) {
  for (int stroke : glyph.strokes) {
    if (stroke <= 0) break;
    DrawStrokeRecord(stroke);
  }
  // A superscribed ra leaves the pen 4 below the head line (but not over ny,
  // whose ra keeps its full form); the vowel signs are drawn from the head line.
  if (glyph.topCode == "r" && glyph.rootLetter != "ny") DrawCommands("BU4");
  if (int record = VowelRecordOf(glyph, vowel)) DrawStrokeRecord(record);
}

}  // namespace

int VowelRecord(const GlyphRecord& glyph, char vowel) { return VowelRecordOf(ViewOf(glyph), vowel); }

void DrawStack(const GlyphRecord& glyph, char vowel) { DrawStackOf(ViewOf(glyph), vowel); }

void DrawTibetanWord(std::string_view word) {
  UnitReader units(word);
  StackUnit unit;
  char record[kGlyphRecordLength];
  while (units.Next(unit)) {
    ReadRecordInto(kGlyphChannel, unit.stack, record);
    DrawStackOf(ViewGlyph(record), unit.vowel);
    if (unit.separator == '\'') DrawTsheg();
  }
}

void DrawTsheg() { DrawCommands("NR3 F1 R1 E1 BR4"); }

void DrawShad() { DrawCommands("R1 ND17 BR4"); }

}  // namespace morv
