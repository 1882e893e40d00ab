// The database's edits and its whole-file reads, each beside a sequential
// copy of the same file measured in the same run.
//
// An edit that moves records rebuilds its file in the temporary copy and
// renames it into place (docs/DATABASE.md), so one copy of the file is its
// floor. The yardstick is that copy made the plain way: the file read and
// written in 1 MiB blocks into a new file, and, as the edit must, forced to
// the disk (BM_SequentialCopy/.../1) or not (.../0). The edits pay besides for
// the journal, the renumbering of the headlines, the forcing of the journal,
// the rename and the folder to the disk, and the damage check.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchFolder.h"
#include "database/Database.h"
#include "database/DatabaseFiles.h"
#include "database/DatabaseLock.h"
#include "database/DatabaseState.h"
#include "database/Steps.h"
#include "platform/DataFiles.h"
#include "platform/HeadlessBackend.h"
#include "platform/Platform.h"
#include "script/Glyphs.h"
#include "ui/Channels.h"
#include "ui/ProgramState.h"

namespace morv {
namespace {

// The words of the shipped sample, `n` of them, the sample repeated as often
// as it takes: words a learner keeps, of one to five stacks.
std::vector<WordRecord> SampleWords(int n) {
  std::ifstream in(LocateDataFile("sample.tib"), std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  std::vector<WordRecord> sample;
  for (size_t at = 0; at + kWordRecordLength <= bytes.size(); at += kWordRecordLength)
    sample.push_back(DecodeWord(std::string_view(bytes).substr(at, kWordRecordLength)));
  if (sample.empty()) std::abort();
  std::vector<WordRecord> words;
  for (int i = 0; i < n; ++i) words.push_back(sample[static_cast<size_t>(i) % sample.size()]);
  return words;
}

// A database made in a fresh directory: `headlines` headlines, the first
// holding words 1 to words - (headlines - 1) and every later one a word of
// its own (so the first lesson is never the last one). The words are "ka"
// and a number, or with `sample` the sample's words.
class BenchDatabase {
 public:
  BenchDatabase(int words, int headlines = 1, bool sample = false) {
    SetBackend(&backend_);
    wordBytes_.reserve(static_cast<size_t>(words) * kWordRecordLength);
    if (sample) {
      for (const WordRecord& w : SampleWords(words)) wordBytes_ += EncodeWord(w);
    } else {
      for (int i = 1; i <= words; ++i) wordBytes_ += EncodeWord({"ka", "word " + std::to_string(i)});
    }
    const int first = words - (headlines - 1);
    headlineBytes_ = EncodeHeadline({"First", 1, static_cast<int16_t>(first)});
    for (int h = 2; h <= headlines; ++h) {
      const auto w = static_cast<int16_t>(first + h - 1);
      headlineBytes_ += EncodeHeadline({"Lesson " + std::to_string(h), w, w});
    }
    Reset();
  }
  ~BenchDatabase() {
    CloseAllFiles();
    SetBackend(nullptr);
  }

  // Back to the database as made, opened as the browser has it on the first
  // word page of the first headline with the cursor on row 1.
  void Reset() {
    CloseAllFiles();
    std::ofstream("bench.tib", std::ios::binary | std::ios::trunc) << wordBytes_;
    std::ofstream("bench.tih", std::ios::binary | std::ios::trunc) << headlineBytes_;
    ResetProgramState();
    Globals& g = TheGlobals();
    g.WordFileName = "bench.tib";
    g.HeadlineFileName = "bench.tih";
    OpenDatabase("bench");
    g.DatabaseLoaded = 1;
    g.WordCount = CountWords();
    g.HeadlineCount = CountHeadlines();
    AtFirstWord();
  }

  static void AtFirstWord() {
    DatabaseState& s = Program().Part<DatabaseState>();
    s.level = BrowserLevel::Words;
    s.currentHeadline = 1;
    s.current = ReadHeadline(1);
    s.top = s.cursor = 1;
    s.lastShown = 10;
    s.listEmpty = false;
  }

  static void AtFirstHeadline() {
    DatabaseState& s = Program().Part<DatabaseState>();
    s.level = BrowserLevel::Headlines;
    s.top = s.cursor = 1;
    s.lastShown = 19;
  }

  HeadlessBackend& backend() { return backend_; }

 private:
  BenchFolder folder_;
  std::string wordBytes_, headlineBytes_;
  HeadlessBackend backend_;
};

// The yardstick: `from` copied into "copy.tmp" in 1 MiB blocks, forced to the
// disk when `sync`, then removed (the removal not timed).
void SequentialCopy(benchmark::State& state, const char* from, bool sync) {
  std::vector<char> block(1 << 20);
  const int in = ::open(from, O_RDONLY);
  const int out = ::open("copy.tmp", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (in < 0 || out < 0) std::abort();
  for (ssize_t got; (got = ::read(in, block.data(), block.size())) > 0;)
    if (::write(out, block.data(), static_cast<size_t>(got)) != got) std::abort();
  if (sync) ::fsync(out);
  ::close(in);
  ::close(out);
  state.PauseTiming();
  std::filesystem::remove("copy.tmp");
  state.ResumeTiming();
}

// ---- One edit at the front of a full file -------------------------------------

// 32,766 words, so that the insertion makes the database full.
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

void BM_SequentialCopyOfWordFile(benchmark::State& state) {
  BenchDatabase db(32767);
  for (auto _ : state) SequentialCopy(state, "bench.tib", state.range(0) != 0);
}
BENCHMARK(BM_SequentialCopyOfWordFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 32,766 headlines (one word each), the new one after the first.
void BM_InsertHeadlineAtFront(benchmark::State& state) {
  BenchDatabase db(32766, 32766);
  for (auto _ : state) {
    BenchDatabase::AtFirstHeadline();
    if (StoreHeadline("new") != BrowserStep::Redraw) state.SkipWithError("insertion refused");
    state.PauseTiming();
    db.Reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InsertHeadlineAtFront)->Unit(benchmark::kMillisecond);

void BM_SequentialCopyOfHeadlineFile(benchmark::State& state) {
  BenchDatabase db(32766, 32766);
  for (auto _ : state) SequentialCopy(state, "bench.tih", state.range(0) != 0);
}
BENCHMARK(BM_SequentialCopyOfHeadlineFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// ---- The lock -------------------------------------------------------------------

// What the lock adds to one insertion: the edit lock taken and let go, with
// the writer's lock held as the program holds it (BenchDatabase opens the
// database as the program does), beside the cheapest insertion, a word
// appended (no copy: its record and the journal of its headline), which
// takes and lets go of the same lock once.
void BM_AppendWord(benchmark::State& state) {
  BenchDatabase db(1000);
  for (auto _ : state) {
    DatabaseState& s = Program().Part<DatabaseState>();
    s.top = 991;
    s.cursor = 10;
    s.lastShown = 1000;
    if (StoreWord("ka", "new") != BrowserStep::Redraw) state.SkipWithError("insertion refused");
    state.PauseTiming();
    db.Reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AppendWord)->Unit(benchmark::kMicrosecond);

void BM_EditLockOfOneInsertion(benchmark::State& state) {
  BenchDatabase db(1000);
  for (auto _ : state) {
    DatabaseLock edit;
    if (!edit.Take("bench.tib", DatabaseLock::Kind::Edit)) state.SkipWithError("lock refused");
    edit.Release();
  }
}
BENCHMARK(BM_EditLockOfOneInsertion)->Unit(benchmark::kMicrosecond);

// ---- Many insertions in a row -------------------------------------------------

// range(0) words inserted one after another at the front of the first of two
// lessons, into a database of 1,000 words: every insertion moves the words
// after it, so the yardstick is as many sequential copies of the word file,
// at the sizes it has on the way.
void BM_InsertionsInARow(benchmark::State& state) {
  BenchDatabase db(1000, 2);
  for (auto _ : state) {
    for (int64_t i = 0; i < state.range(0); ++i) {
      BenchDatabase::AtFirstWord();
      if (StoreWord("ka", "new") != BrowserStep::Redraw) state.SkipWithError("insertion refused");
    }
    state.PauseTiming();
    db.Reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InsertionsInARow)->Arg(125)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_SequentialCopiesInARow(benchmark::State& state) {
  BenchDatabase db(1000, 2);
  for (auto _ : state) {
    for (int64_t i = 0; i < state.range(0); ++i) {
      SequentialCopy(state, "bench.tib", true);
      state.PauseTiming();  // the file grows by one record, as the insertion makes it
      std::ofstream("bench.tib", std::ios::binary | std::ios::app) << EncodeWord({"ka", "new"});
      state.ResumeTiming();
    }
    state.PauseTiming();
    db.Reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SequentialCopiesInARow)->Arg(125)->Arg(2000)->Unit(benchmark::kMillisecond);

// ---- Whole-file reads at three sizes ------------------------------------------

constexpr int kSizes[] = {2047, 8191, 32767};

// The quiz's list of the lessons it offers: every headline read once.
void BM_LessonListing(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  BenchDatabase db(n, n);
  for (auto _ : state) benchmark::DoNotOptimize(LessonsOfAtLeast(1).length);
}

// The damage check the browser makes after every edit: the headline file read
// and every range checked.
void BM_DamageCheck(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  BenchDatabase db(n, n);
  for (auto _ : state) {
    ForgetDamageCheck();
    benchmark::DoNotOptimize(DatabaseDamaged());
  }
}

void BM_SequentialCopyOfHeadlines(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  BenchDatabase db(n, n);
  for (auto _ : state) SequentialCopy(state, "bench.tih", false);
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int n : kSizes) b->Arg(n);
  b->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_LessonListing)->Apply(Sizes);
BENCHMARK(BM_DamageCheck)->Apply(Sizes);
BENCHMARK(BM_SequentialCopyOfHeadlines)->Apply(Sizes);

// ---- A page of the word browser through its keys ------------------------------

// Pages through the browser: Enter on the first headline, then Page Down and
// Page Up in turn, each key one iteration, timed from the key handed over to
// the program's next wait for one (the redraw with its file reads, counts,
// damage check and every cell painted). The yardstick is BM_FramebufferCopy
// (draw_bench.cpp), one copy of the screen's pixels.
class PagingBackend : public Backend {
 public:
  explicit PagingBackend(benchmark::State& state) : state_(state) {}
  std::optional<std::string> NextKey(const Console&) override {
    if (!opened_) {
      opened_ = true;
      return KeyCodeFromName("Enter");
    }
    if (!state_.KeepRunning()) throw InputExhausted{};
    down_ = !down_;
    return KeyCodeFromName(down_ ? "PgDn" : "PgUp");
  }
  void RingBell() override {}
  TimeOfDay Now() override { return {12, 0, 0}; }

 private:
  benchmark::State& state_;
  bool opened_ = false, down_ = false;
};

void BM_BrowserPageKey(benchmark::State& state) {
  BenchDatabase db(static_cast<int>(state.range(0)), 1, true);
  OpenRecordFile(LocateDataFile("lista.ord"), kGlyphChannel, kGlyphRecordLength);
  OpenRecordFile(LocateDataFile("mainfont.ord"), kStrokeChannel, kStrokeRecordLength);
  PagingBackend keys(state);
  SetBackend(&keys);
  try {
    RunDatabaseBrowser();
  } catch (const InputExhausted&) {
  }
  SetBackend(&db.backend());
}
BENCHMARK(BM_BrowserPageKey)->Arg(2047)->Arg(32767)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace morv
