// The shipped font for tests that draw with it, and a small glyph file for
// tests of the script engine: one 34-byte record for
// each of the 168 stacks, whose onset is the stack's own name without its mark
// (cut to the 4 bytes of the field), so that a transcription shows plainly
// which stack and which table rows it was made from. No strokes.
#pragma once

#include <fstream>
#include <string>

#include "platform/DataFiles.h"
#include "platform/Platform.h"
#include "script/Glyphs.h"
#include "script/StackTable.h"
#include "ui/Channels.h"

namespace morv::test {

inline std::string GlyphFixtureRecord(int number) {
  std::string record(34, '\0');
  auto put = [&](size_t offset, size_t width, std::string_view text) {
    std::string field(text.substr(0, width));
    field.resize(width, ' ');
    record.replace(offset, width, field);
  };
  const std::string_view name = StackTable[number - 1].name;
  put(0, 5, name);
  put(5, 5, WithoutMark(name).substr(0, 1));
  put(10, 2, "n");
  put(12, 2, "n");
  put(14, 4, WithoutMark(name));
  return record;
}

inline void WriteGlyphFixture(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  for (int n = 1; n <= 168; ++n) out << GlyphFixtureRecord(n);
}

// Opens the shipped glyph and stroke files on their channels, as start-up
// does, for tests that draw with the real font.
inline void OpenShippedFonts() {
  OpenRecordFile(LocateDataFile("lista.ord"), kGlyphChannel, kGlyphRecordLength);
  OpenRecordFile(LocateDataFile("mainfont.ord"), kStrokeChannel, kStrokeRecordLength);
}

// Writes the fixture and opens it on channel 7 as start-up would.
inline void OpenGlyphFixture(const std::string& path = "lista.ord") {
  WriteGlyphFixture(path);
  OpenRecordFile(path, 7, 34);
}

}  // namespace morv::test
