// The drawing-command interpreter behind DrawCommands.
//
// A drawing string is read and executed in one pass, left to right, so that a
// string with an error keeps everything drawn before it. The grammar, with
// blanks and tabs removed first (they are ignored everywhere, also between the
// digits of a number):
//
//   string  := command*
//   command := (U|D|L|R|E|F|G|H) count?      count defaults to 1; a ';' right
//                                              after the letter is consumed
//            | M ["+"|"-"]number "," number  a sign before x makes it relative
//            | B | N                         prefixes for the next move
//            | C number | S number | A number | TA number
//            | P number "," number
//   number  := ("+"|"-")* digit{1,4}         a fifth digit only as the last
//                                              character of the string; a ';'
//                                              right after a number is consumed
//
// The pen is kept in 1/256 pixel (Console::penX256/penY256). Relative moves
// are scaled in 16-bit arithmetic, then turned by the angle with the screen's
// pixel aspect 187/256, and the turned offset is rounded to 1/256 pixel. Lines
// are drawn with a closed form of Bresenham's algorithm (ties resolved toward
// the start point), which lets a line from far off the screen be clipped
// without walking its invisible part.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Console.h"
#include "platform/Platform.h"
#include "platform/Recovery.h"

namespace morv {

namespace {

constexpr int kIllegalCall = 5;

// The pen may wander far off the screen; it is held within this many pixels
// of the origin so that its 1/256 representation never overflows.
constexpr int64_t kPenLimit = int64_t{1} << 22;

// The pixel aspect of the screen: a pixel is 256/187 times as tall as wide.
constexpr double kAspectNum = 187.0, kAspectDen = 256.0;

struct ClipRect {
  int x1, y1, x2, y2;
  bool Contains(int64_t x, int64_t y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

ClipRect ClipOf(const Console& con) {
  ClipRect r{0, 0, kScreenWidth - 1, kScreenHeight - 1};
  if (con.viewport) {
    r.x1 = std::max(r.x1, con.viewX1);
    r.y1 = std::max(r.y1, con.viewY1);
    r.x2 = std::min(r.x2, con.viewX2);
    r.y2 = std::min(r.y2, con.viewY2);
  }
  return r;
}

int64_t FloorPixel(int64_t v256) { return v256 >= 0 ? v256 / 256 : -((-v256 + 255) / 256); }

int32_t ClampPen(int64_t v256) {
  return static_cast<int32_t>(std::clamp(v256, -kPenLimit * 256, kPenLimit * 256 + 255));
}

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

class Interpreter {
 public:
  Interpreter(Console& con, std::string_view text) : con_(con), clip_(ClipOf(con)) {
    s_.reserve(text.size());
    for (char ch : text)
      if (ch != ' ' && ch != '\t') s_.push_back(ch);
  }

  // Runs the whole string; false at the first error.
  bool Run() {
    while (pos_ < s_.size()) {
      if (!Command()) return false;
    }
    return true;
  }

  bool Changed() const { return changed_; }

 private:
  enum class Num { Ok, Missing, Bad };

  static bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
  static bool IsLetter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }
  static char Upper(char ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch; }

  Num ReadNumber(int64_t& out) {
    size_t p = pos_;
    bool negative = false, signed_ = false;
    while (p < s_.size() && (s_[p] == '+' || s_[p] == '-')) {
      signed_ = true;
      if (s_[p] == '-') negative = !negative;
      ++p;
    }
    size_t first = p;
    int64_t value = 0;
    // Only the first digits are worth adding up: a number of more than five
    // is refused below, and a long run of them would overflow the sum.
    while (p < s_.size() && IsDigit(s_[p])) {
      if (p - first < 6) value = value * 10 + (s_[p] - '0');
      ++p;
    }
    size_t digits = p - first;
    if (digits == 0) return signed_ ? Num::Bad : Num::Missing;
    if (digits > 5 || (digits == 5 && p != s_.size())) return Num::Bad;
    if (p < s_.size() && s_[p] == ';') ++p;
    pos_ = p;
    out = negative ? -value : value;
    return Num::Ok;
  }

  bool Required(int64_t& out) { return ReadNumber(out) == Num::Ok; }

  bool Count(int64_t& out) {
    Num r = ReadNumber(out);
    if (r == Num::Ok) return true;
    if (r == Num::Bad) return false;
    out = 1;
    if (pos_ == s_.size() || IsLetter(s_[pos_])) return true;
    if (s_[pos_] == ';') {
      ++pos_;
      return true;
    }
    return false;
  }

  bool Comma() {
    if (pos_ < s_.size() && s_[pos_] == ',') {
      ++pos_;
      return true;
    }
    return false;
  }

  bool Command() {
    char letter = Upper(s_[pos_++]);
    int64_t n = 0, m = 0;
    switch (letter) {
      case 'U': return Count(n) && Relative(0, -n);
      case 'D': return Count(n) && Relative(0, n);
      case 'L': return Count(n) && Relative(-n, 0);
      case 'R': return Count(n) && Relative(n, 0);
      case 'E': return Count(n) && Relative(n, -n);
      case 'F': return Count(n) && Relative(n, n);
      case 'G': return Count(n) && Relative(-n, n);
      case 'H': return Count(n) && Relative(-n, -n);
      case 'M': {
        bool relative = pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-');
        if (!Required(n) || !Comma() || !Required(m)) return false;
        if (relative) return Relative(n, m);
        MoveTo(int64_t{ClampPen(n * 256 + 128)}, int64_t{ClampPen(m * 256 + 128)});
        return true;
      }
      case 'B': blank_ = true; return true;
      case 'N': keepPen_ = true; return true;
      case 'C':
        if (!Required(n) || n < 0) return false;
        con_.drawColour = static_cast<int>(std::min<int64_t>(n, 15));
        return true;
      case 'S':
        if (!Required(n) || n < 1 || n > 255) return false;
        con_.scale = static_cast<int>(n);
        return true;
      case 'A':
        if (!Required(n) || n < 0 || n > 3) return false;
        con_.angle = static_cast<int>(n) * 90;
        return true;
      case 'T':
        if (pos_ >= s_.size() || Upper(s_[pos_]) != 'A') return false;
        ++pos_;
        if (!Required(n) || n < -360 || n > 360) return false;
        con_.angle = static_cast<int>(n < 0 ? n + 360 : n);
        return true;
      case 'P':
        if (!Required(n) || !Comma() || !Required(m) || n < 0 || m < 0) return false;
        Fill(static_cast<int>(std::min<int64_t>(n, 15)), static_cast<int>(std::min<int64_t>(m, 15)));
        return true;
      default: return false;
    }
  }

  bool Relative(int64_t dx, int64_t dy) {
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
    MoveTo(ClampPen(con_.penX256 + dx256), ClampPen(con_.penY256 + dy256));
    return true;
  }

  void MoveTo(int64_t x256, int64_t y256) {
    if (!blank_) {
      const int64_t x0 = FloorPixel(con_.penX256), y0 = FloorPixel(con_.penY256);
      const int64_t x1 = FloorPixel(x256), y1 = FloorPixel(y256);
      if (con_.lineTrace) con_.lineTrace->push_back({x0, y0, x1, y1});
      Line(x0, y0, x1, y1);
    }
    if (!keepPen_) {
      con_.penX256 = static_cast<int32_t>(x256);
      con_.penY256 = static_cast<int32_t>(y256);
    }
    blank_ = keepPen_ = false;
  }

  void Plot(int64_t x, int64_t y) {
    if (!clip_.Contains(x, y)) return;
    uint8_t& p = con_.Pixel(static_cast<int>(x), static_cast<int>(y));
    auto colour = static_cast<uint8_t>(con_.drawColour);
    if (p != colour) {
      p = colour;
      changed_ = true;
    }
  }

  // Pixel i of the line (0 = start, major = end) lies at major offset i and
  // minor offset round(i * minor / major), a half rounded toward the start:
  // exactly the pixels of Bresenham's walk from the old point to the new one.
  void Line(int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
    int64_t adx = std::llabs(x1 - x0), ady = std::llabs(y1 - y0);
    int sx = x1 > x0 ? 1 : (x1 < x0 ? -1 : 0), sy = y1 > y0 ? 1 : (y1 < y0 ? -1 : 0);
    bool xMajor = adx >= ady;
    int64_t major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
    if (major == 0) {
      Plot(x0, y0);
      return;
    }
    int64_t start = xMajor ? x0 : y0;
    int step = xMajor ? sx : sy;
    int64_t lo = xMajor ? clip_.x1 : clip_.y1, hi = xMajor ? clip_.x2 : clip_.y2;
    int64_t iLo = step > 0 ? lo - start : start - hi;
    int64_t iHi = step > 0 ? hi - start : start - lo;
    iLo = std::max<int64_t>(iLo, 0);
    iHi = std::min(iHi, major);
    for (int64_t i = iLo; i <= iHi; ++i) {
      int64_t off = (2 * i * minor + major - 1) / (2 * major);
      if (xMajor)
        Plot(x0 + sx * i, y0 + sy * off);
      else
        Plot(x0 + sx * off, y0 + sy * i);
    }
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
  std::string s_;
  size_t pos_ = 0;
  bool blank_ = false, keepPen_ = false;
  bool changed_ = false;
  int turnAngle_ = -1;  // the angle cos_ and sin_ belong to
  double cos_ = 1, sin_ = 0;
};

}  // namespace

void DrawCommands(std::string_view drawString) {
  Console& con = TheConsole();
  // Drawing exists only on the graphics screen; asking for it on the text
  // screen is an illegal call like any other bad argument.
  if (con.mode != ScreenMode::Graphics) {
    RecoverFromError(kIllegalCall);
    return;
  }
  Interpreter interpreter(con, drawString);
  bool ok = interpreter.Run();
  if (interpreter.Changed()) ++con.generation;
  // A retry would only run into the same error again, so whatever the
  // recovery answers, the string ends here.
  if (!ok) RecoverFromError(kIllegalCall);
}

}  // namespace morv
