// The page's script keeps one object, Module.page, with what the program asks
// of the page: present(the picture, with the rectangles of it that changed),
// bell(), wait(ms), save(). The functions exported below are what the page
// asks of the program; the page holds the back-end's address from attach()
// until detach().
#include "platform/web/WebBackend.h"

#include <emscripten.h>
#include <wasm_simd128.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <utility>

#include "platform/Console.h"
#include "platform/KeyCodes.h"
#include "platform/LineLayer.h"
#include "platform/Render.h"
#include "platform/web/WebKeys.h"

// clang-format off
EM_JS(void, morv_page_attach, (void* backend, int replaying), { Module.page.attach(backend, replaying); });
EM_JS(void, morv_page_detach, (), { Module.page.detach(); });
EM_JS(void, morv_page_present, (const uint8_t* rgba, int width, int height, const int32_t* rectangles, int count), {
  Module.page.present(HEAPU8, rgba, width, height, HEAP32.subarray(rectangles >> 2, (rectangles >> 2) + 4 * count));
});
EM_JS(void, morv_page_bell, (), { Module.page.bell(); });
EM_ASYNC_JS(void, morv_page_wait, (int ms), { await Module.page.wait(ms); });
EM_ASYNC_JS(void, morv_page_save, (), { await Module.page.save(); });
// clang-format on

namespace morv {

namespace {
constexpr int kBlinkHalfPeriodMs = 267;  // as the window blinks
constexpr int kIdleWaitMs = 1000;        // nothing but a key or a blink wakes a waiting program
constexpr double kReplaySliceMs = 50;    // a replay lets the page breathe this often
}  // namespace

WebBackend::WebBackend(bool replay) : replaying_(replay) { morv_page_attach(this, replay ? 1 : 0); }

WebBackend::~WebBackend() {
  if (lines_ && TheConsole().lines == lines_.get()) TheConsole().lines = nullptr;
  morv_page_detach();
}

void WebBackend::SetView(int kx, int ky, bool smoothLines) {
  kx_ = std::clamp(kx, 1, 8);
  ky_ = std::clamp(ky, 1, 8);
  if (smoothLines && !lines_) {
    lines_ = std::make_unique<LineLayer>();
    TheConsole().lines = lines_.get();
  } else if (!smoothLines && lines_) {
    if (TheConsole().lines == lines_.get()) TheConsole().lines = nullptr;
    lines_.reset();
  }
  viewChanged_ = true;
}

namespace {
// The canvas takes the bytes R, G, B, 255 of each pixel: one word a pixel
// (wasm is little-endian, so R comes first).
constexpr uint32_t Rgba(uint32_t rgb) {
  return 0xFF000000u | (rgb & 0xFFu) << 16 | (rgb & 0xFF00u) | (rgb >> 16 & 0xFFu);
}

// The page's hot loops go sixteen pixels at a time through the browser's
// SIMD instructions (built with -msimd128, platform/web/CMakeLists.txt).

// The first and one past the last byte of the `bytes` at `now` (a multiple
// of 16) that may differ from those at `shown`, in whole pieces of 16 bytes,
// and those copied over; {0, 0} when none differ.
std::pair<int, int> CopyChanged(const uint8_t* now, uint8_t* shown, int bytes) {
  const auto differ = [&](int i) {
    return wasm_v128_any_true(wasm_v128_xor(wasm_v128_load(now + i), wasm_v128_load(shown + i)));
  };
  int first = 0;
  while (first < bytes && !differ(first)) first += 16;
  if (first == bytes) return {0, 0};
  int end = bytes;
  while (!differ(end - 16)) end -= 16;
  std::memcpy(shown + first, now + first, static_cast<size_t>(end - first));
  return {first, end};
}

// The colour indices `from` (a multiple of 16 of them) as RGBA at `to`: each
// index picks its red, green and blue from the palette's bytes (a byte
// shuffle does sixteen look-ups at once), and those are interleaved.
struct RgbaPalette {
  v128_t red, green, blue;
  RgbaPalette() {
    uint8_t r[16], g[16], b[16];
    for (int i = 0; i < 16; ++i)
      r[i] = kPalette[i] >> 16 & 0xFF, g[i] = kPalette[i] >> 8 & 0xFF, b[i] = kPalette[i] & 0xFF;
    red = wasm_v128_load(r), green = wasm_v128_load(g), blue = wasm_v128_load(b);
  }
  void Row(const uint8_t* from, int count, uint8_t* to) const {
    const v128_t low = wasm_u8x16_const_splat(15), opaque = wasm_u8x16_const_splat(255);
    for (int x = 0; x < count; x += 16, to += 64) {
      const v128_t index = wasm_v128_and(wasm_v128_load(from + x), low);
      const v128_t r = wasm_i8x16_swizzle(red, index), g = wasm_i8x16_swizzle(green, index);
      const v128_t b = wasm_i8x16_swizzle(blue, index);
      const v128_t rg0 = wasm_i8x16_shuffle(r, g, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
      const v128_t rg1 = wasm_i8x16_shuffle(r, g, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
      const v128_t ba0 = wasm_i8x16_shuffle(b, opaque, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
      const v128_t ba1 = wasm_i8x16_shuffle(b, opaque, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
      wasm_v128_store(to, wasm_i16x8_shuffle(rg0, ba0, 0, 8, 1, 9, 2, 10, 3, 11));
      wasm_v128_store(to + 16, wasm_i16x8_shuffle(rg0, ba0, 4, 12, 5, 13, 6, 14, 7, 15));
      wasm_v128_store(to + 32, wasm_i16x8_shuffle(rg1, ba1, 0, 8, 1, 9, 2, 10, 3, 11));
      wasm_v128_store(to + 48, wasm_i16x8_shuffle(rg1, ba1, 4, 12, 5, 13, 6, 14, 7, 15));
    }
  }
};
}  // namespace

void WebBackend::Damaged(int y, int x0, int x1) {
  if (!damage_.empty()) {
    // A rectangle reaching the row above grows by this row.
    int32_t* last = &damage_[damage_.size() - 4];
    if (last[1] + last[3] == y) {
      const int left = std::min<int>(last[0], x0), right = std::max<int>(last[0] + last[2], x1);
      last[0] = left, last[2] = right - left, last[3] += 1;
      return;
    }
  }
  damage_.insert(damage_.end(), {x0, y, x1 - x0, 1});
}

void WebBackend::Present(const Console& console, bool blinkOn) {
  // Only what changed since the picture last shown is turned into RGBA and
  // handed to the page, as rectangles of changed rows, which the page puts
  // on the canvas alone. The loops go through plain pointers, since at -Oz
  // every vector access would stay a call.
  const bool graphics = console.mode == ScreenMode::Graphics, smooth = graphics && lines_;
  const int width = smooth ? kScreenWidth * kx_ : kScreenWidth, height = smooth ? kScreenHeight * ky_ : kScreenHeight;
  const size_t pixels = static_cast<size_t>(width) * height;
  const bool indexed = graphics && !smooth;
  // Everything is new after a change of size or of the kind of picture.
  const bool whole = rgba_.size() != pixels * 4 || indexed != shownIndexed_;
  rgba_.resize(pixels * 4);
  uint8_t* rgba = rgba_.data();
  damage_.clear();
  if (indexed) {
    // The graphics screen's colour indices straight through the palette, as
    // RenderScreen would give them.
    static const RgbaPalette palette;
    const uint8_t* from = console.pixels.data();
    uint8_t* shown = shownPixels_.data();
    for (int y = 0; y < height; ++y, from += width, shown += width) {
      auto [x0, x1] = CopyChanged(from, shown, width);
      if (whole) x0 = 0, x1 = width;
      if (x0 == x1) continue;
      palette.Row(from + x0, x1 - x0, rgba + (static_cast<size_t>(y) * width + x0) * 4);
      Damaged(y, x0, x1);
    }
  } else {
    if (smooth)
      RenderSharp(console, *lines_, kx_, ky_, 2.0 * kx_, frame_);
    else
      RenderScreen(console, frame_, blinkOn);
    const uint32_t* from = frame_.data();
    for (int y = 0; y < height; ++y) {
      uint8_t* to = rgba + static_cast<size_t>(y) * width * 4;
      int x0 = whole ? 0 : width, x1 = whole ? width : 0;
      for (int x = 0; x < width; ++x, ++from, to += 4) {
        const uint32_t word = Rgba(*from);
        uint32_t old;
        std::memcpy(&old, to, 4);
        if (old == word) continue;
        std::memcpy(to, &word, 4);
        x0 = std::min(x0, x), x1 = std::max(x1, x + 1);
      }
      if (x0 < x1) Damaged(y, x0, x1);
    }
  }
  if (!damage_.empty()) morv_page_present(rgba, width, height, damage_.data(), static_cast<int>(damage_.size() / 4));
  shownIndexed_ = indexed;
  viewChanged_ = false;
  shownGeneration_ = console.generation;
  shownBlink_ = blinkOn;
  shownText_ = console.mode == ScreenMode::Text;
}

void WebBackend::Save() {
  morv_page_save();
  unsaved_ = false;
}

std::optional<std::string> WebBackend::NextKey(const Console& console) {
  const double now = emscripten_get_now();
  const bool text = console.mode == ScreenMode::Text;
  const bool changed = console.generation != shownGeneration_ || text != shownText_;
  if (changed)
    hasBlink_ = text && std::any_of(console.cells.begin(), console.cells.end(),
                                    [](const TextCell& c) { return c.foreground & 16; });
  const bool blinkOn = replaying_ || static_cast<int64_t>(now / kBlinkHalfPeriodMs) % 2 == 0;
  if (changed || viewChanged_ || (hasBlink_ && blinkOn != shownBlink_)) Present(console, blinkOn);

  if (replaying_ && !replayDone_) {
    if (now - lastYield_ > kReplaySliceMs) {
      morv_page_wait(0);
      lastYield_ = emscripten_get_now();
    }
    // With no step left the headless back-end would throw at its next wait;
    // a throw costs the page more than the rest of a redraw.
    if (!replay_.StepsLeft()) {
      replayDone_ = true;
    } else {
      try {
        return replay_.NextKey(console);
      } catch (const InputExhausted&) {
        replayDone_ = true;
      }
    }
  }

  if (keys_.empty()) {
    // The program waits when it polls again with the screen unchanged: the
    // folder is saved then, and the page gets the time until a key comes.
    const bool again = emptyPolls_ > 0 && console.generation == lastPollGeneration_;
    emptyPolls_ = again ? emptyPolls_ + 1 : 1;
    lastPollGeneration_ = console.generation;
    if (!again) return std::nullopt;
    if (unsaved_) Save();
    int wait = kIdleWaitMs;
    if (hasBlink_ && !replaying_)
      wait = std::clamp(int(kBlinkHalfPeriodMs - static_cast<int64_t>(now) % kBlinkHalfPeriodMs), 1, wait);
    morv_page_wait(wait);
    if (keys_.empty()) return std::nullopt;
  }
  emptyPolls_ = 0;
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

std::string WebBackend::KeyPressed(const std::string& key, const std::string& code, int modifiers) {
  std::string keyCode = WebKeyCode(key, code, modifiers);
  if (!keyCode.empty() && !replaying_) keys_.push_back(keyCode);
  return keyCode;
}

bool WebBackend::Idle() const {
  if (unsaved_ || !keys_.empty() || emptyPolls_ < 2 || shownGeneration_ != lastPollGeneration_) return false;
  return !replaying_ || replayDone_;
}

void WebBackend::RingBell() { morv_page_bell(); }

TimeOfDay WebBackend::Now() {
  if (replaying_) return replay_.Now();
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return {local.tm_hour, local.tm_min, local.tm_sec};
}

int WebBackend::InjectedFault(FileOp op, const std::string& name) {
  return replaying_ ? replay_.InjectedFault(op, name) : 0;
}

}  // namespace morv

// ---- what the page asks of the program ----------------------------------------
extern "C" {

// 0 when the key is not taken; 1 + the character code, or 257 + the scan
// code of an extended key.
EMSCRIPTEN_KEEPALIVE int morv_key(morv::WebBackend* backend, const char* key, const char* code, int modifiers) {
  const std::string taken = backend->KeyPressed(key, code, modifiers);
  if (taken.empty()) return 0;
  if (taken.size() == 2) return 257 + static_cast<unsigned char>(taken[1]);
  return 1 + static_cast<unsigned char>(taken[0]);
}

EMSCRIPTEN_KEEPALIVE int morv_idle(morv::WebBackend* backend) { return backend->Idle() ? 1 : 0; }

// The page's canvas was laid out again, or the learner changed the choice of
// lines at its resolution.
EMSCRIPTEN_KEEPALIVE void morv_view(morv::WebBackend* backend, int kx, int ky, int smoothLines) {
  backend->SetView(kx, ky, smoothLines != 0);
}

// Replay steps: a key by its script name (false when unknown), typed text
// (UTF-8), a clock time and a fault, each either as a step or at once.
EMSCRIPTEN_KEEPALIVE int morv_replay_key(morv::WebBackend* backend, const char* name) {
  auto code = morv::KeyCodeFromName(name);
  if (!code) return 0;
  backend->Replay().PushKey(*code);
  backend->ReplayGoesOn();
  return 1;
}

EMSCRIPTEN_KEEPALIVE void morv_replay_text(morv::WebBackend* backend, const char* utf8) {
  backend->Replay().PushKeys(morv::TypedKeys(utf8));
  backend->ReplayGoesOn();
}

EMSCRIPTEN_KEEPALIVE void morv_replay_clock(morv::WebBackend* backend, int h, int m, int s, int now) {
  morv::HeadlessBackend& replay = backend->Replay();
  if (now)
    replay.SetClock({h, m, s});
  else
    replay.PushAction([&replay, h, m, s](const morv::Console&) { replay.SetClock({h, m, s}); });
  backend->ReplayGoesOn();
}

EMSCRIPTEN_KEEPALIVE int morv_replay_fault(morv::WebBackend* backend, int code, const char* op, const char* file,
                                           int now) {
  auto fileOp = morv::FileOpFromName(op);
  if (!fileOp) return 0;
  morv::HeadlessBackend& replay = backend->Replay();
  if (now)
    replay.InjectFault(code, *fileOp, file);
  else
    replay.PushAction(
        [&replay, code, o = *fileOp, f = std::string(file)](const morv::Console&) { replay.InjectFault(code, o, f); });
  backend->ReplayGoesOn();
  return 1;
}

}  // extern "C"
