// Parsing drawing strings, and the cache that keeps each string's parse.
//
// The grammar, with blanks and tabs removed first (they are ignored
// everywhere, also between the digits of a number):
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
// A command with a bad argument is the string's error as a whole: nothing of
// it is done, and the commands before it keep what they drew.
#include <algorithm>
#include <cstring>

#include "platform/Console.h"
#include "platform/DrawLine.h"
#include "platform/DrawProgram.h"

namespace morv {

namespace {

class Parser {
 public:
  // The string is filled through its index, not push_back: in the web build
  // every out-of-line call made while the parser may be unwound is a call
  // through JavaScript, and the start-up parses every stroke of the font.
  explicit Parser(std::string_view text) : s_(text.size(), '\0') {
    size_t n = 0;
    for (char ch : text)
      if (ch != ' ' && ch != '\t') s_[n++] = ch;
    s_.resize(n);
  }

  // Room for every command the string can hold (each takes one character at
  // least, and a failure adds one) when the commands are looked at and
  // dropped at once: the list then never grows, which in the web build is a
  // call through JavaScript at every step. A drawing kept in the cache
  // leaves it to grow, so as not to keep the spare room.
  static constexpr bool kRoomForAll = true;
  std::vector<DrawOp> Run(bool roomForAll = false) {
    if (roomForAll) ops_.reserve(s_.size() + 1);
    while (pos_ < s_.size()) {
      if (!Command()) {
        ops_.push_back({});
        break;
      }
    }
    return std::move(ops_);
  }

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

  bool Emit(DrawOp::Kind kind, int64_t a, int64_t b = 0) {
    DrawOp op{kind, false, false, static_cast<int32_t>(a), static_cast<int32_t>(b)};
    if (kind == DrawOp::Kind::Move || kind == DrawOp::Kind::MoveTo) {
      op.blank = blank_;
      op.keepPen = keepPen_;
      blank_ = keepPen_ = false;
    }
    ops_.push_back(op);
    return true;
  }

  bool Relative(int64_t dx, int64_t dy) { return Emit(DrawOp::Kind::Move, dx, dy); }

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
        return Emit(DrawOp::Kind::MoveTo, ClampPen(n * 256 + 128), ClampPen(m * 256 + 128));
      }
      case 'B': blank_ = true; return true;
      case 'N': keepPen_ = true; return true;
      case 'C':
        if (!Required(n) || n < 0) return false;
        return Emit(DrawOp::Kind::Colour, std::min<int64_t>(n, 15));
      case 'S':
        if (!Required(n) || n < 1 || n > 255) return false;
        return Emit(DrawOp::Kind::Scale, n);
      case 'A':
        if (!Required(n) || n < 0 || n > 3) return false;
        return Emit(DrawOp::Kind::Angle, n * 90);
      case 'T':
        if (pos_ >= s_.size() || Upper(s_[pos_]) != 'A') return false;
        ++pos_;
        if (!Required(n) || n < -360 || n > 360) return false;
        return Emit(DrawOp::Kind::Angle, n < 0 ? n + 360 : n);
      case 'P':
        if (!Required(n) || !Comma() || !Required(m) || n < 0 || m < 0) return false;
        return Emit(DrawOp::Kind::Fill, std::min<int64_t>(n, 15), std::min<int64_t>(m, 15));
      default: return false;
    }
  }

  std::string s_;
  size_t pos_ = 0;
  bool blank_ = false, keepPen_ = false;
  std::vector<DrawOp> ops_;
};

uint64_t Word(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

// The first 8 bytes of a text as a number; for a shorter text a number that
// its bytes and length decide alone (two overlapping 4-byte words, or the
// first, middle and last byte).
uint64_t Head(std::string_view text) {
  const size_t n = text.size();
  const char* p = text.data();
  if (n >= 8) return Word(p);
  if (n >= 4) {
    uint32_t lo, hi;
    std::memcpy(&lo, p, 4);
    std::memcpy(&hi, p + n - 4, 4);
    return lo | uint64_t{hi} << 32;
  }
  if (n == 0) return 0;
  return static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[n / 2]) << 8 |
         static_cast<unsigned char>(p[n - 1]) << 16;
}

// The head, then eight bytes at a time in two lanes, each word mixed in by a
// multiply; the last word of a text is its last 8 bytes, overlapping the one
// before. Two lanes halve the chain of multiplies a lookup waits for.
uint64_t Hash(std::string_view text, uint64_t head) {
  constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull, kMul2 = 0xC2B2AE3D27D4EB4Full;
  const size_t n = text.size();
  const char* p = text.data();
  uint64_t a = (n * kMul ^ head) * kMul, b = ~n * kMul2;
  if (n > 8) {
    size_t i = 8;
    for (; i + 16 < n; i += 16) {
      a = (a ^ Word(p + i)) * kMul;
      b = (b ^ Word(p + i + 8)) * kMul2;
    }
    if (i + 8 < n) a = (a ^ Word(p + i)) * kMul;
    b = (b ^ Word(p + n - 8)) * kMul2;
  }
  const uint64_t h = a ^ (b >> 31) ^ (b << 33);
  return h ^ (h >> 29);
}

// The same bytes, for texts of more than 8 bytes: a word at a time, the last
// word overlapping.
bool SameText(std::string_view x, std::string_view y) {
  const size_t n = x.size();
  uint64_t differ = 0;
  for (size_t i = 0; i + 8 < n; i += 8) differ |= Word(x.data() + i) ^ Word(y.data() + i);
  differ |= Word(x.data() + n - 8) ^ Word(y.data() + n - 8);
  return differ == 0;
}

// The pixels a string of relative moves draws from the pen's pixel (0, 0)
// at natural size and no angle, after the blank move to a place it may begin
// with; none when its pen positions span more than the screen, since such a
// string never falls inside the clip rectangle.
void FixDrawing(DrawProgram& p) {
  int32_t x = 0, y = 0;
  std::span<const DrawOp> moves = p.ops;
  if (!moves.empty() && moves[0].kind == DrawOp::Kind::MoveTo && moves[0].blank && !moves[0].keepPen) {
    p.startsAt = true;
    p.startX256 = moves[0].a;
    p.startY256 = moves[0].b;
    moves = moves.subspan(1);
  }
  for (const DrawOp& op : moves) {
    if (op.kind != DrawOp::Kind::Move) return;
    const int32_t tx = x + op.a, ty = y + op.b;
    p.left = std::min(p.left, tx);
    p.right = std::max(p.right, tx);
    p.top = std::min(p.top, ty);
    p.bottom = std::max(p.bottom, ty);
    if (p.right - p.left >= kScreenWidth || p.bottom - p.top >= kScreenHeight) return;
    if (!op.blank) {
      ForEachLinePixel(x, y, tx, ty, ClipRect{-kScreenWidth, -kScreenHeight, kScreenWidth, kScreenHeight},
                       [&](int64_t px, int64_t py) {
                         p.pixels.push_back(static_cast<int32_t>(py * kScreenWidth + px));
                       });
    }
    if (!op.keepPen) {
      x = tx;
      y = ty;
    }
  }
  std::sort(p.pixels.begin(), p.pixels.end());
  p.pixels.erase(std::unique(p.pixels.begin(), p.pixels.end()), p.pixels.end());
  p.penDx = x;
  p.penDy = y;
  p.fixed = true;
}

}  // namespace

DrawProgram ParseDrawString(std::string_view text) {
  DrawProgram p;
  p.ops = Parser(text).Run();
  FixDrawing(p);
  if (!p.fixed) {
    p.pixels.clear();
    p.left = p.top = p.right = p.bottom = 0;
    p.startsAt = false;
    p.startX256 = p.startY256 = 0;
  }
  return p;
}

bool FixedDrawing::Append(std::string_view text) {
  const DrawProgram p = ParseDrawString(text);
  if (!p.fixed || p.startsAt) return false;
  left = std::min(left, penDx + p.left);
  right = std::max(right, penDx + p.right);
  top = std::min(top, penDy + p.top);
  bottom = std::max(bottom, penDy + p.bottom);
  // A drawing wider or taller than the screen never lies inside the clip
  // rectangle; the pixels' offsets would no longer name one place each.
  if (right - left >= kScreenWidth || bottom - top >= kScreenHeight) return false;
  const int32_t shift = penDy * kScreenWidth + penDx;
  const size_t before = pixels.size();
  for (int32_t offset : p.pixels) pixels.push_back(offset + shift);
  std::inplace_merge(pixels.begin(), pixels.begin() + static_cast<ptrdiff_t>(before), pixels.end());
  pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
  penDx += p.penDx;
  penDy += p.penDy;
  return true;
}

bool DrawStringValid(std::string_view text) {
  const std::vector<DrawOp> ops = Parser(text).Run(Parser::kRoomForAll);
  return ops.empty() || ops.back().kind != DrawOp::Kind::Fail;
}

void DrawCache::Clear() {
  slots_.fill({});
  last_ = nullptr;
  entries_ = 0;
  arena_.clear();
  ops_.clear();
}

const DrawView& DrawCache::Find(std::string_view text) {
  const size_t n = text.size();
  const uint64_t head = Head(text);
  if (last_ && n <= 8 && n == last_->textSize && head == last_->head) return last_->view;
  if (n <= kMaxTextSize) {
    const uint64_t hash = Hash(text, head);
    const auto tag = static_cast<uint32_t>(hash >> 32);
    size_t slot = hash % kSlots;
    for (; slots_[slot].text; slot = (slot + 1) % kSlots) {
      const Slot& s = slots_[slot];
      if (s.tag == tag && s.head == head && s.textSize == n && (n <= 8 || SameText({s.text, n}, text))) {
        if (n <= 8) last_ = &s;
        return s.view;
      }
    }
    DrawProgram program = ParseDrawString(text);
    const size_t textWords = (n + 3) / 4;
    if (entries_ == kMaxEntries || arena_.size() + textWords + program.pixels.size() > kMaxArena ||
        ops_.size() + program.ops.size() > kMaxOps) {
      Clear();
      slot = hash % kSlots;
    }
    if (textWords + program.pixels.size() <= kMaxArena && program.ops.size() <= kMaxOps) {
      // The room is taken once, so that the views into it stay valid.
      arena_.reserve(kMaxArena);
      ops_.reserve(kMaxOps);
      const size_t at = arena_.size(), opsAt = ops_.size();
      arena_.resize(at + textWords, 0);
      std::memcpy(arena_.data() + at, text.data(), n);
      arena_.insert(arena_.end(), program.pixels.begin(), program.pixels.end());
      ops_.insert(ops_.end(), program.ops.begin(), program.ops.end());
      Slot& s = slots_[slot];
      s.tag = tag;
      s.textSize = static_cast<uint32_t>(n);
      s.head = head;
      s.text = reinterpret_cast<const char*>(arena_.data() + at);
      s.view = {{ops_.data() + opsAt, program.ops.size()},
                program.fixed,
                program.startsAt,
                program.startX256,
                program.startY256,
                program.left,
                program.top,
                program.right,
                program.bottom,
                program.penDx,
                program.penDy,
                {reinterpret_cast<const int32_t*>(arena_.data() + at + textWords), program.pixels.size()}};
      ++entries_;
      return s.view;
    }
  }
  uncached_ = ParseDrawString(text);
  uncachedView_ = {uncached_.ops,       uncached_.fixed, uncached_.startsAt, uncached_.startX256,
                   uncached_.startY256, uncached_.left,  uncached_.top,      uncached_.right,
                   uncached_.bottom,    uncached_.penDx, uncached_.penDy,    uncached_.pixels};
  return uncachedView_;
}

}  // namespace morv
