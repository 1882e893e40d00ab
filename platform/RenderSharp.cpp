// The graphics screen at the output's resolution (RenderSharp in Render.h).
//
// First every pixel becomes its block, where a line owns a pixel in the
// colour beneath the lines. Then each line that still owns a pixel is drawn
// again, in the order it was drawn: the program's own line walk at the
// output's resolution from the centre of its first block to the centre of
// its last, with a round pen stamped at every step that lies in a block the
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

class SharpLines {
 public:
  SharpLines(const Console& con, const LineLayer& layer, int kx, int ky, double pen, uint32_t* out)
      : con_(con), layer_(layer), kx_(kx), ky_(ky), radius_(pen / 2), out_(out), width_(kScreenWidth * kx) {}

  void Draw(const LineSegment& s) {
    // The centre of a block: whole output pixels, plus a half for even factors.
    const double fx = (kx_ - 1) / 2.0 - (kx_ - 1) / 2, fy = (ky_ - 1) / 2.0 - (ky_ - 1) / 2;
    const int64_t x0 = int64_t{s.x0} * kx_ + (kx_ - 1) / 2, y0 = int64_t{s.y0} * ky_ + (ky_ - 1) / 2;
    const int64_t x1 = int64_t{s.x1} * kx_ + (kx_ - 1) / 2, y1 = int64_t{s.y1} * ky_ + (ky_ - 1) / 2;
    const int reach = static_cast<int>(std::ceil(radius_ + 0.5));
    const ClipRect area{0, 0, kScreenWidth * kx_ - 1, kScreenHeight * ky_ - 1};
    const ClipRect near{static_cast<int>(area.x1 - reach), static_cast<int>(area.y1 - reach),
                        static_cast<int>(area.x2 + reach), static_cast<int>(area.y2 + reach)};
    left_ = static_cast<int>(std::clamp<int64_t>(std::min(x0, x1) - reach, 0, area.x2));
    top_ = static_cast<int>(std::clamp<int64_t>(std::min(y0, y1) - reach, 0, area.y2));
    const int right = static_cast<int>(std::clamp<int64_t>(std::max(x0, x1) + reach + 1, 0, area.x2));
    const int bottom = static_cast<int>(std::clamp<int64_t>(std::max(y0, y1) + reach + 1, 0, area.y2));
    w_ = right - left_ + 1;
    h_ = bottom - top_ + 1;
    cover_.assign(static_cast<size_t>(w_) * h_, 0);
    ForEachLinePixel(x0, y0, x1, y1, near, [&](int64_t x, int64_t y) {
      if (x >= 0 && y >= 0 && x <= area.x2 && y <= area.y2 && Shows(Block(x, y), s.colour))
        Stamp(x + fx, y + fy, reach);
    });
    Paint(s.colour);
  }

 private:
  void Stamp(double cx, double cy, int reach) {
    const int xa = std::max(left_, static_cast<int>(std::floor(cx)) - reach);
    const int xb = std::min(left_ + w_ - 1, static_cast<int>(std::ceil(cx)) + reach);
    const int ya = std::max(top_, static_cast<int>(std::floor(cy)) - reach);
    const int yb = std::min(top_ + h_ - 1, static_cast<int>(std::ceil(cy)) + reach);
    for (int y = ya; y <= yb; ++y)
      for (int x = xa; x <= xb; ++x) {
        const double c = std::clamp(radius_ + 0.5 - std::hypot(x - cx, y - cy), 0.0, 1.0);
        uint8_t& k = cover_[static_cast<size_t>(y - top_) * w_ + (x - left_)];
        k = std::max(k, static_cast<uint8_t>(std::lround(c * 255)));
      }
  }

  int Block(int64_t ox, int64_t oy) const { return static_cast<int>((oy / ky_) * kScreenWidth + ox / kx_); }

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
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        const uint8_t k = cover_[static_cast<size_t>(y) * w_ + x];
        if (!k) continue;
        const int ox = left_ + x, oy = top_ + y;
        if (!Paints(Block(ox, oy), colour)) continue;
        uint32_t& p = out_[static_cast<size_t>(oy) * width_ + ox];
        p = Mix(p, ink, k);
      }
  }

  const Console& con_;
  const LineLayer& layer_;
  const int kx_, ky_;
  const double radius_;
  uint32_t* const out_;
  const int width_;
  int left_ = 0, top_ = 0, w_ = 0, h_ = 0;
  std::vector<uint8_t> cover_;
};

}  // namespace

void RenderSharp(const Console& con, const LineLayer& layer, int kx, int ky, double pen, std::vector<uint32_t>& out) {
  const int width = kScreenWidth * kx;
  out.resize(static_cast<size_t>(width) * kScreenHeight * ky);
  std::vector<uint8_t> live(layer.segments.size() + 1, 0);
  for (int y = 0; y < kScreenHeight; ++y) {
    uint32_t* row = out.data() + static_cast<size_t>(y) * ky * width;
    for (int x = 0; x < kScreenWidth; ++x) {
      const int i = y * kScreenWidth + x;
      uint8_t colour = con.pixels[i];
      if (layer.Owned(i, con)) {
        live[layer.owner[i]] = 1;
        colour = layer.under[i];
      }
      std::fill(row + x * kx, row + (x + 1) * kx, kPalette[colour & 15]);
    }
    for (int k = 1; k < ky; ++k) std::copy(row, row + width, row + static_cast<size_t>(k) * width);
  }
  SharpLines lines(con, layer, kx, ky, pen, out.data());
  for (size_t id = 1; id < live.size(); ++id)
    if (live[id]) lines.Draw(layer.segments[id - 1]);
}

}  // namespace morv
