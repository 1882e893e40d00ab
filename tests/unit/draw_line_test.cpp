// The line of the drawing language: the walk that carries its rounding
// remainder must light exactly the pixels of the closed form, pixel i at minor
// offset floor((2 i minor + major - 1) / (2 major)), for short and long lines
// in every direction, from inside and far outside the clip rectangle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/DrawLine.h"

namespace morv {
namespace {

using Points = std::vector<std::pair<int64_t, int64_t>>;

// The closed form, walked over the major-axis positions inside the clip
// rectangle only, so that lines of millions of pixels stay cheap.
Points ClosedForm(int64_t x0, int64_t y0, int64_t x1, int64_t y1, const ClipRect& clip) {
  const int64_t adx = std::llabs(x1 - x0), ady = std::llabs(y1 - y0);
  const int64_t sx = x1 > x0 ? 1 : (x1 < x0 ? -1 : 0), sy = y1 > y0 ? 1 : (y1 < y0 ? -1 : 0);
  const bool xMajor = adx >= ady;
  const int64_t major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
  Points out;
  if (major == 0) {
    if (clip.Contains(x0, y0)) out.push_back({x0, y0});
    return out;
  }
  const int64_t lo = xMajor ? clip.x1 : clip.y1, hi = xMajor ? clip.x2 : clip.y2;
  for (int64_t at = lo; at <= hi; ++at) {
    const int64_t i = xMajor ? (at - x0) * sx : (at - y0) * sy;
    if (i < 0 || i > major) continue;
    const int64_t off = (2 * i * minor + major - 1) / (2 * major);
    const int64_t x = xMajor ? x0 + sx * i : x0 + sx * off, y = xMajor ? y0 + sy * off : y0 + sy * i;
    if (clip.Contains(x, y)) out.push_back({x, y});
  }
  std::sort(out.begin(), out.end());
  return out;
}

Points Walked(int64_t x0, int64_t y0, int64_t x1, int64_t y1, const ClipRect& clip) {
  Points out;
  ForEachLinePixel(x0, y0, x1, y1, clip, [&](int64_t x, int64_t y) { out.push_back({x, y}); });
  std::sort(out.begin(), out.end());
  return out;
}

TEST(DrawLine, LightsThePixelsOfTheClosedForm) {
  const ClipRect clips[] = {{0, 0, 639, 349}, {100, 100, 109, 109}, {5, 0, 5, 349}};
  const std::pair<int64_t, int64_t> starts[] = {{0, 0},    {320, 175},   {639, 349},     {104, 104},
                                                {-5, 100}, {100, -3000}, {-4194304, 12}, {4194303, -4194304}};
  // Offsets on a grid, stretched so that slopes near every ratio and lines
  // far longer than the screen occur.
  const int64_t stretches[] = {1, 3, 50, 10007, 419430};
  for (const ClipRect& clip : clips)
    for (auto [x0, y0] : starts)
      for (int64_t k : stretches)
        for (int64_t dx = -10; dx <= 10; ++dx)
          for (int64_t dy = -10; dy <= 10; ++dy) {
            const int64_t x1 = x0 + dx * k, y1 = y0 + dy * k + (k > 1 ? dx : 0);
            ASSERT_EQ(Walked(x0, y0, x1, y1, clip), ClosedForm(x0, y0, x1, y1, clip))
                << "(" << x0 << "," << y0 << ") to (" << x1 << "," << y1 << ") clip " << clip.x1 << "," << clip.y1
                << " " << clip.x2 << "," << clip.y2;
          }
}

}  // namespace
}  // namespace morv
