// The web page's back-end: the console painted on the page's canvas, keys
// from the page's key presses, the bell through the page's audio, the local
// time of the browser. The page's script (web/page.js) does what only a page
// can do; this side keeps the same rules as the window.
//
// The program's waits for a key are loops on PollKey, which the browser
// cannot run as they are: nothing reaches the page while a script runs. With
// Asyncify the wait yields instead: NextKey, with no key waiting, suspends
// the program until a key press arrives or the blink phase flips, and the
// browser goes on meanwhile.
//
// The working folder lives in the browser's memory and is saved in the
// browser's IndexedDB. The file layer reports every operation that may have
// changed it (FilesChanged); before the program waits again, NextKey saves
// the folder and waits until the browser confirms it was stored. The browser
// can close the page only while the program waits, so a page closed at once
// after an edit keeps the edit. A forced write saves nothing by itself
// (library_files.js), so the folder is saved as it stands after a whole
// step, never halfway through one.
//
// Lines at the canvas's resolution: the page tells the back-end the whole
// factors it enlarges the screen by (its canvas is 640 kx x 350 ky device
// pixels) and whether the learner wants the lines drawn again at that
// resolution; then the console keeps its lines (platform/LineLayer.h) and a
// graphics screen goes to the page through RenderSharp, with the window's
// pen as wide as the text font's stems. Lines drawn before the choice was
// made show as blocks until they are drawn again.
//
// Replay (the page's browser tests): keys, clock settings and faults come
// from the steps of a headless back-end fed by the test, handed over only at
// the points where the program waits, exactly as `morvante-tool run` hands
// them; blinking text stays in its visible phase, as in the runner's PNGs.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Console.h"
#include "platform/HeadlessBackend.h"

namespace morv {

struct LineLayer;

class WebBackend : public Backend {
 public:
  explicit WebBackend(bool replay);
  ~WebBackend() override;
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  std::optional<std::string> NextKey(const Console& console) override;
  void RingBell() override;
  TimeOfDay Now() override;
  int InjectedFault(FileOp op, const std::string& name) override;
  bool FaultsArmed() const override { return replaying_ && replay_.FaultsArmed(); }
  void FilesChanged() override { unsaved_ = true; }

  // A key press of the page: its key code, queued for the program (not while
  // replaying), or empty when the program does not take the key (the browser
  // then keeps it).
  std::string KeyPressed(const std::string& key, const std::string& code, int modifiers);

  // Whether the program waits for a key with nothing left to do: no key
  // queued, the screen shown, the folder saved (and, replaying, every step
  // handed over).
  bool Idle() const;

  // The replay's steps; `clock` and `fault` lines before the first key
  // change the clock and the faults directly.
  HeadlessBackend& Replay() { return replay_; }
  // Steps were added after the replay's end: they are handed over as well.
  void ReplayGoesOn() { replayDone_ = false; }
  // The canvas's whole factors and the choice of lines at its resolution.
  void SetView(int kx, int ky, bool smoothLines);

 private:
  void Present(const Console& console, bool blinkOn);
  // Row y of the picture changed from x0 to x1 (one past the last).
  void Damaged(int y, int x0, int x1);
  void Save();

  bool replaying_;
  HeadlessBackend replay_;
  bool replayDone_ = false;
  std::deque<std::string> keys_;
  std::vector<uint32_t> frame_;
  // The picture the page shows (RGBA, kept between presents), and when it is
  // the graphics screen's exact pixels, their colour indices.
  std::vector<uint8_t> rgba_;
  std::array<uint8_t, kScreenWidth * kScreenHeight> shownPixels_{};
  bool shownIndexed_ = false;
  std::vector<int32_t> damage_;       // rectangles x, y, width, height changed since the last present
  std::unique_ptr<LineLayer> lines_;  // set while lines are drawn at the canvas's resolution
  int kx_ = 1, ky_ = 1;
  bool viewChanged_ = false;
  uint64_t shownGeneration_ = ~uint64_t{0};
  bool shownBlink_ = true;
  bool shownText_ = false;
  bool hasBlink_ = false;
  bool unsaved_ = false;
  int emptyPolls_ = 0;
  uint64_t lastPollGeneration_ = 0;
  double lastYield_ = 0;
};

}  // namespace morv
