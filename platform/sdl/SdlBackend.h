// The window back-end for learners (SDL2).
//
// The 640 x 350 screen is shown at 4:3, as the monitors it was drawn for showed
// it: its pixels are taller than wide and the Tibetan glyphs are drawn for
// that. Scaling is "sharp": the screen is first enlarged by whole factors with
// nearest-neighbour sampling and only the last fraction is filtered, so every
// screen pixel stays a crisp block of even size; the picture is letterboxed in
// a resizable window. Alt+Enter toggles full screen; where no window manager
// carries that out, the window itself is made as large as the display and
// put at its corner, and Alt+Enter gives it its old place back. The picture
// is always laid out for the size the window really has (X11Window.h).
//
// NextKey presents only when Console::generation changed or the blink phase
// flipped (blinking text blinks at about 2 Hz), so an idle program costs almost
// nothing. Both phases of a blinking screen are kept ready, each as a whole
// window in a texture of its own, so that a flip only shows the other one:
// rebuilding and uploading the picture on every flip cost several percent of
// a core under a software rasteriser. Where the GL driver can put part of
// the back buffer into the window (GlxPart.h), a flip copies and puts only
// the part holding blinking text; elsewhere it copies and presents the whole
// window. With no key waiting it waits for the next
// event, at most 100 ms (or until the next blink flip), before it returns
// empty: input ends the wait at once, and the program's polling loop wakes
// only about ten times a second. Every wait for a key is a bare polling
// loop, so nothing in the program needs it to wake more often (a fixed
// sleep of 1 or 2 ms cost more than 2% of a core in the window system's
// event pump, a wait of at most 10 ms about 1%).
//
// The window opens at the largest whole multiple of 640 x 480 that fits the
// display's work area, or at the size the learner last gave it
// (WindowSize.h). It carries the program's icon and, as its X11 class and
// Wayland application id, the id of its desktop entry, so that docks and
// task bars tie the window to the entry.
//
// Lines at the window's resolution: with `smoothLines` the console keeps the
// lines of its drawing strings (platform/LineLayer.h) and a graphics screen
// is shown through RenderSharp at the same whole factors, every glyph, mark
// and rule line drawn again with a round pen as wide as the text font's
// vertical stems (two screen pixels) and smooth edges, in a streamed texture
// of its own; the text cells keep their crisp blocks. Without it the window
// shows the exact pixels.
//
// Closing the window ends the program: NextKey throws
// Unwind{Unwind::Target::Exit}, which the program's main catches.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/sdl/WindowSize.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
union SDL_Event;

namespace morv {

// What the program tells the window about itself; each part may be left out.
struct WindowLook {
  std::string windowClass;  // the desktop entry's id, e.g. org.morvante.Morvante
  int iconWidth = 0, iconHeight = 0;
  std::vector<uint8_t> iconRgba;       // 8-bit RGBA, rows from the top
  std::string confFile;                // keeps the size the learner gives the window (WindowConf.h)
  std::optional<WindowSize> keptSize;  // the size it keeps, taken while it fits the display
  bool smoothLines = false;            // the lines drawn again at the window's resolution (LineChoice.h)
};

struct LineLayer;
class GlxPart;

class SdlBackend : public Backend {
 public:
  // Opens the window; throws std::runtime_error when no window can be opened.
  explicit SdlBackend(const std::string& title, const WindowLook& look = {});
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  std::optional<std::string> NextKey(const Console& console) override;
  // Opens the audio device for the tone; NextKey closes it again once the
  // tone has played, so that no audio thread wakes while nothing sounds.
  void RingBell() override;
  TimeOfDay Now() override;

  bool AudioDeviceOpen() const { return audio_ != 0; }
  // The size the window was opened at.
  WindowSize OpenedAt() const { return openedAt_; }

  // The key code of an SDL key press with its modifiers, or empty when the key
  // has none (it is then dropped, or arrives as text). Exposed for tests.
  static std::string KeyCodeFor(int sdlKey, int sdlModifiers);

 private:
  // One blink phase of the picture: the screen as rendered, its
  // whole-factor enlargement, and the whole window made from it (the
  // enlargement filtered into its place, the bars around it), so that a
  // blink flip copies a finished window pixel for pixel.
  struct Phase {
    SDL_Texture* screen = nullptr;  // 640 x 350, streamed
    SDL_Texture* sharp = nullptr;
    SDL_Texture* window = nullptr;
    int sharpX = 0, sharpY = 0;    // the enlargement's factors
    int windowW = 0, windowH = 0;  // the window texture's size
    bool screenReady = false;      // `screen` holds the console as last shown
    bool sharpReady = false;       // `sharp` holds `screen` enlarged
    bool windowReady = false;      // `window` holds `sharp` in its place
  };

  void Handle(const SDL_Event& event);
  void Present(const Console& console, bool blinkOn);
  // Brings the phase up to date; true when its enlargement can be shown,
  // false when only its screen texture can (no render targets here).
  bool Prepare(Phase& phase, const Console& console, bool blinkOn, int kx, int ky);
  bool PrepareWindow(Phase& phase, int outW, int outH, const SDL_Rect& dst);
  // Puts the part of the phase's window that holds blinking text into the
  // window, which must show the other phase's; false when it cannot here.
  bool PutBlinking(const Phase& phase, const SDL_Rect& dst, int outW, int outH);
  void Swap();  // presents the back buffer whole
  void ToggleFullScreen();
  bool OutputSize(int& width, int& height);
  void CloseIdleAudio(uint64_t now);
  // Shows a graphics screen through RenderSharp; false when its texture
  // cannot be made (the exact pixels are shown then).
  bool PresentSmooth(const Console& console, int kx, int ky, const SDL_Rect& dst);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  Phase phases_[2];  // blink off, blink on (also every screen without blinking)
  std::unique_ptr<GlxPart> part_;
  bool targetsWork_ = true;
  // The window's place before a full screen made without a window manager.
  bool fullByHand_ = false;
  int handX_ = 0, handY_ = 0, handW_ = 0, handH_ = 0;
  std::string confFile_;
  WindowSize openedAt_;
  uint32_t audio_ = 0;        // the open audio device, 0: none
  bool audioFailed_ = false;  // no audio here: the bell stays silent
  std::vector<int16_t> tone_;
  uint64_t bellUntil_ = 0;  // ticks after which the audio device may close
  std::deque<std::string> keys_;
  std::vector<uint32_t> frame_;
  std::unique_ptr<LineLayer> lines_;  // set while lines are drawn at the window's resolution
  SDL_Texture* smooth_ = nullptr;     // 640 kx x 350 ky, streamed
  int smoothX_ = 0, smoothY_ = 0;
  bool smoothReady_ = false;  // `smooth_` holds the console as last shown
  std::vector<uint32_t> smoothFrame_;
  uint64_t shownGeneration_ = ~uint64_t{0};
  bool shownBlink_ = true;
  bool shownText_ = false;
  bool hasBlink_ = false;
  struct Cells {
    int column = 0, row = 0, columns = 0, rows = 0;
  } blinking_;  // the cells holding every blinking one
  // The window shows a phase's finished window of that size.
  bool shownFinished_ = false;
  int shownW_ = 0, shownH_ = 0;
  int wholeAtSize_ = 0;  // whole presents since the window took its size
  bool needPresent_ = true;
  uint64_t lastPresent_ = 0;
  bool quit_ = false;
};

}  // namespace morv
