// Turning the screen into the window's pixels: RenderScreen on a full text
// screen (2000 font cells, some blinking) and on the graphics screen (224000
// colour indices through the palette). The window does this once per change
// of the screen and once per blink flip.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/Console.h"
#include "platform/Render.h"

namespace {

using namespace morv;

std::unique_ptr<Console> FilledConsole(ScreenMode mode) {
  auto console = std::make_unique<Console>();
  console->mode = mode;
  for (int i = 0; i < kRows * kColumns; ++i)
    console->cells[i] = {static_cast<uint8_t>(32 + i % 224), static_cast<uint8_t>(i % 32), static_cast<uint8_t>(i % 8)};
  for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) console->pixels[i] = (i / 7) % 16;
  return console;
}

void BM_RenderTextScreen(benchmark::State& state) {
  const auto console = FilledConsole(ScreenMode::Text);
  std::vector<uint32_t> out;
  bool blinkOn = true;
  for (auto _ : state) {
    RenderScreen(*console, out, blinkOn);
    blinkOn = !blinkOn;
    benchmark::DoNotOptimize(out.data());
  }
}

void BM_RenderGraphicsScreen(benchmark::State& state) {
  const auto console = FilledConsole(ScreenMode::Graphics);
  std::vector<uint32_t> out;
  for (auto _ : state) {
    RenderScreen(*console, out);
    benchmark::DoNotOptimize(out.data());
  }
}

}  // namespace

BENCHMARK(BM_RenderTextScreen);
BENCHMARK(BM_RenderGraphicsScreen);
