// The word browser's page redrawn and presented in the window's two ways, for
// a 1920 x 1440 window: the exact pixels (drawing strings on their fast path,
// RenderScreen's 640 x 350, which the graphics card enlarges) against the
// lines drawn again at that window's resolution (drawing strings keeping
// their lines, RenderSharp at 3 x 4 with the window's pen of two screen
// pixels). The upload of the pictures to the card is left out: the lines'
// picture is twelve times as large.
//
// PATH 2 is the exact pixels enlarged to 3 x 4 on the processor, as the
// window's renderer does it where there is no graphics card.
//
// BM_BrowserPresent/PATH/N: PATH 0 pixels, 1 lines; N redraws after the same
// way in. The difference between /200 and /0, divided by 200, is one redraw
// and its present.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchFolder.h"
#include "platform/HeadlessBackend.h"
#include "platform/LineLayer.h"
#include "platform/Platform.h"
#include "platform/PlatformState.h"
#include "platform/Render.h"
#include "program/Program.h"
#include "ui/ProgramState.h"

namespace morv {
namespace {

constexpr int kX = 3, kY = 4;

// Presents every changed screen before the program waits for a key.
class PresentingBackend : public HeadlessBackend {
 public:
  PresentingBackend(LineLayer* lines, bool enlarge) : lines_(lines), enlarge_(enlarge) {}
  std::optional<std::string> NextKey(const Console& console) override {
    if (console.generation != shown_ && console.mode == ScreenMode::Graphics) {
      shown_ = console.generation;
      if (lines_) {
        RenderSharp(console, *lines_, kX, kY, 2.0 * kX, big_);
      } else {
        RenderScreen(console, small_);
        if (enlarge_) Enlarge();
      }
      benchmark::DoNotOptimize(big_.data());
    }
    return HeadlessBackend::NextKey(console);
  }

 private:
  // Every pixel a kX x kY block, as a renderer without a graphics card does.
  void Enlarge() {
    big_.resize(small_.size() * kX * kY);
    for (int y = 0; y < kScreenHeight; ++y) {
      uint32_t* row = big_.data() + static_cast<size_t>(y) * kY * kScreenWidth * kX;
      uint32_t* to = row;
      for (int x = 0; x < kScreenWidth; ++x)
        for (int k = 0; k < kX; ++k) *to++ = small_[y * kScreenWidth + x];
      for (int k = 1; k < kY; ++k) std::copy(row, to, row + static_cast<size_t>(k) * kScreenWidth * kX);
    }
  }

  LineLayer* lines_;
  bool enlarge_;
  uint64_t shown_ = ~uint64_t{0};
  std::vector<uint32_t> small_, big_;
};

void Push(HeadlessBackend& keys, std::initializer_list<const char*> names) {
  for (const char* name : names) keys.PushKey(*KeyCodeFromName(name));
}

void BM_BrowserPresent(benchmark::State& state) {
  const BenchFolder folder{"sample.tib", "sample.tih"};
  const bool lines = state.range(0) == 1;
  const bool enlarge = state.range(0) == 2;
  for (auto _ : state) {
    LineLayer layer;
    PresentingBackend keys(lines ? &layer : nullptr, enlarge);
    Push(keys, {"Enter", "Right", "Right", "Right", "Enter", "Enter"});
    keys.PushKeys("sample");
    Push(keys, {"Enter", "Enter"});
    for (int i = 0; i < state.range(1); ++i) Push(keys, {i % 2 == 0 ? "PgDn" : "PgUp"});
    std::error_code ignored;
    std::filesystem::remove("DefDatb.tib", ignored);
    ResetPlatformState();
    ResetProgramState();
    if (lines) TheConsole().lines = &layer;
    SetBackend(&keys);
    try {
      RunProgram();
    } catch (const InputExhausted&) {
    }
    TheConsole().lines = nullptr;
    ResetPlatformState();
  }
}
BENCHMARK(BM_BrowserPresent)->ArgsProduct({{0, 1, 2}, {0, 200}})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morv
