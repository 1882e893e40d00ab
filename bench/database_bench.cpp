// Insertion and deletion at the front of a full database, against one plain
// copy of its word file through the same record operations.
//
// An edit that moves records rebuilds the word file in its temporary copy and
// renames it into place (docs/DATABASE.md), so one copy of the file is its
// floor; the difference is the journal, the renumbering of the headlines and
// the forcing of the data to the disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "database/Database.h"
#include "database/Files.h"
#include "database/Steps.h"
#include "ui/ProgramState.h"
#include "database/DatabaseState.h"
#include "platform/HeadlessBackend.h"
#include "platform/Platform.h"

namespace morv {
namespace {

// A database of `words` words under one headline, made in a fresh directory.
class BenchDatabase {
 public:
  explicit BenchDatabase(int16_t words) : words_(words) {
    std::string pattern = (std::filesystem::temp_directory_path() / "morvante-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    dir_ = pattern;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    SetBackend(&backend_);
    std::string bytes;
    bytes.reserve(static_cast<size_t>(words) * kWordRecordLength);
    for (int i = 1; i <= words; ++i) bytes += EncodeWord({"ka", "word " + std::to_string(i)});
    wordBytes_ = bytes;
    Reset();
  }
  ~BenchDatabase() {
    CloseAllFiles();
    SetBackend(nullptr);
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(dir_);
  }

  // Back to the full database, opened as the browser has it on its first
  // word page with the cursor on row 1.
  void Reset() {
    CloseAllFiles();
    std::ofstream("bench.tib", std::ios::binary | std::ios::trunc) << wordBytes_;
    std::ofstream("bench.tih", std::ios::binary | std::ios::trunc) << EncodeHeadline({"All", 1, words_});
    ResetProgramState();
    Globals& g = G();
    g.WordFileName = "bench.tib";
    g.HeadlineFileName = "bench.tih";
    OpenDatabase("bench");
    g.DatabaseLoaded = 1;
    g.WordCount = CountWords();
    g.HeadlineCount = CountHeadlines();
    DatabaseState& s = Program().Part<DatabaseState>();
    s.level = BrowserLevel::Words;
    s.currentHeadline = 1;
    s.current = ReadHeadline(1);
    s.top = s.cursor = 1;
    s.lastShown = 10;
  }

  HeadlessBackend& backend() { return backend_; }

 private:
  int16_t words_;
  std::string dir_, wordBytes_;
  std::filesystem::path previous_;
  HeadlessBackend backend_;
};

// A database of 32,766 words, so that the insertion makes it full.
void BM_InsertWordAtFront(benchmark::State& state) {
  BenchDatabase db(32766);
  for (auto _ : state) {
    if (StoreWord("ka", "new") != BrowserStep::Redraw) state.SkipWithError("insertion refused");
    state.PauseTiming();
    db.Reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InsertWordAtFront)->Unit(benchmark::kMillisecond);

void BM_DeleteWordAtFront(benchmark::State& state) {
  BenchDatabase db(32767);
  for (auto _ : state) {
    db.backend().PushKeys("y");
    if (DeletionDialogue() != BrowserStep::Redraw) state.SkipWithError("deletion refused");
    state.PauseTiming();
    db.Reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DeleteWordAtFront)->Unit(benchmark::kMillisecond);

// The floor: every record of the 32,767-word file read and written once into
// a copy, without forcing it to the disk.
void BM_PlainCopyOfWordFile(benchmark::State& state) {
  BenchDatabase db(32767);
  for (auto _ : state) {
    OpenRecordFile("copy.tit", kWordCopyChannel, kWordRecordLength);
    const int16_t n = CountWords();
    for (int r = 1; r <= n; ++r) WriteRecord(kWordCopyChannel, r, ReadRecord(kWordChannel, r));
    CloseFile(kWordCopyChannel);
    state.PauseTiming();
    DeleteFile("copy.tit");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PlainCopyOfWordFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morv
