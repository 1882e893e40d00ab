// The drawing-command interpreter behind DrawCommands.
//
// A string is parsed into its commands (DrawProgram.h: the grammar, and the
// cache that parses each distinct string once) and the commands are run left
// to right, so that a string with an error keeps everything drawn before it.
//
// The pen is kept in 1/256 pixel (Console::penX256/penY256). Relative moves
// are scaled in 16-bit arithmetic, then turned by the angle with the screen's
// pixel aspect 187/256, and the turned offset is rounded to 1/256 pixel. Lines
// are drawn as DrawLine.h says.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "platform/Console.h"
#include "platform/DrawLine.h"
#include "platform/DrawProgram.h"
#include "platform/LineLayer.h"
#include "platform/Platform.h"
#include "platform/PlatformState.h"
#include "platform/Recovery.h"

namespace morv {

namespace {

constexpr int kIllegalCall = 5;

// The pixel aspect of the screen: a pixel is 256/187 times as tall as wide.
constexpr double kAspectNum = 187.0, kAspectDen = 256.0;

inline ClipRect ClipOf(const Console& con) {
  ClipRect r{0, 0, kScreenWidth - 1, kScreenHeight - 1};
  if (con.viewport) {
    r.x1 = std::max(r.x1, con.viewX1);
    r.y1 = std::max(r.y1, con.viewY1);
    r.x2 = std::min(r.x2, con.viewX2);
    r.y2 = std::min(r.y2, con.viewY2);
  }
  return r;
}

// The pixel a pen position lies in (the shift rounds toward minus infinity).
int64_t FloorPixel(int64_t v256) { return v256 >> 8; }

// cos and sin of whole degrees, exact where the value is 0, 1/2 or 1 so that
// turned moves at those angles land on the expected 1/256 steps.
void CosSin(int degrees, double& c, double& s) {
  constexpr double kPi = 3.14159265358979323846;
  double r = degrees * kPi / 180.0;
  auto snap = [](double v) {
    for (double exact : {0.0, 0.5, -0.5, 1.0, -1.0})
      if (std::fabs(v - exact) < 1e-12) return exact;
    return v;
  };
  c = snap(std::cos(r));
  s = snap(std::sin(r));
}

// trunc(component * scale / 4) with the product kept in 16 bits.
int64_t Scale16(int64_t component, int scale) {
  auto product = static_cast<int16_t>(static_cast<uint16_t>(component * scale));
  return product / 4;
}

class Runner {
 public:
  explicit Runner(Console& con) : con_(con), clip_(ClipOf(con)) {}

  // Runs the commands; false when they end in an error.
  bool Run(std::span<const DrawOp> ops) {
    for (const DrawOp& op : ops) {
      switch (op.kind) {
        case DrawOp::Kind::Move: Relative(op); break;
        case DrawOp::Kind::MoveTo: MoveTo(op.a, op.b, op); break;
        case DrawOp::Kind::Colour: con_.drawColour = op.a; break;
        case DrawOp::Kind::Scale: con_.scale = op.a; break;
        case DrawOp::Kind::Angle: con_.angle = op.a; break;
        case DrawOp::Kind::Fill: Fill(op.a, op.b); break;
        case DrawOp::Kind::Fail: return false;
      }
    }
    return true;
  }

  bool Changed() const { return changed_; }

 private:
  void Relative(const DrawOp& op) {
    int64_t dx = op.a, dy = op.b;
    if (con_.scale > 0) {
      dx = Scale16(dx, con_.scale);
      dy = Scale16(dy, con_.scale);
    }
    int64_t dx256, dy256;
    if (con_.angle >= 0) {
      if (con_.angle != turnAngle_) {
        CosSin(con_.angle, cos_, sin_);
        turnAngle_ = con_.angle;
      }
      const double c = cos_, s = sin_;
      dx256 = std::llround(dx * c * 256.0 + dy * s * 256.0 * kAspectDen / kAspectNum);
      dy256 = std::llround(dy * c * 256.0 - dx * s * kAspectNum);
    } else {
      dx256 = dx * 256;
      dy256 = dy * 256;
    }
    MoveTo(ClampPen(con_.penX256 + dx256), ClampPen(con_.penY256 + dy256), op);
  }

  void MoveTo(int32_t x256, int32_t y256, const DrawOp& op) {
    if (!op.blank) {
      const int64_t x0 = FloorPixel(con_.penX256), y0 = FloorPixel(con_.penY256);
      const int64_t x1 = FloorPixel(x256), y1 = FloorPixel(y256);
      if (con_.lineTrace) con_.lineTrace->push_back({x0, y0, x1, y1});
      Line(x0, y0, x1, y1);
    }
    if (!op.keepPen) {
      con_.penX256 = x256;
      con_.penY256 = y256;
    }
  }

  void Line(int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
    uint8_t* const pixels = con_.pixels.data();
    const auto colour = static_cast<uint8_t>(con_.drawColour);
    bool changed = false;
    if (LineLayer* layer = con_.lines) {
      const auto clamp = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, -(1 << 30), 1 << 30)); };
      const uint32_t id = layer->Begin({clamp(x0), clamp(y0), clamp(x1), clamp(y1), colour}, con_);
      ForEachLinePixel(x0, y0, x1, y1, clip_, [&](int64_t x, int64_t y) {
        const int i = static_cast<int>(y * kScreenWidth + x);
        layer->Claim(i, id, pixels[i], con_);
        changed |= pixels[i] != colour;
        pixels[i] = colour;
      });
      changed_ |= changed;
      return;
    }
    if (y0 == y1) {
      // A level line is one run of a row: the browser's rule under its header
      // crosses the whole screen.
      if (y0 < clip_.y1 || y0 > clip_.y2) return;
      const int64_t from = std::max<int64_t>(std::min(x0, x1), clip_.x1);
      const int64_t to = std::min<int64_t>(std::max(x0, x1), clip_.x2);
      if (from > to) return;
      uint8_t* const run = pixels + y0 * kScreenWidth + from;
      uint8_t* const end = run + (to - from + 1);
      changed_ |= std::find_if(run, end, [colour](uint8_t p) { return p != colour; }) != end;
      std::memset(run, colour, static_cast<size_t>(end - run));
      return;
    }
    ForEachLinePixel(x0, y0, x1, y1, clip_, [&](int64_t x, int64_t y) {
      uint8_t& p = pixels[y * kScreenWidth + x];
      changed |= p != colour;
      p = colour;
    });
    changed_ |= changed;
  }

  // Scan-line flood fill with an explicit stack of seeds; `seen` keeps pixels
  // already painted from being visited again when the fill colour is not the
  // border colour.
  // A fill from a pen outside the drawable area does nothing at all, not even
  // change the drawing colour.
  void Fill(int fill, int border) {
    int64_t px = FloorPixel(con_.penX256), py = FloorPixel(con_.penY256);
    if (!clip_.Contains(px, py)) return;
    con_.drawColour = fill;
    std::vector<uint8_t> seen(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0);
    auto open = [&](int x, int y) {
      return !seen[static_cast<size_t>(y) * kScreenWidth + x] && con_.Pixel(x, y) != border;
    };
    std::vector<std::pair<int, int>> seeds{{static_cast<int>(px), static_cast<int>(py)}};
    while (!seeds.empty()) {
      auto [x, y] = seeds.back();
      seeds.pop_back();
      if (!open(x, y)) continue;
      int left = x, right = x;
      while (left > clip_.x1 && open(left - 1, y)) --left;
      while (right < clip_.x2 && open(right + 1, y)) ++right;
      ForgetLines(con_, left, y, right, y);
      for (int k = left; k <= right; ++k) {
        seen[static_cast<size_t>(y) * kScreenWidth + k] = 1;
        uint8_t& p = con_.Pixel(k, y);
        if (p != fill) {
          p = static_cast<uint8_t>(fill);
          changed_ = true;
        }
      }
      for (int ny : {y - 1, y + 1}) {
        if (ny < clip_.y1 || ny > clip_.y2) continue;
        bool inRun = false;
        for (int k = left; k <= right; ++k) {
          bool o = open(k, ny);
          if (o && !inRun) seeds.emplace_back(k, ny);
          inRun = o;
        }
      }
    }
  }

  Console& con_;
  ClipRect clip_;
  bool changed_ = false;
  int turnAngle_ = -1;  // the angle cos_ and sin_ belong to
  double cos_ = 1, sin_ = 0;
};

// Whether pixels worked out at the parse may stand for the moves: no scale
// or angle changes them, and neither a traced drawing nor a console that
// keeps its lines needs each line's end points, which only the moves have.
bool PixelsServe(const Console& con) { return con.scale == 0 && con.angle < 0 && !con.lineTrace && !con.lines; }

// Puts worked-out pixels from the pen at (penX256, penY256) when the pen's
// whole path, the rectangle around it, lies inside the clip rectangle (so that
// nothing is clipped and the pen is never held at its limit), and moves the
// pen on; false, with nothing drawn, otherwise.
bool Stamp(Console& con, int32_t penX256, int32_t penY256, int32_t left, int32_t top, int32_t right, int32_t bottom,
           std::span<const int32_t> pixels, int32_t penDx, int32_t penDy, bool& changed) {
  const ClipRect clip = ClipOf(con);
  const int64_t x = FloorPixel(penX256), y = FloorPixel(penY256);
  if (x + left < clip.x1 || x + right > clip.x2 || y + top < clip.y1 || y + bottom > clip.y2) return false;
  uint8_t* const origin = con.pixels.data() + y * kScreenWidth + x;
  const auto colour = static_cast<uint8_t>(con.drawColour);
  // Pixels are compared only until one differs from the colour: on a cleared
  // screen the first one does, and the rest are plain stores.
  const int32_t* offset = pixels.data();
  const int32_t* const end = offset + pixels.size();
  changed = false;
  for (; offset != end && !changed; ++offset) {
    changed = origin[*offset] != colour;
    origin[*offset] = colour;
  }
#pragma GCC unroll 4
  for (; offset != end; ++offset) origin[*offset] = colour;
  con.penX256 = penX256 + penDx * 256;
  con.penY256 = penY256 + penDy * 256;
  return true;
}

// Draws a string of relative moves from the pixels it was found to draw;
// false when the commands must be run one by one.
bool DrawFixed(Console& con, const DrawView& program, bool& changed) {
  if (!program.fixed || !PixelsServe(con)) return false;
  return Stamp(con, program.startsAt ? program.startX256 : con.penX256,
               program.startsAt ? program.startY256 : con.penY256, program.left, program.top, program.right,
               program.bottom, program.pixels, program.penDx, program.penDy, changed);
}

}  // namespace

void DrawCommands(std::string_view drawString) {
  PlatformState& platform = ThePlatform();
  Console& con = platform.console;
  // Drawing exists only on the graphics screen; asking for it on the text
  // screen is an illegal call like any other bad argument.
  if (con.mode != ScreenMode::Graphics) {
    RecoverFromError(kIllegalCall);
    return;
  }
  const DrawView& program = platform.drawCache.Find(drawString);
  bool ok = true, changed = false;
  if (!DrawFixed(con, program, changed)) {
    Runner runner(con);
    ok = runner.Run(program.ops);
    changed = runner.Changed();
  }
  if (changed) ++con.generation;
  // A retry would only run into the same error again, so whatever the
  // recovery answers, the string ends here.
  if (!ok) RecoverFromError(kIllegalCall);
}

bool DrawFixedDrawing(const FixedDrawing& drawing) {
  Console& con = ThePlatform().console;
  if (con.mode != ScreenMode::Graphics || !PixelsServe(con)) return false;
  bool changed = false;
  if (!Stamp(con, con.penX256, con.penY256, drawing.left, drawing.top, drawing.right, drawing.bottom, drawing.pixels,
             drawing.penDx, drawing.penDy, changed))
    return false;
  if (changed) ++con.generation;
  return true;
}

}  // namespace morv
