// The text services at screen scale: a full screen of PrintText on either
// screen (25 rows of 80 characters, the last row scrolling the window), and
// ClearScreen on both screens.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/Console.h"
#include "platform/Platform.h"

namespace {

using namespace morv;

void FullScreenOfText(benchmark::State& state, bool graphics) {
  TheConsole() = Console{};
  if (graphics) SetGraphicsScreen();
  const std::string line(80, 'k');
  for (auto _ : state) {
    MoveCursor(1, 1);
    for (int r = 0; r < 25; ++r) PrintText(line, true);
    benchmark::DoNotOptimize(TheConsole().generation);
  }
  state.SetItemsProcessed(state.iterations() * 25 * 80);
}

void BM_PrintFullScreenText(benchmark::State& state) { FullScreenOfText(state, false); }
void BM_PrintFullScreenGraphics(benchmark::State& state) { FullScreenOfText(state, true); }

void BM_ClearScreenText(benchmark::State& state) {
  TheConsole() = Console{};
  for (auto _ : state) {
    ClearScreen();
    benchmark::DoNotOptimize(TheConsole().cells.data());
  }
}

void BM_ClearScreenGraphics(benchmark::State& state) {
  TheConsole() = Console{};
  SetGraphicsScreen();
  for (auto _ : state) {
    ClearScreen();
    benchmark::DoNotOptimize(TheConsole().pixels.data());
  }
}

BENCHMARK(BM_PrintFullScreenText);
BENCHMARK(BM_PrintFullScreenGraphics);
BENCHMARK(BM_ClearScreenText);
BENCHMARK(BM_ClearScreenGraphics);

}  // namespace
