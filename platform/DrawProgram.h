// A drawing string parsed into its commands, and the cache of parsed strings.
//
// Parsing depends on the string's bytes alone, never on the graphics state,
// so a string parsed once can be run again in any state. The screens redraw
// the same few hundred strings (the font's stroke records, the pen moves of
// the browser and the charts) many times a second; each is parsed on its
// first use and afterwards found by its exact bytes, so a stroke record read
// afresh from a changed font file is a new key and never meets a stale parse.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace morv {

// The pen may wander far off the screen; it is held within this many pixels
// of the origin so that its 1/256 representation never overflows.
constexpr int64_t kPenLimit = int64_t{1} << 22;

inline int32_t ClampPen(int64_t v256) {
  return static_cast<int32_t>(std::clamp(v256, -kPenLimit * 256, kPenLimit * 256 + 255));
}

struct DrawOp {
  enum class Kind : uint8_t {
    Move,    // relative move by (a, b), scaled and turned when run
    MoveTo,  // to the pen position (a, b) in 1/256 pixel
    Colour,  // drawing colour a
    Scale,   // scale a
    Angle,   // angle a degrees
    Fill,    // flood fill in colour a up to the border colour b
    Fail,    // the string's error: everything before it stays drawn
  };
  Kind kind = Kind::Fail;
  // The B and N prefixes pending when a move comes.
  bool blank = false, keepPen = false;
  int32_t a = 0, b = 0;
};

// A parsed string. A string of relative moves alone (the stroke records of
// the font, the browser's "BD28") draws, while no scale or angle is set, the
// same pixels relative to the pen's pixel wherever the pen stands; those are
// worked out once, so that where they all fall inside the clip rectangle the
// string costs one write a pixel. So does such a string after one blank move
// to a place ("BM30,42 BD28 BD28", the browser's way to a row), from there.
struct DrawProgram {
  std::vector<DrawOp> ops;  // up to the first error, which ends them as a Fail
  bool fixed = false;       // every command is a relative move, but for `startsAt`
  // With `fixed`: the string begins with a blank move to (startX256, startY256).
  bool startsAt = false;
  int32_t startX256 = 0, startY256 = 0;
  // With `fixed`: the rectangle the pen's positions span (moves without
  // drawing included), the pen's offset at the end, and each pixel drawn, as
  // y * kScreenWidth + x from the pen's pixel, once.
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  int32_t penDx = 0, penDy = 0;
  std::vector<int32_t> pixels;
};

DrawProgram ParseDrawString(std::string_view text);

// Strings of relative moves alone drawn one after another, each from where the
// one before left the pen, worked out as one: their pixels from the first
// one's pen pixel, the rectangle of the pen's positions and its offset at the
// end, as DrawProgram holds them for one string. A word of the script is such
// a list (its stacks' strokes, its vowel signs and dots).
struct FixedDrawing {
  std::vector<int32_t> pixels;  // once each, sorted
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  int32_t penDx = 0, penDy = 0;

  // Adds `text`, drawn where the strings so far leave the pen; false (and the
  // drawing unusable) when it is not a string of relative moves alone.
  bool Append(std::string_view text);
};

// Draws a worked-out list of strings as DrawCommands would draw them one by
// one, when it can: false, with nothing drawn, when the graphics state (a
// scale or angle, a traced drawing, the text screen) or the clip rectangle
// needs the strings run one by one.
bool DrawFixedDrawing(const FixedDrawing& drawing);

// Whether DrawCommands would run `text` to its end without an error, in any
// graphics state: the commands alone are read, nothing is drawn or kept.
bool DrawStringValid(std::string_view text);

// A parsed string as the cache hands it out.
struct DrawView {
  std::span<const DrawOp> ops;
  bool fixed = false;
  bool startsAt = false;
  int32_t startX256 = 0, startY256 = 0;
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  int32_t penDx = 0, penDy = 0;
  std::span<const int32_t> pixels;
};

class DrawCache {
 public:
  // The parse of `text`, valid until the next call.
  const DrawView& Find(std::string_view text);

 private:
  // Bounds on what the cache holds; when full it starts again empty. Longer
  // strings are parsed on every use.
  static constexpr size_t kMaxEntries = 1024, kMaxArena = size_t{1} << 18, kMaxOps = size_t{1} << 16,
                          kMaxTextSize = 256, kSlots = 2048;

  // Open addressing, each slot holding its entry whole; the texts and pixels
  // lie side by side in one arena that never moves (its room is reserved
  // once), so that a hit reads the slot and, for a text longer than 8 bytes,
  // its text: the drawing of a page leaves little in the nearest cache.
  // `tag` is the high half of the text's hash, `head` its first 8 bytes.
  struct Slot {
    uint32_t tag = 0;
    uint32_t textSize = 0;
    uint64_t head = 0;
    const char* text = nullptr;  // nullptr for an empty slot
    DrawView view;
  };

  void Clear();

  std::array<Slot, kSlots> slots_{};
  // The slot of the last text of up to 8 bytes found, which the pen moves of
  // the browser and the quiz repeat row after row ("BD28").
  const Slot* last_ = nullptr;
  size_t entries_ = 0;
  std::vector<uint32_t> arena_;
  std::vector<DrawOp> ops_;
  DrawProgram uncached_;
  DrawView uncachedView_;
};

}  // namespace morv
