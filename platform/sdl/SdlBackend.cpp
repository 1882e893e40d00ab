// The window back-end: see SdlBackend.h for what it shows and how.
//
// Keys: a key with a character code arrives through SDL's text input, so that
// the keyboard layout and dead keys work as the learner expects; keys without
// one (arrows, function keys, Alt+letter) come from the key presses and are
// turned into the byte 0 and their PC scan code, both as platform/KeyCodes.h
// makes them for every back-end. Text typed while Alt is held is dropped,
// since that key press already gave Alt+letter.
//
// The bell is a short square tone queued on the audio device. The device is
// opened for a bell and closed again once the tone has played: an open
// device keeps an audio thread waking about ninety times a second even while
// paused. Without audio the bell is silent.
#include "platform/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <stdexcept>

#include "platform/Console.h"
#include "platform/KeyCodes.h"
#include "platform/LineLayer.h"
#include "platform/Recovery.h"
#include "platform/Render.h"
#include "platform/sdl/GlxPart.h"
#include "platform/sdl/X11Window.h"

namespace morv {

namespace {

// The pen of the lines drawn at the window's resolution, in screen pixels
// across (times the whole factor of the enlargement across): the width of the
// text font's vertical stems, so that Tibetan is as heavy as the English
// beside it.
constexpr double kPenPerFactor = 2.0;

constexpr int kBlinkHalfPeriodMs = 267;  // about 1.9 blinks a second
// Mesa's software rasteriser lays out the first frame or two after a change
// of the window's size for the old size, and only whole presents put that
// right: a blink flip puts a part of the window only once it was presented
// whole this many times at its size.
constexpr int kWholeBeforePart = 3;
constexpr int kIdleWaitMs = 100;
constexpr int kToneHz = 800;
constexpr int kToneMs = 120;
constexpr int kAudioRate = 44100;

bool AltHeld(int modifiers) {
  // AltGr (reported as MODE) types characters; it is not Alt.
  return (modifiers & KMOD_ALT) && !(modifiers & KMOD_MODE);
}

}  // namespace

std::string SdlBackend::KeyCodeFor(int sdlKey, int modifiers) {
  const bool alt = AltHeld(modifiers);
  const bool numLock = modifiers & KMOD_NUM;
  if (alt && sdlKey >= SDLK_a && sdlKey <= SDLK_z) return AltLetterKey(static_cast<char>(sdlKey));
  if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F10) return FunctionKey(1 + (sdlKey - SDLK_F1));
  switch (sdlKey) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "\r";
    case SDLK_ESCAPE: return "\x1b";
    case SDLK_BACKSPACE: return "\b";
    case SDLK_TAB: return (modifiers & KMOD_SHIFT) ? ExtendedKey(scan::kBackTab) : "\t";
    case SDLK_UP: return ExtendedKey(scan::kUp);
    case SDLK_DOWN: return ExtendedKey(scan::kDown);
    case SDLK_LEFT: return ExtendedKey(scan::kLeft);
    case SDLK_RIGHT: return ExtendedKey(scan::kRight);
    case SDLK_HOME: return ExtendedKey(scan::kHome);
    case SDLK_END: return ExtendedKey(scan::kEnd);
    case SDLK_PAGEUP: return ExtendedKey(scan::kPgUp);
    case SDLK_PAGEDOWN: return ExtendedKey(scan::kPgDn);
    case SDLK_INSERT: return ExtendedKey(scan::kInsert);
    case SDLK_DELETE: return ExtendedKey(scan::kDelete);
    default: break;
  }
  // The keypad moves the cursor while Num Lock is off; with it on, its digits
  // arrive as text.
  if (!numLock) {
    switch (sdlKey) {
      case SDLK_KP_8: return ExtendedKey(scan::kUp);
      case SDLK_KP_2: return ExtendedKey(scan::kDown);
      case SDLK_KP_4: return ExtendedKey(scan::kLeft);
      case SDLK_KP_6: return ExtendedKey(scan::kRight);
      case SDLK_KP_7: return ExtendedKey(scan::kHome);
      case SDLK_KP_1: return ExtendedKey(scan::kEnd);
      case SDLK_KP_9: return ExtendedKey(scan::kPgUp);
      case SDLK_KP_3: return ExtendedKey(scan::kPgDn);
      case SDLK_KP_0: return ExtendedKey(scan::kInsert);
      case SDLK_KP_PERIOD: return ExtendedKey(scan::kDelete);
      default: break;
    }
  }
  return {};
}

SdlBackend::SdlBackend(const std::string& title, const WindowLook& look) : confFile_(look.confFile) {
  // A learner reading a page may leave the program for a long while, and may
  // switch away from full screen without it shrinking to an icon.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // The class docks match against the desktop entry (SDL reads these before
  // it opens a window; one set by the user stays).
  if (!look.windowClass.empty()) {
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", look.windowClass.c_str(), 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", look.windowClass.c_str(), 0);
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("cannot start the display: ") + SDL_GetError());
  // With no display SDL falls back to a driver that draws into memory, and
  // the program would wait for keys nobody can give it. Such a driver is
  // used only when SDL_VIDEODRIVER asks for it (the tests do).
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked)) {
    SDL_Quit();
    throw std::runtime_error("cannot open a window: no display found (DISPLAY and WAYLAND_DISPLAY are not set)");
  }

  // The work area leaves the panels out; a size kept from an earlier start
  // is taken while it still fits.
  WindowSize room{640, 480};
  if (SDL_Rect usable; SDL_GetDisplayUsableBounds(0, &usable) == 0) room = {usable.w, usable.h};
  openedAt_ = LargestMultipleFitting(room);
  if (const auto& kept = look.keptSize; kept && kept->width <= room.width && kept->height <= room.height)
    openedAt_ = *kept;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, openedAt_.width,
                             openedAt_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_) {
    SDL_SetWindowMinimumSize(window_, 320, 240);
    if (!look.iconRgba.empty() && look.iconRgba.size() == static_cast<size_t>(look.iconWidth) * look.iconHeight * 4) {
      SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(look.iconRgba.data()), look.iconWidth,
                                                             look.iconHeight, 32, look.iconWidth * 4,
                                                             SDL_PIXELFORMAT_RGBA32);
      if (icon) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
      }
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_) part_ = std::make_unique<GlxPart>();
  }
  for (Phase& phase : phases_) {
    if (renderer_)
      phase.screen = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                                       kScreenHeight);
    if (!phase.screen) {
      const std::string why = SDL_GetError();
      for (Phase& made : phases_)
        if (made.screen) SDL_DestroyTexture(made.screen);
      if (renderer_) SDL_DestroyRenderer(renderer_);
      if (window_) SDL_DestroyWindow(window_);
      SDL_Quit();
      throw std::runtime_error("cannot open a window: " + why);
    }
    SDL_SetTextureScaleMode(phase.screen, SDL_ScaleModeNearest);
  }
  SDL_StartTextInput();
  if (look.smoothLines) {
    lines_ = std::make_unique<LineLayer>();
    TheConsole().lines = lines_.get();
  }

  const int samples = kAudioRate * kToneMs / 1000;
  const int fade = kAudioRate * 5 / 1000;  // soft edges: no click
  tone_.resize(samples);
  for (int i = 0; i < samples; ++i) {
    const bool high = (i * 2 * kToneHz / kAudioRate) % 2 == 0;
    const double edge = std::min({1.0, double(i) / fade, double(samples - 1 - i) / fade});
    tone_[i] = static_cast<int16_t>((high ? 1 : -1) * 4000 * edge);
  }
}

SdlBackend::~SdlBackend() {
  // A size the learner gave the window is kept for the next start; full
  // screen and a maximised window are not sizes the learner chose.
  const uint32_t flags = SDL_GetWindowFlags(window_);
  if (!confFile_.empty() && !fullByHand_ &&
      !(flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))) {
    WindowSize now;
    SDL_GetWindowSize(window_, &now.width, &now.height);
    if (now != openedAt_ && now.width > 0 && now.height > 0) WriteWindowSize(confFile_, now);
  }
  if (lines_ && TheConsole().lines == lines_.get()) TheConsole().lines = nullptr;
  if (smooth_) SDL_DestroyTexture(smooth_);
  if (audio_) SDL_CloseAudioDevice(audio_);
  for (Phase& phase : phases_) {
    if (phase.window) SDL_DestroyTexture(phase.window);
    if (phase.sharp) SDL_DestroyTexture(phase.sharp);
    SDL_DestroyTexture(phase.screen);
  }
  part_.reset();  // before the GL library goes
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

void SdlBackend::ToggleFullScreen() {
  needPresent_ = true;
  if (fullByHand_) {
    fullByHand_ = false;
    SDL_SetWindowSize(window_, handW_, handH_);
    SDL_SetWindowPosition(window_, handX_, handY_);
    SDL_SetWindowBordered(window_, SDL_TRUE);
    return;
  }
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) {
    SDL_SetWindowFullscreen(window_, 0);
    return;
  }
  if (X11HasWindowManager(window_)) {
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  // Nobody would carry out a full-screen request: the window is made as
  // large as its display by hand, which the server does at once.
  SDL_Rect bounds;
  if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &bounds) != 0) return;
  SDL_GetWindowPosition(window_, &handX_, &handY_);
  SDL_GetWindowSize(window_, &handW_, &handH_);
  SDL_SetWindowBordered(window_, SDL_FALSE);
  SDL_SetWindowPosition(window_, bounds.x, bounds.y);
  SDL_SetWindowSize(window_, bounds.w, bounds.h);
  fullByHand_ = true;
}

bool SdlBackend::OutputSize(int& width, int& height) {
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  int realW = 0, realH = 0;
  if (!X11WindowSize(window_, realW, realH) || (realW == width && realH == height)) return true;
  // With a window manager the two differ only while it is resizing the
  // window, and SDL hears of the result.
  if (X11HasWindowManager(window_)) return true;
  // Without one SDL may believe in a size the window never got: SDL is told
  // the real size, which the window already has.
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) SDL_SetWindowFullscreen(window_, 0);
  SDL_SetWindowSize(window_, realW, realH);
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  return width == realW && height == realH;
}

void SdlBackend::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_KEYDOWN: {
      const int key = event.key.keysym.sym;
      const int modifiers = event.key.keysym.mod;
      if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && AltHeld(modifiers)) {
        if (!event.key.repeat) ToggleFullScreen();
        break;
      }
      std::string code = KeyCodeFor(key, modifiers);
      if (!code.empty()) keys_.push_back(std::move(code));
      break;
    }
    case SDL_TEXTINPUT:
      if (AltHeld(SDL_GetModState())) break;
      for (char c : TypedKeys(event.text.text)) keys_.push_back(std::string(1, c));
      break;
    case SDL_WINDOWEVENT: needPresent_ = true; break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      needPresent_ = true;
      smoothReady_ = false;
      for (Phase& phase : phases_) {  // textures lost their contents
        phase.screenReady = phase.sharpReady = phase.windowReady = false;
        phase.sharpX = phase.sharpY = 0;
        phase.windowW = phase.windowH = 0;
      }
      break;
    default: break;
  }
}

bool SdlBackend::Prepare(Phase& phase, const Console& console, bool blinkOn, int kx, int ky) {
  if (!phase.screenReady) {
    RenderScreen(console, frame_, blinkOn);
    SDL_UpdateTexture(phase.screen, nullptr, frame_.data(), kScreenWidth * 4);
    phase.screenReady = true;
    phase.sharpReady = false;
    phase.windowReady = false;
  }
  if (targetsWork_ && (kx != phase.sharpX || ky != phase.sharpY)) {
    if (phase.sharp) SDL_DestroyTexture(phase.sharp);
    phase.sharp = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, kScreenWidth * kx,
                                    kScreenHeight * ky);
    phase.sharpReady = false;
    if (phase.sharp) {
      SDL_SetTextureScaleMode(phase.sharp, SDL_ScaleModeLinear);
      phase.sharpX = kx;
      phase.sharpY = ky;
    } else {
      targetsWork_ = false;
    }
  }
  if (!targetsWork_ || !phase.sharp) return false;
  if (!phase.sharpReady) {
    if (SDL_SetRenderTarget(renderer_, phase.sharp) != 0) return false;
    SDL_RenderCopy(renderer_, phase.screen, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    phase.sharpReady = true;
    phase.windowReady = false;
  }
  return true;
}

// Makes the phase's whole window, as Present would draw it, in a texture of
// the window's size; false when that cannot be had here.
bool SdlBackend::PrepareWindow(Phase& phase, int outW, int outH, const SDL_Rect& dst) {
  if (!targetsWork_) return false;
  if (outW != phase.windowW || outH != phase.windowH) {
    if (phase.window) SDL_DestroyTexture(phase.window);
    phase.window = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, outW, outH);
    phase.windowReady = false;
    phase.windowW = phase.window ? outW : 0;
    phase.windowH = phase.window ? outH : 0;
    if (!phase.window) return false;
    SDL_SetTextureScaleMode(phase.window, SDL_ScaleModeNearest);
  }
  if (!phase.windowReady) {
    if (SDL_SetRenderTarget(renderer_, phase.window) != 0) return false;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, phase.sharp, nullptr, &dst);
    SDL_SetRenderTarget(renderer_, nullptr);
    phase.windowReady = true;
  }
  return true;
}

void SdlBackend::Present(const Console& console, bool blinkOn) {
  const bool text = console.mode == ScreenMode::Text;
  const bool sameScreen = shownGeneration_ == console.generation && shownText_ == text;
  if (!sameScreen) {
    for (Phase& phase : phases_) phase.screenReady = false;
    smoothReady_ = false;
  }

  int outW = 0, outH = 0;
  OutputSize(outW, outH);
  SDL_Rect dst;
  if (outW * 3 >= outH * 4) {
    dst.h = outH;
    dst.w = outH * 4 / 3;
  } else {
    dst.w = outW;
    dst.h = outW * 3 / 4;
  }
  dst.x = (outW - dst.w) / 2;
  dst.y = (outH - dst.h) / 2;

  // Enlarge by whole factors to just above the window's size, then filter the
  // small rest: blocks of even size with soft edges of one pixel at most.
  const int kx = std::clamp((dst.w + kScreenWidth - 1) / kScreenWidth, 1, 8);
  const int ky = std::clamp((dst.h + kScreenHeight - 1) / kScreenHeight, 1, 8);
  // A screen without blinking shows everything, as the "on" phase does.
  const bool on = blinkOn || !hasBlink_;
  Phase& phase = phases_[on ? 1 : 0];
  if (outW != shownW_ || outH != shownH_) wholeAtSize_ = 0;
  // A blink flip onto the other phase of the same screen, the window as it
  // was left: only the blinking cells differ.
  const bool flipOnly = shownFinished_ && sameScreen && !needPresent_ && wholeAtSize_ >= kWholeBeforePart;
  bool finished = false;  // the window now shows the phase's finished window
  if (!lines_ || text || !PresentSmooth(console, kx, ky, dst)) {
    const bool sharp = Prepare(phase, console, on, kx, ky);
    finished = sharp && PrepareWindow(phase, outW, outH, dst);
    if (!(finished && flipOnly && PutBlinking(phase, dst, outW, outH))) {
      if (finished) {
        SDL_RenderCopy(renderer_, phase.window, nullptr, nullptr);
      } else {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, sharp ? phase.sharp : phase.screen, nullptr, &dst);
      }
      Swap();
    }
  }

  shownFinished_ = finished;
  shownW_ = outW;
  shownH_ = outH;
  shownGeneration_ = console.generation;
  shownBlink_ = blinkOn;
  shownText_ = text;
  needPresent_ = false;
  lastPresent_ = SDL_GetTicks64();
}

bool SdlBackend::PutBlinking(const Phase& phase, const SDL_Rect& dst, int outW, int outH) {
  if (!part_ || !part_->Works() || blinking_.columns <= 0 || blinking_.rows <= 0) return false;
  // Cells to window pixels, rounded outwards. The enlargement is filtered
  // down into its place, so a screen pixel reaches at most one pixel beyond
  // its own; two are taken.
  constexpr int kCellWidth = kScreenWidth / kColumns, kCellHeight = kScreenHeight / kRows;
  const auto from = [](int place, int pixel, int size, int screen) { return place + pixel * size / screen - 2; };
  const auto to = [](int place, int pixel, int size, int screen) {
    return place + (pixel * size + screen - 1) / screen + 2;
  };
  const Cells& b = blinking_;
  const int left = std::max(0, from(dst.x, b.column * kCellWidth, dst.w, kScreenWidth));
  const int right = std::min(outW, to(dst.x, (b.column + b.columns) * kCellWidth, dst.w, kScreenWidth));
  const int top = std::max(0, from(dst.y, b.row * kCellHeight, dst.h, kScreenHeight));
  const int bottom = std::min(outH, to(dst.y, (b.row + b.rows) * kCellHeight, dst.h, kScreenHeight));
  const SDL_Rect part{left, top, right - left, bottom - top};
  return SDL_RenderCopy(renderer_, phase.window, &part, &part) == 0 && SDL_RenderFlush(renderer_) == 0 &&
         part_->Put(part.x, part.y, part.w, part.h, outH);
}

void SdlBackend::Swap() {
  SDL_RenderPresent(renderer_);
  ++wholeAtSize_;
}

bool SdlBackend::PresentSmooth(const Console& console, int kx, int ky, const SDL_Rect& dst) {
  if (!smooth_ || kx != smoothX_ || ky != smoothY_) {
    if (smooth_) SDL_DestroyTexture(smooth_);
    smooth_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth * kx,
                                kScreenHeight * ky);
    smoothReady_ = false;
    smoothX_ = kx;
    smoothY_ = ky;
    if (!smooth_) return false;
    SDL_SetTextureScaleMode(smooth_, SDL_ScaleModeLinear);
  }
  if (!smoothReady_) {
    RenderSharp(console, *lines_, kx, ky, kPenPerFactor * kx, smoothFrame_);
    if (SDL_UpdateTexture(smooth_, nullptr, smoothFrame_.data(), kScreenWidth * kx * 4) != 0) return false;
    smoothReady_ = true;
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, smooth_, nullptr, &dst);
  Swap();
  return true;
}

std::optional<std::string> SdlBackend::NextKey(const Console& console) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
  if (quit_) throw Unwind{Unwind::Target::Exit};

  const uint64_t now = SDL_GetTicks64();
  const bool text = console.mode == ScreenMode::Text;
  const bool changed = console.generation != shownGeneration_ || text != shownText_;
  if (changed) {
    // The cells holding every blinking one.
    int top = kRows, bottom = 0, left = kColumns, right = 0;
    for (int i = 0; text && i < kRows * kColumns; ++i)
      if (console.cells[i].foreground & 16) {
        top = std::min(top, i / kColumns);
        bottom = i / kColumns + 1;
        left = std::min(left, i % kColumns);
        right = std::max(right, i % kColumns + 1);
      }
    hasBlink_ = bottom > top;
    blinking_ = hasBlink_ ? Cells{left, top, right - left, bottom - top} : Cells{};
  }
  const bool blinkOn = (now / kBlinkHalfPeriodMs) % 2 == 0;
  const bool flipped = hasBlink_ && blinkOn != shownBlink_;
  // While keys are still waiting the program is about to change the screen
  // again: show it at most every 30 ms then.
  if (needPresent_ || ((changed || flipped) && (keys_.empty() || now - lastPresent_ >= 30))) Present(console, blinkOn);

  CloseIdleAudio(now);

  if (keys_.empty()) {
    // Waiting for the next event rather than sleeping: a key press wakes the
    // wait at once, so it is never delayed, and an idle program wakes only
    // every few milliseconds (the program polls again straight away).
    int wait = kIdleWaitMs;
    if (hasBlink_) wait = std::clamp(int(kBlinkHalfPeriodMs - now % kBlinkHalfPeriodMs), 1, wait);
    if (SDL_WaitEventTimeout(&event, wait)) {
      Handle(event);
      while (SDL_PollEvent(&event)) Handle(event);
    }
    if (quit_) throw Unwind{Unwind::Target::Exit};
  }
  if (keys_.empty()) return std::nullopt;
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void SdlBackend::RingBell() {
  if (!audio_ && !audioFailed_) {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      audioFailed_ = true;
      return;
    }
    SDL_AudioSpec want{};
    want.freq = kAudioRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);  // SDL converts to what the device takes
  }
  if (!audio_) return;
  SDL_ClearQueuedAudio(audio_);
  SDL_QueueAudio(audio_, tone_.data(), static_cast<uint32_t>(tone_.size() * sizeof(int16_t)));
  SDL_PauseAudioDevice(audio_, 0);
  bellUntil_ = SDL_GetTicks64() + kToneMs + 200;
}

void SdlBackend::CloseIdleAudio(uint64_t now) {
  if (!audio_ || now < bellUntil_ || SDL_GetQueuedAudioSize(audio_) != 0) return;
  SDL_CloseAudioDevice(audio_);
  audio_ = 0;
}

TimeOfDay SdlBackend::Now() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return {local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace morv
