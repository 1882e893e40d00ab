// The lines of the drawing-command language kept beside the 640 x 350 pixels,
// so that a back-end can draw them again at its output's resolution
// (RenderSharp in platform/Render.h). The pixels stay the one truth: a line
// counts only where the pixels it drew still show its colour and nothing but
// a line has painted them since.
//
// Each pixel knows the line that drew it last (`owner`) and the colour that
// lay under the lines there (`under`). Whatever paints pixels other than a
// line (text cells, clearing, scrolling, fills, the viewport's border) calls
// Forget for them, which makes them plain pixels again. A line drawn again in
// the background colour (the program's way of erasing a mark) owns its pixels
// like any line and is drawn again over the one it hides.
//
// The console carries a layer only while a back-end draws at its own
// resolution (Console::lines); the headless runner, the tests and the PNG
// dumps never have one, and the drawing of strings takes its fast path then.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Console.h"

namespace morv {

struct LineSegment {
  int32_t x0, y0, x1, y1;  // end pixels, both drawn, before clipping
  uint8_t colour;
};

struct LineLayer {
  LineLayer();

  std::vector<LineSegment> segments;  // in drawing order
  std::vector<uint32_t> owner;        // per pixel: 1 + index into segments, 0 for none
  std::vector<uint8_t> under;         // per pixel: the colour beneath its lines

  // Starts a line; returns the id its pixels are claimed with. May renumber
  // the lines (dropping those that own no pixel any more) first, so the
  // list stays as long as what the screen shows.
  uint32_t Begin(const LineSegment& segment, const Console& console);
  // Pixel i, of colour `before` until now, is drawn by line `id`.
  void Claim(int i, uint32_t id, uint8_t before, const Console& console) {
    if (!Owned(i, console)) under[i] = before;
    owner[i] = id;
  }
  // Pixel i shows line owner[i]: its colour is still the line's.
  bool Owned(int i, const Console& console) const {
    return owner[i] != 0 && segments[owner[i] - 1].colour == console.pixels[i];
  }
  void Forget(int x1, int y1, int x2, int y2);  // a rectangle, both corners included
  void ForgetAll();

 private:
  void Compact(const Console& console);
  std::size_t compactAt_ = 4096;
};

// When the console carries a layer: the rectangle's pixels are painted by
// something other than a line.
inline void ForgetLines(Console& c, int x1, int y1, int x2, int y2) {
  if (c.lines) c.lines->Forget(x1, y1, x2, y2);
}

}  // namespace morv
