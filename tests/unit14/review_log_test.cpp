// The review log beside a database: answers appended and read back, a torn
// last record ignored and written over, a damaged log or another database's
// set aside without losing a readable answer, and the two clock faults
// (answers from the future, a clock set back) reported with the answer kept.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "database/ReviewLog.h"
#include "editions/Edition.h"
#include "platform/Platform.h"
#include "support/ProgramTest.h"
#include "unit/database_fixture.h"

namespace morv {
namespace {

class ReviewLogTest : public test::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    SetEdition14(true);
  }

  static Review Answer(const std::string& tibetan, int grade, int64_t when) {
    return {tibetan, "e " + tibetan, CardSide::Recall, when, grade, 1500};
  }
  // One answer of a quiz of its own (the log closed after it, as a quiz's end
  // closes it), so a test may change the file between answers.
  ReviewLogNotes Append(const Review& r) {
    int64_t latest = 0;
    const ReviewLogNotes notes = AppendReview("db.tib", r, latest);
    CloseReviewLog();
    return notes;
  }
  std::vector<std::string> Load(int64_t now, ReviewLogNotes* notes = nullptr) {
    std::vector<std::string> seen;
    const ReviewLogNotes n = LoadReviewLog("db.tib", now, [&](const Review& r) {
      seen.push_back(r.tibetan + ":" + std::to_string(r.grade));
    });
    if (notes) *notes = n;
    return seen;
  }
  static constexpr int64_t kDay = 86400;
  static constexpr int64_t kNoon = 20454 * kDay + 12 * 3600;  // 2026-01-01 12:00
};

TEST_F(ReviewLogTest, AnswersAreAppendedWholeAndReadBackInOrder) {
  // One quiz: the log stays open from answer to answer.
  int64_t latest = 0;
  EXPECT_TRUE(AppendReview("db.tib", Answer("ka", 3, kNoon), latest).lines.empty());
  AppendReview("db.tib", Answer("kha", 1, kNoon + 60), latest);
  EXPECT_EQ(test::Slurp("db.tir").size(), 3u * kReviewRecordLength) << "each answer on the disk before the next";
  AppendReview("db.tib", Answer("ka", 4, kNoon + kDay), latest);
  EXPECT_EQ(Load(kNoon + kDay), (std::vector<std::string>{"ka:3", "kha:1", "ka:4"}));
  const std::string bytes = test::Slurp("db.tir");
  ASSERT_EQ(bytes.size(), 4u * kReviewRecordLength);
  EXPECT_EQ(bytes.substr(0, 8), "MORVREV1");
  EXPECT_TRUE(ReviewLogBreaches(bytes, "db").empty());
  const auto third = DecodeReview(std::string_view(bytes).substr(3 * kReviewRecordLength));
  ASSERT_TRUE(third);
  EXPECT_EQ(third->english, "e ka");
  EXPECT_EQ(third->side, CardSide::Recall);
  EXPECT_EQ(third->when, kNoon + kDay);
  EXPECT_EQ(third->durationMs, 1500u);
}

TEST_F(ReviewLogTest, ATornLastRecordIsIgnoredAndWrittenOver) {
  struct Case {
    const char* what;
    size_t keep;      // bytes of the file kept
    bool garbleLast;  // the last whole record's bytes changed
    std::vector<std::string> before;
  };
  const Case cases[] = {
      {"last record cut short", 3 * kReviewRecordLength - 70, false, {"ka:3"}},
      {"last record whole but unwritten", 3 * kReviewRecordLength, true, {"ka:3"}},
      {"header cut short", 50, false, {}},
  };
  for (const Case& c : cases) {
    std::filesystem::remove("db.tir");
    Append(Answer("ka", 3, kNoon));
    Append(Answer("kha", 3, kNoon + 1));
    std::string bytes = test::Slurp("db.tir");
    bytes.resize(c.keep);
    if (c.garbleLast) bytes[bytes.size() - 10] ^= 0x55;
    test::Put("db.tir", bytes);
    ReviewLogNotes notes;
    EXPECT_EQ(Load(kNoon + 2, &notes), c.before) << c.what;
    EXPECT_TRUE(notes.lines.empty()) << c.what;
    EXPECT_FALSE(std::filesystem::exists("db.tir.bad")) << c.what;
    Append(Answer("ga", 1, kNoon + 3));
    std::vector<std::string> after = c.before;
    after.push_back("ga:1");
    EXPECT_EQ(Load(kNoon + 3), after) << c.what;
    EXPECT_TRUE(ReviewLogBreaches(test::Slurp("db.tir"), "db").empty()) << c.what;
  }
}

TEST_F(ReviewLogTest, ADamagedLogIsSetAsideWithItsReadableAnswersCarriedOver) {
  for (int i = 0; i < 4; ++i) Append(Answer(std::string(1, "kgcj"[i]) + "a", 3, kNoon + i));
  std::string bytes = test::Slurp("db.tir");
  bytes[2 * kReviewRecordLength + 20] ^= 1;  // record 3, the second answer
  test::Put("db.tir", bytes);
  EXPECT_EQ(ReviewLogBreaches(bytes, "db"), (std::vector<std::string>{"record 3 fails its check"}));
  ReviewLogNotes notes;
  EXPECT_EQ(Load(kNoon + 9, &notes), (std::vector<std::string>{"ka:3", "ca:3", "ja:3"}));
  ASSERT_EQ(notes.lines.size(), 1u);
  EXPECT_EQ(notes.lines[0],
            "The review log db.tir was damaged: kept as db.tir.bad, its 3 readable answers carried into a new log.");
  EXPECT_EQ(test::Slurp("db.tir.bad"), bytes);
  EXPECT_TRUE(ReviewLogBreaches(test::Slurp("db.tir"), "db").empty());
  EXPECT_EQ(Load(kNoon + 9, &notes), (std::vector<std::string>{"ka:3", "ca:3", "ja:3"}));
  EXPECT_TRUE(notes.lines.empty());
}

TEST_F(ReviewLogTest, AnotherDatabasesLogIsSetAsideAndNotReplayed) {
  int64_t latest = 0;
  AppendReview("other.tib", Answer("ka", 3, kNoon), latest);
  std::filesystem::rename("other.tir", "db.tir");
  ReviewLogNotes notes;
  EXPECT_TRUE(Load(kNoon, &notes).empty());
  ASSERT_EQ(notes.lines.size(), 1u);
  EXPECT_EQ(notes.lines[0],
            "The review log db.tir belongs to the database other: kept as db.tir.bad, and a new log begun.");
  EXPECT_EQ(ReviewLogBreaches(test::Slurp("db.tir.bad"), "db"),
            (std::vector<std::string>{"made for the database other, not db"}));
  // The database's name is compared as file systems may match names.
  Append(Answer("ka", 3, kNoon));
  EXPECT_EQ(LoadReviewLog("DB.tib", kNoon, {}).lines.size(), 0u);
}

TEST_F(ReviewLogTest, ClockFaultsAreReportedAndEveryAnswerKept) {
  Append(Answer("ka", 3, kNoon + 5 * kDay));
  ReviewLogNotes notes;
  EXPECT_EQ(Load(kNoon, &notes), (std::vector<std::string>{"ka:3"}));
  ASSERT_EQ(notes.lines.size(), 1u);
  EXPECT_EQ(notes.lines[0],
            "The review log holds answers dated up to 2026-01-06 12:00, after the clock's 2026-01-01 12:00: is the "
            "computer's date right?");
  notes = Append(Answer("kha", 1, kNoon + 4 * kDay));
  ASSERT_EQ(notes.lines.size(), 1u);
  EXPECT_EQ(notes.lines[0],
            "The clock says 2026-01-05 12:00, before the last answer (2026-01-06 12:00): the answer is kept; is the "
            "computer's date right?");
  EXPECT_EQ(Load(kNoon + 6 * kDay), (std::vector<std::string>{"ka:3", "kha:1"}));
}

using test::Tool;

TEST_F(ReviewLogTest, CheckNamesWhatIsWrongAndRepairKeepsEveryReadableAnswer) {
  test::Put("db.tib", test::WordBytesOf("ka kha"));
  test::Put("db.tih", test::HeadlineBytesOf("a:1-2"));
  for (int i = 0; i < 3; ++i) Append(Answer("ka", 3, kNoon + i));
  std::string bytes = test::Slurp("db.tir");
  bytes[2 * kReviewRecordLength + 30] ^= 1;
  test::Put("db.tir", bytes + bytes.substr(kReviewRecordLength, 40));
  std::string out;
  EXPECT_EQ(Tool("check db", out), 1);
  EXPECT_EQ(out,
            "db.tir: record 3 fails its check\ndb.tir: the last record is torn (an answer cut short; it is ignored)\n");
  EXPECT_EQ(Tool("repair db", out), 0);
  EXPECT_NE(out.find("db.tir: rewritten with 2 answers; the original is kept as db.bak.tir"), std::string::npos) << out;
  EXPECT_EQ(test::Slurp("db.bak.tir"), bytes + bytes.substr(kReviewRecordLength, 40));
  EXPECT_EQ(Tool("check db", out), 0) << out;
  EXPECT_EQ(Load(kNoon + 9).size(), 2u);
}

TEST_F(ReviewLogTest, ExportWritesEveryReadableAnswerAsCommaSeparatedText) {
  test::Put("db.tib", test::WordBytesOf("ka"));
  test::Put("db.tih", test::HeadlineBytesOf("a:1-1"));
  Append({"bo+d'ska+d", "Tibetan, the language", CardSide::Recognition, kNoon + 125, 4, 2000});
  Append({"ka:", "pillar", CardSide::Recall, kNoon + kDay, 1, 0});
  const std::string kHeader = "date,time,tibetan,wylie,english,code,direction,rating,rating_name,seconds\n";
  const std::string kBod =
      "\xE0\xBD\x96\xE0\xBD\xBC\xE0\xBD\x91\xE0\xBC\x8B\xE0\xBD\xA6\xE0\xBE\x90\xE0\xBD\x91\xE0\xBC\x8B";
  const std::string kKaa = "\xE0\xBD\x80\xE0\xBD\xB1\xE0\xBC\x8B";
  // The Wylie column as the word export writes it: strict EWTS (a long
  // vowel in capitals), or the program's Wylie with blanks between syllables.
  const struct {
    const char* options;
    const char* bod;
    const char* kaa;
  } kCases[] = {{"", "bod skad", "kA"}, {" --wylie program", "bod skad", "kaa"}};
  for (const auto& c : kCases) {
    std::string out;
    EXPECT_EQ(Tool(std::string("export db --reviews") + c.options, out), 0) << out;
    EXPECT_EQ(out, kHeader + "2026-01-01,12:02," + kBod + "," + c.bod +
                       ",\"Tibetan, the language\",bo+d'ska+d,tibetan-english,4,easy,2\n"
                       "2026-01-02,12:00," +
                       kKaa + "," + c.kaa + ",pillar,ka:,english-tibetan,1,again,0\n")
        << c.options;
  }
  std::string out;
  EXPECT_EQ(Tool("export db --reviews --format tsv", out), 2);
  EXPECT_EQ(Tool("export nothere --reviews", out), 1);
  EXPECT_EQ(out, "export: no review log nothere.tir\n");
}

TEST(Dates, DayNumbersAndTheRunnersDates) {
  EXPECT_EQ(DayNumber({1970, 1, 1}), 0);
  EXPECT_EQ(DayNumber({2026, 1, 1}), 20454);
  EXPECT_EQ(DayNumber({2000, 3, 1}) - DayNumber({2000, 2, 28}), 2);  // a leap day in a year of 400
  EXPECT_EQ(DayNumber({1900, 3, 1}) - DayNumber({1900, 2, 28}), 1);
  EXPECT_EQ(DateText(DateOfDayNumber(DayNumber({2027, 12, 31}) + 1)), "2028-01-01");
  EXPECT_EQ(LocalTimeText(-1), "1969-12-31 23:59");
  for (const char* bad : {"2026-02-29", "2026-13-01", "2026-00-10", "2026-1-01", "20260101", "2026-01-0x", ""})
    EXPECT_FALSE(ParseDate(bad)) << bad;
  ASSERT_TRUE(ParseDate("2024-02-29"));
  EXPECT_EQ(DateText(*ParseDate("2024-02-29")), "2024-02-29");
}

}  // namespace
}  // namespace morv
