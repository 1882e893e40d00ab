// The graphics screen at the output's resolution (RenderSharp in Render.h).
//
// First every pixel becomes its block, where a line owns a pixel in the
// colour beneath the lines. Then each line that still owns a pixel is drawn
// again, in the order it was drawn: the program's own line walk at the
// output's resolution from the centre of its first block to the centre of
// its last, with a round pen stamped along it (every step, or every second or
// third for a pen wide enough to hide the ripple) where it lies in a block the
// line's colour still shows (an erased stretch stays erased); each output pixel takes
// the largest cover of any stamp (a disc of the pen's diameter, its edge
// smoothed over one pixel) and is mixed toward the line's colour by it. A
// line paints only blocks that lines of its colour own, and plain blocks of
// the background beside them (no character printed there), so that text, a
// fill or a line of another colour drawn later keep their pixels: a mark
// erased by drawing it again in the background colour is gone, and a text
// cell printed over a letter shows the text.
//
// At scale 1 the blocks are the pixels, the walk is the pixels' own walk,
// and a pen of one pixel covers exactly the pixel it is stamped on.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/DrawLine.h"
#include "platform/LineLayer.h"
#include "platform/Render.h"

namespace morv {

namespace {

uint32_t Mix(uint32_t from, uint32_t to, unsigned cover) {  // cover 0 to 255
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const unsigned a = (from >> shift) & 255, b = (to >> shift) & 255;
    out |= ((a * (255 - cover) + b * cover + 127) / 255) << shift;
  }
  return out;
}

// A row of the screen, every pixel K output pixels wide.
template <int K>
void Widen(const uint32_t* colours, uint32_t* to) {
  for (int x = 0; x < kScreenWidth; ++x, to += K)
    for (int k = 0; k < K; ++k) to[k] = colours[x];
}

class SharpLines {
 public:
  SharpLines(const Console& con, const LineLayer& layer, int kx, int ky, double pen, uint32_t* out)
      : con_(con), layer_(layer), kx_(kx), ky_(ky), out_(out), width_(kScreenWidth * kx) {
    // Stamps are centred on a whole output pixel plus a half for even factors,
    // the same for every stamp: the pen's cover of the pixels around one is
    // worked out once.
    const double radius = pen / 2;
    const double fx = (kx - 1) / 2.0 - (kx - 1) / 2, fy = (ky - 1) / 2.0 - (ky - 1) / 2;
    reach_ = static_cast<int>(std::ceil(radius + 0.5));
    // Discs of a wide pen overlap so much that every other one adds nothing
    // one can see: a pen of radius r stamped d apart leaves a ripple of
    // r - sqrt(r^2 - d^2/4), under a fifth of a pixel while d <= r * 2/3.
    spacing_ = std::max(1, static_cast<int>(radius * 2 / 3));
    side_ = 2 * reach_ + 2;
    pen_.resize(static_cast<size_t>(side_) * side_);
    for (int dy = 0; dy < side_; ++dy)
      for (int dx = 0; dx < side_; ++dx) {
        const double d = std::hypot(dx - reach_ - fx, dy - reach_ - fy);
        pen_[static_cast<size_t>(dy) * side_ + dx] =
            static_cast<uint8_t>(std::lround(std::clamp(radius + 0.5 - d, 0.0, 1.0) * 255));
      }
    for (int dy = 0; dy < side_; ++dy) {  // the covered stretch of each row
      int lo = side_, hi = -1;
      for (int dx = 0; dx < side_; ++dx)
        if (pen_[static_cast<size_t>(dy) * side_ + dx]) lo = std::min(lo, dx), hi = dx;
      span_.push_back({lo, hi});
    }
  }

  void Draw(const LineSegment& s) {
    const int64_t x0 = int64_t{s.x0} * kx_ + (kx_ - 1) / 2, y0 = int64_t{s.y0} * ky_ + (ky_ - 1) / 2;
    const int64_t x1 = int64_t{s.x1} * kx_ + (kx_ - 1) / 2, y1 = int64_t{s.y1} * ky_ + (ky_ - 1) / 2;
    const ClipRect area{0, 0, kScreenWidth * kx_ - 1, kScreenHeight * ky_ - 1};
    const ClipRect near{area.x1 - reach_, area.y1 - reach_, area.x2 + reach_, area.y2 + reach_};
    // The output pixels the line may cover, whole blocks.
    const auto blockOf = [](int64_t v, int k, int limit) {
      return static_cast<int>(std::clamp<int64_t>(v < 0 ? -1 : v / k, 0, limit));
    };
    bx0_ = blockOf(std::min(x0, x1) - reach_, kx_, kScreenWidth - 1);
    by0_ = blockOf(std::min(y0, y1) - reach_, ky_, kScreenHeight - 1);
    bx1_ = blockOf(std::max(x0, x1) + reach_ + 1, kx_, kScreenWidth - 1);
    by1_ = blockOf(std::max(y0, y1) + reach_ + 1, ky_, kScreenHeight - 1);
    left_ = bx0_ * kx_, top_ = by0_ * ky_;
    w_ = (bx1_ - bx0_ + 1) * kx_, h_ = (by1_ - by0_ + 1) * ky_;
    cover_.assign(static_cast<size_t>(w_) * h_, 0);
    bool any = false;
    int step = 0, lastX = -1, lastY = -1;  // the last walk pixel that counts, and whether it was stamped
    bool lastStamped = true;
    ForEachLinePixel(x0, y0, x1, y1, near, [&](int64_t x, int64_t y) {
      if (x < 0 || y < 0 || x > area.x2 || y > area.y2) return;
      if (!Shows(static_cast<int>((y / ky_) * kScreenWidth + x / kx_), s.colour)) return;
      lastX = static_cast<int>(x), lastY = static_cast<int>(y);
      lastStamped = step++ % spacing_ == 0;
      if (lastStamped) Stamp(lastX, lastY);
      any = true;
    });
    if (!lastStamped) Stamp(lastX, lastY);
    if (any) Paint(s.colour);
  }

 private:
  void Stamp(int cx, int cy) {
    const int ya = std::max(top_, cy - reach_), yb = std::min(top_ + h_ - 1, cy - reach_ + side_ - 1);
    for (int y = ya; y <= yb; ++y) {
      const auto [lo, hi] = span_[y - cy + reach_];
      const int xa = std::max(left_, cx - reach_ + lo), xb = std::min(left_ + w_ - 1, cx - reach_ + hi);
      const uint8_t* from = &pen_[static_cast<size_t>(y - cy + reach_) * side_ + (xa - cx + reach_)];
      uint8_t* to = &cover_[static_cast<size_t>(y - top_) * w_ + (xa - left_)];
      for (int x = xa; x <= xb; ++x, ++from, ++to) *to = std::max(*to, *from);
    }
  }

  // Screen pixel i shows a line of this colour.
  bool Shows(int i, uint8_t colour) const {
    return layer_.Owned(i, con_) && layer_.segments[layer_.owner[i] - 1].colour == colour;
  }

  // Whether a line of this colour may paint the block of screen pixel i: a
  // block of such a line, or a plain one with no character printed there.
  bool Paints(int i, uint8_t colour) const {
    if (layer_.Owned(i, con_)) return Shows(i, colour);
    const int x = i % kScreenWidth, y = i / kScreenWidth;
    return con_.shadow[(y / 14) * kColumns + x / 8] == ' ';
  }

  void Paint(uint8_t colour) {
    const uint32_t ink = kPalette[colour & 15];
    for (int by = by0_; by <= by1_; ++by)
      for (int bx = bx0_; bx <= bx1_; ++bx) {
        if (!Paints(by * kScreenWidth + bx, colour)) continue;
        for (int y = by * ky_; y < (by + 1) * ky_; ++y) {
          const uint8_t* k = &cover_[static_cast<size_t>(y - top_) * w_ + (bx * kx_ - left_)];
          uint32_t* p = out_ + static_cast<size_t>(y) * width_ + bx * kx_;
          for (int x = 0; x < kx_; ++x)
            if (k[x]) p[x] = k[x] == 255 ? ink : Mix(p[x], ink, k[x]);
        }
      }
  }

  const Console& con_;
  const LineLayer& layer_;
  const int kx_, ky_;
  uint32_t* const out_;
  const int width_;
  int reach_ = 0, side_ = 0, spacing_ = 1;
  std::vector<uint8_t> pen_;                   // the pen's cover around its centre, side_ x side_
  std::vector<std::pair<int, int>> span_;      // each row's first and last covered column
  int bx0_ = 0, by0_ = 0, bx1_ = 0, by1_ = 0;  // the blocks the line may cover
  int left_ = 0, top_ = 0, w_ = 0, h_ = 0;     // the same in output pixels
  std::vector<uint8_t> cover_;
};

}  // namespace

void RenderSharp(const Console& con, const LineLayer& layer, int kx, int ky, double pen, std::vector<uint32_t>& out) {
  const int width = kScreenWidth * kx;
  out.resize(static_cast<size_t>(width) * kScreenHeight * ky);
  std::vector<uint8_t> live(layer.segments.size() + 1, 0);
  uint32_t colours[kScreenWidth];
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const int i = y * kScreenWidth + x;
      uint8_t colour = con.pixels[i];
      if (layer.owner[i] && layer.Owned(i, con)) {
        live[layer.owner[i]] = 1;
        colour = layer.under[i];
      }
      colours[x] = kPalette[colour & 15];
    }
    uint32_t* row = out.data() + static_cast<size_t>(y) * ky * width;
    switch (kx) {
      case 1: Widen<1>(colours, row); break;
      case 2: Widen<2>(colours, row); break;
      case 3: Widen<3>(colours, row); break;
      case 4: Widen<4>(colours, row); break;
      default:
        for (int x = 0; x < kScreenWidth; ++x) std::fill(row + x * kx, row + (x + 1) * kx, colours[x]);
    }
    for (int k = 1; k < ky; ++k) std::copy(row, row + width, row + static_cast<size_t>(k) * width);
  }
  SharpLines lines(con, layer, kx, ky, pen, out.data());
  for (size_t id = 1; id < live.size(); ++id)
    if (live[id]) lines.Draw(layer.segments[id - 1]);
}

}  // namespace morv
