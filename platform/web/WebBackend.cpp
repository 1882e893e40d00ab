// The page's script keeps one object, Module.page, with what the program asks
// of the page: present(rgba), bell(), wait(ms), save(). The functions
// exported below are what the page asks of the program; the page holds the
// back-end's address from attach() until detach().
#include "platform/web/WebBackend.h"

#include <emscripten.h>

#include <algorithm>
#include <cstring>
#include <ctime>

#include "platform/Console.h"
#include "platform/KeyCodes.h"
#include "platform/LineLayer.h"
#include "platform/Render.h"
#include "platform/web/WebKeys.h"

// clang-format off
EM_JS(void, morv_page_attach, (void* backend, int replaying), { Module.page.attach(backend, replaying); });
EM_JS(void, morv_page_detach, (), { Module.page.detach(); });
EM_JS(void, morv_page_present, (const uint8_t* rgba, int width, int height), {
  Module.page.present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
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

void WebBackend::Present(const Console& console, bool blinkOn) {
  // The canvas takes the bytes R, G, B, 255 of each pixel: one word a pixel
  // (wasm is little-endian, so R comes first), written through plain
  // pointers, since at -Oz every vector access would stay a call.
  constexpr auto kRgba = [](uint32_t rgb) {
    return 0xFF000000u | (rgb & 0xFFu) << 16 | (rgb & 0xFF00u) | (rgb >> 16 & 0xFFu);
  };
  const bool graphics = console.mode == ScreenMode::Graphics, smooth = graphics && lines_;
  const int width = smooth ? kScreenWidth * kx_ : kScreenWidth, height = smooth ? kScreenHeight * ky_ : kScreenHeight;
  rgba_.resize(static_cast<size_t>(width) * height * 4);
  uint8_t* to = rgba_.data();
  if (graphics && !smooth) {
    // The graphics screen's colour indices straight through the palette, as
    // RenderScreen would give them, in one pass.
    uint32_t palette[16];
    for (int i = 0; i < 16; ++i) palette[i] = kRgba(kPalette[i]);
    const uint8_t* from = console.pixels.data();
    for (const uint8_t* end = from + console.pixels.size(); from != end; ++from, to += 4)
      std::memcpy(to, &palette[*from & 15], 4);
  } else {
    if (smooth)
      RenderSharp(console, *lines_, kx_, ky_, 2.0 * kx_, frame_);
    else
      RenderScreen(console, frame_, blinkOn);
    const uint32_t* from = frame_.data();
    for (const uint32_t* end = from + frame_.size(); from != end; ++from, to += 4) {
      const uint32_t rgba = kRgba(*from);
      std::memcpy(to, &rgba, 4);
    }
  }
  morv_page_present(rgba_.data(), width, height);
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
    try {
      return replay_.NextKey(console);
    } catch (const InputExhausted&) {
      replayDone_ = true;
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
