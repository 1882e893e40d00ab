// Drawing letter stacks and words from the two font files.
//
// A stack is up to four stroke records of mainfont.ord (channel 9), chosen by
// its glyph record, then the record of its vowel sign, which the program picks
// from the stack's root letter and its top and bottom codes: one sign record
// serves every stack of its class, so the fonts give all stacks of a class the
// same place where that sign attaches. The records are read into buffers on
// the stack and the glyph record's fields are used where they lie; a word
// drawn once is kept as its pixels (see DrawTibetanWord).
#include <optional>
#include <string>

#include "platform/DrawProgram.h"
#include "platform/Platform.h"
#include "script/Glyphs.h"
#include "script/ScriptState.h"
#include "script/StackTable.h"
#include "ui/Channels.h"
#include "ui/ProgramState.h"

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

// The stroke record's bytes handed to `draw`, which draws them.
template <class Draw>
void DrawStrokeRecord(int record, Draw& draw) {
  char bytes[kStrokeRecordLength];
  ReadRecordInto(kStrokeChannel, record, bytes);
  draw(std::string_view(bytes, sizeof bytes));
}

template <class Draw>
void DrawStackOf(const GlyphView& glyph, char vowel, Draw& draw) {
  for (int stroke : glyph.strokes) {
    if (stroke <= 0) break;
    DrawStrokeRecord(stroke, draw);
  }
  // A superscribed ra leaves the pen 4 below the head line (but not over ny,
  // whose ra keeps its full form); the vowel signs are drawn from the head line.
  if (glyph.topCode == "r" && glyph.rootLetter != "ny") draw("BU4");
  if (int record = VowelRecordOf(glyph, vowel)) DrawStrokeRecord(record, draw);
}

constexpr std::string_view kTsheg = "NR3 F1 R1 E1 BR4";

// Reads the word's records and draws its strings one by one, handing each to
// `draw` besides.
template <class Draw>
void DrawWordFromFiles(std::string_view word, Draw& draw) {
  UnitReader units(word);
  StackUnit unit;
  char record[kGlyphRecordLength];
  while (units.Next(unit)) {
    ReadRecordInto(kGlyphChannel, unit.stack, record);
    DrawStackOf(ViewGlyph(record), unit.vowel, draw);
    if (unit.separator == '\'') draw(kTsheg);
  }
}

}  // namespace

int VowelRecord(const GlyphRecord& glyph, char vowel) { return VowelRecordOf(ViewOf(glyph), vowel); }

void DrawStack(const GlyphRecord& glyph, char vowel) {
  auto draw = [](std::string_view text) { DrawCommands(text); };
  DrawStackOf(ViewOf(glyph), vowel, draw);
}

// A page of the browser draws some fifty stacks, each of a glyph record and
// up to five stroke records; read and looked up afresh every time, they cost
// more than the pixels. A word is therefore kept as the pixels it drew, under
// its exact bytes and the versions of the two font files, which every opening
// of a channel and every write to its file changes: a replaced or edited font
// takes effect at once, and while faults may be injected every draw reads its
// records. Words whose strings are not relative moves alone, or that met an
// error, are kept as such and drawn from the files every time.
void DrawTibetanWord(std::string_view word) {
  WordDrawings& kept = Program().Part<ScriptState>().wordDrawings;
  const uint64_t glyphs = ChannelVersion(kGlyphChannel), strokes = ChannelVersion(kStrokeChannel);
  const bool keepable = glyphs != 0 && strokes != 0 && word.size() <= WordDrawings::kMaxWordSize;
  if (keepable) {
    if (kept.glyphVersion != glyphs || kept.strokeVersion != strokes) {
      kept.words.clear();
      kept.pixels = 0;
      kept.glyphVersion = glyphs;
      kept.strokeVersion = strokes;
    }
    if (auto it = kept.words.find(word); it != kept.words.end()) {
      if (it->second && DrawFixedDrawing(*it->second)) return;
      auto draw = [](std::string_view text) { DrawCommands(text); };
      DrawWordFromFiles(word, draw);
      return;
    }
  }
  std::optional<FixedDrawing> drawing(std::in_place);
  auto draw = [&](std::string_view text) {
    DrawCommands(text);
    if (drawing && !drawing->Append(text)) drawing.reset();
  };
  DrawWordFromFiles(word, draw);
  if (!keepable || ChannelVersion(kGlyphChannel) != glyphs || ChannelVersion(kStrokeChannel) != strokes) return;
  // A unit the table does not know was read as stack 0, a record the files
  // cannot have: that drawing met an error.
  UnitReader units(word, true);
  for (StackUnit unit; drawing && units.Next(unit);)
    if (unit.stack == 0) drawing.reset();
  const size_t pixels = drawing ? drawing->pixels.size() : 0;
  if (kept.words.size() >= WordDrawings::kMaxWords || kept.pixels + pixels > WordDrawings::kMaxPixels) {
    kept.words.clear();
    kept.pixels = 0;
  }
  kept.pixels += pixels;
  kept.words.emplace(word, std::move(drawing));
}

void DrawTsheg() { DrawCommands(kTsheg); }

void DrawShad() { DrawCommands("R1 ND17 BR4"); }

}  // namespace morv
