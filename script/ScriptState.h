// State of this subsystem that only its own routines use, kept for one run of
// the program and rebuilt afresh by a restart (ui/ProgramState.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/DrawProgram.h"

namespace morv {

// The words drawn so far, each as the pixels its strokes drew (or nothing
// when they must be drawn one by one), all read from the font files as they
// stood at the two channel versions (ChannelVersion): a change to either file
// and the words are read again.
struct WordDrawings {
  static constexpr size_t kMaxWords = 4096, kMaxPixels = size_t{1} << 19, kMaxWordSize = 80;

  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  uint64_t glyphVersion = 0, strokeVersion = 0;
  size_t pixels = 0;  // in all the drawings kept
  std::unordered_map<std::string, std::optional<FixedDrawing>, Hash, std::equal_to<>> words;
};

struct ScriptState {
  // Rows the last table lookup read (the analysis never needs it; it shows
  // where a scan started and stopped).
  int lastRowsRead = 0;
  WordDrawings wordDrawings;
};

}  // namespace morv
