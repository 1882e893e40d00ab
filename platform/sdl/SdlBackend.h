// The window back-end for learners (SDL2).
//
// The 640 x 350 screen is shown at 4:3, as the monitors it was drawn for showed
// it: its pixels are taller than wide and the Tibetan glyphs are drawn for
// that. Scaling is "sharp": the screen is first enlarged by whole factors with
// nearest-neighbour sampling and only the last fraction is filtered, so every
// screen pixel stays a crisp block of even size; the picture is letterboxed in
// a resizable window. Alt+Enter toggles full screen.
//
// NextKey presents only when Console::generation changed or the blink phase
// flipped (blinking text blinks at about 2 Hz), so an idle program costs almost
// nothing. With no key waiting it waits for the next event, at most 10 ms,
// before it returns empty: input ends the wait at once, and the program's
// polling loop wakes only about a hundred times a second (a fixed sleep of
// 1 or 2 ms cost more than 2% of a core in the window system's event pump).
//
// Closing the window ends the program: NextKey throws
// Unwind{Unwind::Target::Exit}, which the program's main catches.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/Backend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace morv {

class SdlBackend : public Backend {
 public:
  // Opens the window; throws std::runtime_error when no window can be opened.
  explicit SdlBackend(const std::string& title);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  std::optional<std::string> NextKey(const Console& console) override;
  void RingBell() override;
  TimeOfDay Now() override;

  // The key code of an SDL key press with its modifiers, or empty when the key
  // has none (it is then dropped, or arrives as text). Exposed for tests.
  static std::string KeyCodeFor(int sdlKey, int sdlModifiers);
  // The code page 437 bytes of typed UTF-8 text; characters code page 437
  // lacks are dropped.
  static std::string Cp437FromUtf8(const std::string& utf8);

 private:
  void Handle(const SDL_Event& event);
  void Present(const Console& console, bool blinkOn);
  void ToggleFullScreen();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* screen_ = nullptr;   // 640 x 350, streamed from the renderer
  SDL_Texture* sharp_ = nullptr;    // whole-factor enlargement, filtered to the window
  int sharpX_ = 0, sharpY_ = 0;     // its factors
  bool targetsWork_ = true;
  uint32_t audio_ = 0;              // 0: no bell
  std::vector<int16_t> tone_;
  uint64_t bellUntil_ = 0;          // ticks after which the audio device may pause
  std::deque<std::string> keys_;
  std::vector<uint32_t> frame_;
  uint64_t shownGeneration_ = ~uint64_t{0};
  bool shownBlink_ = true;
  bool shownText_ = false;
  bool hasBlink_ = false;
  bool needPresent_ = true;
  uint64_t lastPresent_ = 0;
  bool quit_ = false;
};

}  // namespace morv
