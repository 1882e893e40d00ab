// The whole program on the headless back-end: from start-up to the title
// screen waiting for a key, and the word browser showing the sample's first
// lesson with Page Down and Page Up in turn, each a page of Tibetan redrawn.
// They are the native side of the web page's benchmark
// (tests/web/bench.mjs), which measures the same two in the browser and
// runs these beside it; docs/PERFORMANCE.md has the figures.
//
// BM_BrowserPages/N makes N redraws after the same way in: the difference
// between /200 and /0, divided by 200, is one redraw.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/BenchFolder.h"
#include "platform/HeadlessBackend.h"
#include "platform/Platform.h"
#include "platform/PlatformState.h"
#include "program/Program.h"
#include "ui/ProgramState.h"

namespace morv {
namespace {

void Push(HeadlessBackend& keys, std::initializer_list<const char*> names) {
  for (const char* name : names) keys.PushKey(*KeyCodeFromName(name));
}

// Runs the program from start-up until its keys are used up, each time as on
// a first start (the settings file a run saved is removed).
void RunUntilKeysEnd(HeadlessBackend& keys) {
  std::error_code ignored;
  std::filesystem::remove("DefDatb.tib", ignored);
  ResetPlatformState();
  ResetProgramState();
  SetBackend(&keys);
  try {
    RunProgram();
  } catch (const InputExhausted&) {
  }
  ResetPlatformState();
}

void BM_StartToTitle(benchmark::State& state) {
  const BenchFolder folder{"sample.tib", "sample.tih"};
  for (auto _ : state) {
    HeadlessBackend keys;
    RunUntilKeysEnd(keys);
  }
}
BENCHMARK(BM_StartToTitle)->Unit(benchmark::kMillisecond);

void BM_BrowserPages(benchmark::State& state) {
  const BenchFolder folder{"sample.tib", "sample.tih"};
  for (auto _ : state) {
    HeadlessBackend keys;
    // The title, the DataBase menu, the sample named, its first lesson.
    Push(keys, {"Enter", "Right", "Right", "Right", "Enter", "Enter"});
    keys.PushKeys("sample");
    Push(keys, {"Enter", "Enter"});
    for (int i = 0; i < state.range(0); ++i) Push(keys, {i % 2 == 0 ? "PgDn" : "PgUp"});
    RunUntilKeysEnd(keys);
  }
}
BENCHMARK(BM_BrowserPages)->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morv
