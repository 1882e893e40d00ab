// Edition 1.4's review log, each operation beside its yardstick in the same
// run.
//
// The due queue of a database of 32,767 words (65,534 cards) from a log of
// 1,000,000 answers, as the program builds it: the saved state of the cards
// read and checked against the log's last record, and the queue of one day
// built (BM_DueQueue); and with every answer read, decoded and replayed
// through the scheduler instead (BM_DueQueueReplayingEveryAnswer); against
// one sequential read of the same log file in 1 MiB blocks
// (BM_SequentialReadOfLog). One answer appended as the quiz appends
// it in a quiz, the log open since the quiz's first answer, the record
// written and forced to the disk (BM_AppendAnswer), against one synced
// append of the same 160 bytes to an open file (BM_SyncedAppend). docs/PERFORMANCE.md has
// the figures and the command.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchFolder.h"
#include "database/DatabaseFiles.h"
#include "database/ReviewLog.h"
#include "platform/HeadlessBackend.h"
#include "platform/Platform.h"
#include "quiz/Reviews.h"
#include "ui/ProgramState.h"

namespace morv {
namespace {

constexpr int kWords = 32767;
constexpr int kAnswers = 1000000;
constexpr int64_t kFirstDay = 20000;

// A fresh directory holding the database's words and a log of kAnswers
// answers: the cards answered in turn, one round of all cards every few
// days, three answers in four right.
class BenchLog {
 public:
  BenchLog() {
    SetBackend(&backend_);
    for (int i = 1; i <= kWords; ++i) words_.push_back({static_cast<int16_t>(i), "ka", "word " + std::to_string(i)});
    std::ofstream out("bench.tir", std::ios::binary | std::ios::trunc);
    out << EncodeReviewLogHeader("bench");
    std::string block;
    for (int i = 0; i < kAnswers; ++i) {
      const int card = i % (2 * kWords);
      const int round = i / (2 * kWords);
      const StudyWord& w = words_[static_cast<size_t>(card / 2)];
      block += EncodeReview({w.tibetan, w.english, card % 2 ? CardSide::Recall : CardSide::Recognition,
                             (kFirstDay + round * 3) * 86400 + 9 * 3600, (i * 7) % 4 == 0 ? 1 : 3, 3000});
      if (block.size() >= (1 << 20)) {
        out << block;
        block.clear();
      }
    }
    out << block;
    today_ = kFirstDay + (kAnswers / (2 * kWords)) * 3 + 2;
  }
  ~BenchLog() {
    CloseAllFiles();
    SetBackend(nullptr);
  }
  const std::vector<StudyWord>& words() const { return words_; }
  int64_t today() const { return today_; }

 private:
  BenchFolder folder_;
  HeadlessBackend backend_;
  std::vector<StudyWord> words_;
  int64_t today_ = 0;
};

BenchLog& TheLog() {
  static BenchLog log;
  return log;
}

// As the program builds it: the saved state of the cards, then the answers
// after it (none here); the state is made by a first reading, not timed.
void BM_DueQueue(benchmark::State& state) {
  BenchLog& log = TheLog();
  ResetProgramState();
  ReviewLogNotes notes;
  LoadReviewHistory("bench.tib", log.today() * 86400, notes);
  size_t due = 0;
  for (auto _ : state) {
    const ReviewHistory history = LoadReviewHistory("bench.tib", log.today() * 86400, notes);
    due = ReviewQueue(history, log.words(), log.today(), 20).size();
    benchmark::DoNotOptimize(due);
  }
  state.counters["queue"] = static_cast<double>(due);
}
BENCHMARK(BM_DueQueue)->Unit(benchmark::kMillisecond);

// Without a saved state: every answer of the log replayed.
void BM_DueQueueReplayingEveryAnswer(benchmark::State& state) {
  BenchLog& log = TheLog();
  ResetProgramState();
  size_t due = 0;
  for (auto _ : state) {
    ReviewHistory history;
    LoadReviewLog("bench.tib", log.today() * 86400, [&](const Review& r) { history.Add(r); });
    due = ReviewQueue(history, log.words(), log.today(), 20).size();
    benchmark::DoNotOptimize(due);
  }
  state.counters["queue"] = static_cast<double>(due);
}
BENCHMARK(BM_DueQueueReplayingEveryAnswer)->Unit(benchmark::kMillisecond);

void BM_SequentialReadOfLog(benchmark::State& state) {
  TheLog();
  std::vector<char> block(1 << 20);
  for (auto _ : state) {
    const int fd = ::open("bench.tir", O_RDONLY);
    if (fd < 0) std::abort();
    size_t total = 0;
    for (ssize_t got; (got = ::read(fd, block.data(), block.size())) > 0;) total += static_cast<size_t>(got);
    ::close(fd);
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_SequentialReadOfLog)->Unit(benchmark::kMillisecond);

// The appends go to a small log of their own, so the big one stays as made.
void BM_AppendAnswer(benchmark::State& state) {
  TheLog();
  ResetProgramState();
  const Review answer{"ka", "word 1", CardSide::Recall, kFirstDay * 86400, 3, 2000};
  int64_t latest = 0;
  for (auto _ : state) AppendReview("small.tib", answer, latest);
  CloseReviewLog();
  std::filesystem::remove("small.tir");
}
BENCHMARK(BM_AppendAnswer)->Unit(benchmark::kMicrosecond);

void BM_SyncedAppend(benchmark::State& state) {
  TheLog();
  const std::string record = EncodeReview({"ka", "word 1", CardSide::Recall, kFirstDay * 86400, 3, 2000});
  const int fd = ::open("plain.tir", O_WRONLY | O_CREAT | O_APPEND | O_TRUNC, 0644);
  if (fd < 0) std::abort();
  for (auto _ : state) {
    if (::write(fd, record.data(), record.size()) != static_cast<ssize_t>(record.size())) std::abort();
    ::fsync(fd);
  }
  ::close(fd);
  std::filesystem::remove("plain.tir");
}
BENCHMARK(BM_SyncedAppend)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace morv
