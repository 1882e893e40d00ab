// `morvante-tool reviews` on the leech scenario's database and log: the
// card lines and the figures the progress page shows for the same day.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/ProgramTest.h"
#include "unit/database_fixture.h"

namespace morv {
namespace {

using test::Tool;

class ReviewsTool : public test::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    for (const auto& f : std::filesystem::directory_iterator(std::string(MORVANTE_SOURCE_DIR) +
                                                             "/tests/scenarios/review_leech.v14.files"))
      std::filesystem::copy(f.path(), f.path().filename());
  }
};

TEST_F(ReviewsTool, CardsAndFiguresForScripts) {
  std::string out;
  ASSERT_EQ(Tool("reviews vocab --date 2026-01-05", out), 0) << out;
  EXPECT_EQ(out.substr(0, out.find('\n')),
            "code\twylie\tenglish\tdirection\tdue\tstability\tdifficulty\treviews\tlapses");
  EXPECT_NE(out.find("\nnga\tnga\tI, me\ttibetan-english\t2025-12-10\t0.006876\t9.977510\t9\t9\n"), std::string::npos)
      << out;
  EXPECT_NE(out.find("\nla+g+s\tlags\tyes (polite)\tenglish-tibetan\tnew\t0\t0\t0\t0\n"), std::string::npos);
  // The Wylie in strict EWTS, as the exports write it (the screens part syllables with "-").
  EXPECT_NE(out.find("\nbo+d'ska+d\tbod skad\t"), std::string::npos) << out;
  ASSERT_EQ(Tool("reviews vocab --stats --date 2026-01-05", out), 0) << out;
  for (const char* line :
       {"due today: 1\n", "streak: 0\nbest streak: 10\n", "right in the last 30 days: 13 of 16\n",
        "words new: 16\nwords learning: 2\nwords known: 2\n", "lesson Greetings: 3 new, 1 learning, 1 known\n",
        "leech: nga = I, me (tibetan-english, failed 9 times)\n", "graded A0: 2 of 261\n"})
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
  // A log that breaks its rules is named, and only read.
  std::string log = test::Slurp("vocab.tir");
  log.resize(log.size() - 7);
  test::Put("vocab.tir", log);
  ASSERT_EQ(Tool("reviews vocab --stats --date 2026-01-05", out), 0);
  EXPECT_EQ(out.substr(0, out.find('\n')),
            "reviews: vocab.tir: the last record is torn (an answer cut short; it is ignored)");
  EXPECT_EQ(test::Slurp("vocab.tir"), log);
  EXPECT_EQ(Tool("reviews vocab --date 2026-13-01", out), 2);
  EXPECT_EQ(Tool("reviews nothere", out), 1);
}

}  // namespace
}  // namespace morv
