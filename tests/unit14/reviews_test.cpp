// The review queue and the progress figures from a replayed history: the
// order of due cards, the day's limit of new ones, when a word is known, the
// streak and the graded lists' coverage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quiz/Reviews.h"

namespace morv {
namespace {

constexpr int64_t kDay = 86400;
constexpr int64_t kToday = 20458;  // 2026-01-05

Review At(const std::string& tibetan, CardSide side, int grade, int64_t day) {
  return {tibetan, "e " + tibetan, side, day * kDay + 9 * 3600, grade, 0};
}

std::vector<StudyWord> Words(std::initializer_list<const char*> codes) {
  std::vector<StudyWord> words;
  int16_t n = 0;
  for (const char* c : codes) words.push_back({++n, c, std::string("e ") + c});
  return words;
}

std::string Queue(const std::vector<QueuedCard>& q) {
  std::string out;
  for (const QueuedCard& c : q)
    out += (out.empty() ? "" : " ") + c.word.tibetan + (c.side == CardSide::Recognition ? "/r" : "/w") +
           (c.fresh ? "*" : "");
  return out;
}

TEST(ReviewQueue, DueCardsMostOverdueFirstThenNewOnesUpToTheDaysLimit) {
  ReviewHistory h;
  h.Add(At("ka", CardSide::Recognition, 1, kToday - 1));   // again: due today
  h.Add(At("kha", CardSide::Recognition, 1, kToday - 5));  // due four days ago
  h.Add(At("ga", CardSide::Recognition, 3, kToday));       // new today, due in three days
  h.Add(At("ga", CardSide::Recall, 3, kToday));
  const auto words = Words({"ka", "kha", "ga", "nga", "ca", "cha"});
  // Two of the day's four new cards were begun today; the two left go to
  // the first new words, the recognition cards first.
  EXPECT_EQ(Queue(ReviewQueue(h, words, kToday, 4)), "kha/r ka/r ka/w* kha/w*");
  EXPECT_EQ(Queue(ReviewQueue(h, words, kToday, 2)), "kha/r ka/r");
  EXPECT_EQ(Queue(ReviewQueue(h, words, kToday, 7)), "kha/r ka/r nga/r* ca/r* ka/w* kha/w* nga/w*");
  EXPECT_EQ(DueBy(h, words, kToday + 3), 4);
}

TEST(ReviewQueue, AWordOfTheSameContentTwiceIsOneWord) {
  std::vector<std::pair<int16_t, WordRecord>> records{{1, {"ka", "pillar"}},
                                                      {2, {"kha", "mouth"}},
                                                      {3, {"ka", "pillar"}}};
  const auto words = DistinctWords(records);
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[0].record, 1);
}

TEST(Progress, KnownStreakAndCoverage) {
  ReviewHistory h;
  // ka right both ways over two months: known; kha once: learning.
  for (int64_t d : {-60, -57, -47, -20, -1})
    for (CardSide s : {CardSide::Recognition, CardSide::Recall}) h.Add(At("ka", s, 3, kToday + d));
  h.Add(At("kha", CardSide::Recall, 1, kToday));
  const auto words = Words({"ka", "kha", "ga"});
  const ProgressFigures f = Progress(h, {{"One", words}}, kToday);
  ASSERT_EQ(f.lessons.size(), 1u);
  EXPECT_EQ(f.lessons[0].known, 1);
  EXPECT_EQ(f.lessons[0].learning, 1);
  EXPECT_EQ(f.lessons[0].fresh, 1);
  EXPECT_EQ(f.knownTibetan, std::vector<std::string>{"ka"});
  EXPECT_EQ(f.streak, 2);  // yesterday and today
  EXPECT_EQ(f.bestStreak, 2);
  EXPECT_EQ(f.answersToday, 1);
  EXPECT_EQ(f.answers30, 5);  // the last 30 days: days -20 and -1 (two each) and today
  EXPECT_EQ(f.right30, 4);

  // A list with CR LF lines, a final tsheg on one side, a headword twice and
  // an English line.
  const std::string list = "\xE0\xBD\x80\r\n\xE0\xBD\x81\xE0\xBC\x8B\r\nhello\r\n\xE0\xBD\x80\r\n\xE0\xBD\x82";
  const Coverage c = GradedCoverage(list, {"\xE0\xBD\x81", "\xE0\xBD\x80\xE0\xBC\x8B"});
  EXPECT_EQ(c.total, 3);
  EXPECT_EQ(c.known, 2);
}

}  // namespace
}  // namespace morv
