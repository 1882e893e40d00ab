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
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/DataFiles.h"
#include "platform/HeadlessBackend.h"
#include "platform/Platform.h"
#include "platform/PlatformState.h"
#include "program/Program.h"
#include "ui/ProgramState.h"

namespace morv {
namespace {

// A fresh working folder holding the sample database, entered for the
// benchmark's time.
class SampleFolder {
 public:
  SampleFolder() {
    previous_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "morvante-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    dir_ = pattern;
    for (const char* name : {"sample.tib", "sample.tih"}) {
      const std::string from = LocateDataFile(name);
      if (from.empty()) std::abort();
      std::filesystem::copy_file(from, dir_ / name);
    }
    std::filesystem::current_path(dir_);
  }
  ~SampleFolder() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(dir_);
  }

 private:
  std::filesystem::path previous_, dir_;
};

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
  SampleFolder folder;
  for (auto _ : state) {
    HeadlessBackend keys;
    RunUntilKeysEnd(keys);
  }
}
BENCHMARK(BM_StartToTitle)->Unit(benchmark::kMillisecond);

void BM_BrowserPages(benchmark::State& state) {
  SampleFolder folder;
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
