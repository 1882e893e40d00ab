// The straight line of the drawing-command language, clipped to a rectangle.
//
// Pixel i of the line (0 = start, major = end, along the axis of the larger
// offset) lies at major offset i and minor offset round(i * minor / major), a
// half rounded toward the start: exactly the pixels of Bresenham's walk from
// the start point to the end point. The walk is begun at the first pixel
// inside the rectangle along the major axis, with one division to place it,
// so a line from far off the screen costs nothing for its invisible part;
// from there each step carries the rounding remainder instead of dividing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace morv {

struct ClipRect {
  int x1, y1, x2, y2;
  bool Contains(int64_t x, int64_t y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// Calls plot(x, y) for every pixel of the line from (x0, y0) to (x1, y1),
// both ends included, that lies inside `clip`, from the start point on.
template <class Plot>
void ForEachLinePixel(int64_t x0, int64_t y0, int64_t x1, int64_t y1, const ClipRect& clip, Plot&& plot) {
  const int64_t adx = std::llabs(x1 - x0), ady = std::llabs(y1 - y0);
  const int sx = x1 > x0 ? 1 : (x1 < x0 ? -1 : 0), sy = y1 > y0 ? 1 : (y1 < y0 ? -1 : 0);
  const bool xMajor = adx >= ady;
  const int64_t major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
  if (major == 0) {
    if (clip.Contains(x0, y0)) plot(x0, y0);
    return;
  }
  const int64_t start = xMajor ? x0 : y0, minorStart = xMajor ? y0 : x0;
  const int step = xMajor ? sx : sy, minorStep = xMajor ? sy : sx;
  const int64_t lo = xMajor ? clip.x1 : clip.y1, hi = xMajor ? clip.x2 : clip.y2;
  const int64_t minorLo = xMajor ? clip.y1 : clip.x1, minorHi = xMajor ? clip.y2 : clip.x2;
  const int64_t iLo = std::max<int64_t>(step > 0 ? lo - start : start - hi, 0);
  const int64_t iHi = std::min(step > 0 ? hi - start : start - lo, major);
  if (iLo > iHi) return;
  // off = floor((2 i minor + major - 1) / (2 major)), kept as quotient and
  // remainder; i grows by one, the numerator by 2 minor <= 2 major, so the
  // quotient grows by at most one a step.
  const int64_t den = 2 * major, inc = 2 * minor;
  const int64_t num = 2 * iLo * minor + major - 1;
  int64_t off = num / den, rem = num % den;
  int64_t m = start + step * iLo, n = minorStart + minorStep * off;
  for (int64_t i = iLo; i <= iHi; ++i) {
    if (n >= minorLo && n <= minorHi) {
      if (xMajor)
        plot(m, n);
      else
        plot(n, m);
    }
    m += step;
    rem += inc;
    if (rem >= den) {
      rem -= den;
      n += minorStep;
    }
  }
}

}  // namespace morv
