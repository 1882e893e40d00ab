// The saved state of the cards: written when a reading replayed many answers,
// used by the next reading only while the log still holds the place it
// covers, and always giving the history a replay of every answer gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "database/ReviewLog.h"
#include "editions/Edition.h"
#include "quiz/Reviews.h"
#include "support/ProgramTest.h"
#include "unit/database_fixture.h"

namespace morv {
namespace {

class ReviewState : public test::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    SetEdition14(true);
  }
  void Answers(int from, int to) {
    int64_t latest = 0;
    for (int n = from; n <= to; ++n)
      AppendReview("db.tib",
                   {"ka", "word " + std::to_string(n % 300), n % 2 ? CardSide::Recall : CardSide::Recognition,
                    int64_t(20000 + n / 200) * 86400, n % 5 ? 3 : 1, 0},
                   latest);
    CloseReviewLog();
  }
  // The history as a replay of every answer of the log gives it, as text.
  static std::string Replayed() {
    ReviewHistory h;
    LoadReviewLog("db.tib", 0, [&](const Review& r) { h.Add(r); });
    return Text(h);
  }
  static std::string Text(const ReviewHistory& h) {
    std::map<std::string, std::string> cards;
    h.ForEachCard([&](const std::string& key, const CardState& c) {
      cards[key] = std::to_string(c.memory.stability) + " " + std::to_string(c.memory.difficulty) + " " +
                   std::to_string(c.dueDay) + " " + std::to_string(c.reviews) + " " + std::to_string(c.lapses);
    });
    std::string out;
    for (const auto& [key, c] : cards) out += key + ":" + c + "\n";
    for (const auto& [day, d] : h.Days())
      out += std::to_string(day) + " " + std::to_string(d.answers) + "/" + std::to_string(d.right) + "\n";
    return out;
  }
  static std::string Loaded() {
    ReviewLogNotes notes;
    return Text(LoadReviewHistory("db.tib", 0, notes));
  }
};

TEST_F(ReviewState, ASavedStateGivesWhatAReplayOfEveryAnswerGives) {
  Answers(1, 999);
  EXPECT_EQ(Loaded(), Replayed());
  EXPECT_FALSE(std::filesystem::exists("db.tis")) << "a short log keeps no state";
  Answers(1000, 2500);
  EXPECT_EQ(Loaded(), Replayed());
  ASSERT_TRUE(std::filesystem::exists("db.tis"));
  const std::string state = test::Slurp("db.tis");
  // The state and the answers after it.
  Answers(2501, 2600);
  EXPECT_EQ(Loaded(), Replayed());
  EXPECT_EQ(test::Slurp("db.tis"), state) << "a hundred answers more are replayed, not saved";

  // The state is what the reading goes on from: one made up shows.
  ReviewHistory made;
  ReviewLogPlace place;
  ASSERT_TRUE(DecodeReviewState(state, made, place));
  made.RestoreDay(1, {7, 7});
  test::Put("db.tis", EncodeReviewState(made, place));
  EXPECT_NE(Loaded(), Replayed());

  const std::string log = test::Slurp("db.tir");
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"a state cut short", [&] { test::Put("db.tis", state.substr(0, state.size() - 9)); }},
      {"a state's byte changed",
       [&] {
         std::string s = state;
         s[40] ^= 1;
         test::Put("db.tis", s);
       }},
      {"a log made shorter than the state's place",
       [&] { test::Put("db.tir", log.substr(0, 500 * kReviewRecordLength)); }},
      {"another answer at the state's place",  // record 2501, the last when it was saved
       [&] {
         std::string other = log;
         other.replace(2500 * kReviewRecordLength, kReviewRecordLength,
                       EncodeReview({"kha", "other", CardSide::Recall, 0, 3, 0}));
         test::Put("db.tir", other);
       }},
  };
  for (const Case& c : cases) {
    test::Put("db.tis", state);
    test::Put("db.tir", log);
    c.change();
    EXPECT_EQ(Loaded(), Replayed()) << c.what;
  }
}

}  // namespace
}  // namespace morv
