// A kill at any moment of an answer's append, or of the setting aside of a
// damaged log, loses no answer but the one being written: each append runs
// in a child that kills itself just before its k-th file operation (every
// one asks the back-end for a fault first), for k = 1, 2, ... until the
// child gets to the end; after each kill the log, read as the program reads
// it, holds the answers before or those and the new one, and no note of
// damage.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "database/ReviewLog.h"
#include "editions/Edition.h"
#include "platform/HeadlessBackend.h"
#include "platform/Platform.h"
#include "support/ProgramTest.h"
#include "ui/ProgramState.h"
#include "unit/database_fixture.h"
#include "unit/kill_fixture.h"

namespace morv {
namespace {

// Runs `body` in a child that dies before its operation `killAt`; true when
// it was killed.
bool RunKilled(int killAt, const std::function<void()>& body) {
  return test::RunKilled(killAt, "", [&](test::KillingBackend& killer) {
    killer.armed = true;
    body();
  });
}

Review Answer(int n) { return {"ka", "answer " + std::to_string(n), CardSide::Recall, 1000000 + n, 3, 0}; }

class ReviewLogKill : public test::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    SetEdition14(true);
  }
  std::vector<std::string> Read(ReviewLogNotes& notes) {
    std::vector<std::string> seen;
    notes = LoadReviewLog("db.tib", 2000000, [&](const Review& r) { seen.push_back(r.english); });
    return seen;
  }
};

TEST_F(ReviewLogKill, AnAppendKilledAnywhereKeepsEveryEarlierAnswer) {
  // The first answer makes the log; the third follows two in the same quiz.
  for (int answers : {0, 2}) {
    int killAt = 1;
    for (;; ++killAt) {
      for (const auto& e : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(e.path());
      std::vector<std::string> before;
      int64_t latest = 0;
      for (int n = 1; n <= answers; ++n) {
        AppendReview("db.tib", Answer(n), latest);
        before.push_back("answer " + std::to_string(n));
      }
      const bool killed = RunKilled(killAt, [&] { AppendReview("db.tib", Answer(answers + 1), latest); });
      CloseReviewLog();
      std::vector<std::string> after = before;
      after.push_back("answer " + std::to_string(answers + 1));
      ReviewLogNotes notes;
      const std::vector<std::string> seen = Read(notes);
      EXPECT_TRUE(seen == before || seen == after) << "killed at operation " << killAt;
      EXPECT_TRUE(notes.lines.empty()) << "killed at operation " << killAt << ": " << notes.lines[0];
      if (!killed) {
        EXPECT_EQ(seen, after);
        break;
      }
    }
    EXPECT_GT(killAt, 3);
  }
}

TEST_F(ReviewLogKill, SettingADamagedLogAsideKilledAnywhereLosesNoReadableAnswer) {
  for (int killAt = 1;; ++killAt) {
    for (const auto& e : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(e.path());
    int64_t latest = 0;
    for (int n = 1; n <= 3; ++n) AppendReview("db.tib", Answer(n), latest);
    CloseReviewLog();
    std::string bytes = test::Slurp("db.tir");
    bytes[2 * kReviewRecordLength + 20] ^= 1;  // answer 2
    test::Put("db.tir", bytes);
    const bool killed = RunKilled(killAt, [&] { LoadReviewLog("db.tib", 2000000, {}); });
    ReviewLogNotes notes;
    EXPECT_EQ(Read(notes), (std::vector<std::string>{"answer 1", "answer 3"})) << "killed at operation " << killAt;
    // The damaged log is kept beside it (a copy cut short by the kill may
    // stand beside it too, under the first free name).
    bool kept = false;
    for (const char* aside : {"db.tir.bad", "db.tir.ba1", "db.tir.ba2"}) kept = kept || test::Slurp(aside) == bytes;
    EXPECT_TRUE(kept) << "killed at operation " << killAt;
    if (!killed) break;
  }
}

}  // namespace
}  // namespace morv
