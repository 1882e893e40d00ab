// Export and import of a full database (32,767 words under 328 lessons, the
// sample database's words over and over), against a plain sequential copy of
// its word file forced to the disk, the floor of any import that must reach
// the disk whole.
//
// The export reads every record and writes all six columns (each distinct
// syllable's Tibetan, Wylie and Amdo texts worked out once, the Amdo reading
// by the syllable analysis): in memory as the page has it, and from the
// files to a file as the tool writes it; the import reads the export,
// takes every word through the word form's checks, writes the journal with
// every record, forces it to the disk, writes the records into the files and
// forces those (docs/EXCHANGE.md).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/tool/ToolSession.h"
#include "bench/BenchFolder.h"
#include "exchange/Export.h"
#include "exchange/Import.h"
#include "platform/Platform.h"
#include "ui/Channels.h"

namespace morv {
namespace {

void Put(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
}

class BenchVocabulary {
 public:
  BenchVocabulary() {
    session_.OpenGlyphs("bench");
    tool::OpenSoundDatabase("sample", "bench");
    const exchange::Vocabulary seed = exchange::ReadLoadedDatabase();
    CloseFile(kWordChannel);
    CloseFile(kHeadlineChannel);
    std::vector<exchange::Lesson> lessons;
    for (int n = 0; n < exchange::kMostRecords; ++n) {
      if (n % 100 == 0) lessons.push_back({"Lesson " + std::to_string(n / 100 + 1), {}});
      const WordRecord& w = seed.words[static_cast<size_t>(n) % seed.words.size()];
      lessons.back().words.push_back({w.tibetan, w.english});
    }
    full_ = exchange::FromLessons(lessons);
    Put("full.tib", exchange::WordFileBytes(full_));
    Put("full.tih", exchange::HeadlineFileBytes(full_));
  }
  ~BenchVocabulary() { CloseAllFiles(); }

  void Open(const std::string& base) {
    if (ChannelOpen(kWordChannel)) CloseFile(kWordChannel);
    if (ChannelOpen(kHeadlineChannel)) CloseFile(kHeadlineChannel);
    tool::OpenSoundDatabase(base, "bench");
  }

  const exchange::Vocabulary& full() const { return full_; }

 private:
  BenchFolder folder_{"sample.tib", "sample.tih"};
  tool::ToolSession session_;
  exchange::Vocabulary full_;
};

void BM_ExportFullDatabase(benchmark::State& state) {
  BenchVocabulary v;
  v.Open("full");
  std::vector<std::string> warnings;
  for (auto _ : state) {
    const std::string text = exchange::ExportText(exchange::ReadLoadedDatabase(), {}, warnings);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_ExportFullDatabase)->Unit(benchmark::kMillisecond);

// The tool's export: the database's files read whole under its lock, and the
// export written to a new file in blocks as it is made.
void BM_ExportFullDatabaseToFile(benchmark::State& state) {
  BenchVocabulary v;
  std::vector<std::string> warnings;
  for (auto _ : state) {
    tool::DatabaseFiles files;
    if (!tool::ReadDatabaseFiles("full", files, "bench")) state.SkipWithError("no database");
    std::filesystem::remove("out.tsv");
    const int out = ::open("out.tsv", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const bool written =
        exchange::WriteExportOfFiles(files.words, files.headlines, {}, warnings, [out](std::string_view b) {
          return ::write(out, b.data(), b.size()) == static_cast<ssize_t>(b.size());
        });
    if (::close(out) != 0 || !written) state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_ExportFullDatabaseToFile)->Unit(benchmark::kMillisecond);

void BM_ImportFullDatabase(benchmark::State& state) {
  BenchVocabulary v;
  std::vector<std::string> warnings;
  const std::string text = exchange::ExportText(v.full(), {}, warnings);
  for (auto _ : state) {
    state.PauseTiming();
    Put("new.tib", "");
    Put("new.tih", "");
    v.Open("new");
    state.ResumeTiming();
    const exchange::ImportResult r = exchange::ImportIntoLoadedDatabase(text, {});
    if (r.outcome != EditOutcome::Done) state.SkipWithError("import refused");
  }
}
BENCHMARK(BM_ImportFullDatabase)->Unit(benchmark::kMillisecond);

// The import's checks alone (reading the records, every word through the
// word form's path, the lessons gathered), with no file written.
void BM_PlanImportOfFullDatabase(benchmark::State& state) {
  BenchVocabulary v;
  std::vector<std::string> warnings;
  const std::string text = exchange::ExportText(v.full(), {}, warnings);
  for (auto _ : state) {
    const exchange::ImportPlan plan = exchange::PlanImport(text, {}, {});
    if (!plan.lands) state.SkipWithError("import refused");
  }
}
BENCHMARK(BM_PlanImportOfFullDatabase)->Unit(benchmark::kMillisecond);

// The yardstick: the 4.4 MB word file read and written once, sequentially,
// and forced to the disk.
void BM_ForcedCopyOfFullWordFile(benchmark::State& state) {
  BenchVocabulary v;
  std::vector<char> buffer(1 << 16);
  for (auto _ : state) {
    const int in = ::open("full.tib", O_RDONLY);
    const int out = ::open("copy.tib", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (ssize_t n; (n = ::read(in, buffer.data(), buffer.size())) > 0;)
      if (::write(out, buffer.data(), static_cast<size_t>(n)) != n) state.SkipWithError("write failed");
    ::fsync(out);
    ::close(out);
    ::close(in);
  }
}
BENCHMARK(BM_ForcedCopyOfFullWordFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morv
