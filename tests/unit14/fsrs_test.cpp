// The review scheduler against the reference, through `morvante-tool
// schedule -` as a script would use it: tests/data/fsrs-reference.txt is what
// ts-fsrs answers for tests/data/fsrs-cases.txt (tools/fsrs_reference.js,
// docs/DATA.md), first answers of every rating, every rating after every
// rating, answers on the day of the last, long delays, long streaks, and
// random runs.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "quiz/Fsrs.h"

namespace morv {
namespace {

std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  return lines;
}

int RunSchedule(const std::string& input, const std::string& output) {
  const std::string cmd = std::string(MORVANTE_BINARY_DIR) + "/morvante-tool schedule - <" + input + " >" + output +
                          " 2>&1";
  const int raw = std::system(cmd.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(Fsrs, AgreesWithTheReferenceToTheLastPrintedDigit) {
  const std::string data = std::string(MORVANTE_SOURCE_DIR) + "/tests/data/";
  const std::string out = std::filesystem::temp_directory_path() / ("morvante-fsrs-out-" + std::to_string(getpid()));
  ASSERT_EQ(RunSchedule(data + "fsrs-cases.txt", out), 0);
  const auto got = Lines(out), want = Lines(data + "fsrs-reference.txt");
  std::filesystem::remove(out);
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    std::istringstream g(got[i]), w(want[i]);
    std::string gCard, wCard;
    double gS, gD, wS, wD;
    int gI, wI;
    ASSERT_TRUE(g >> gCard >> gS >> gD >> gI) << got[i];
    w >> wCard >> wS >> wD >> wI;
    EXPECT_EQ(gCard, wCard);
    EXPECT_NEAR(gS, wS, 1e-9 * wS) << "line " << i + 1 << ": " << got[i] << " | " << want[i];
    EXPECT_NEAR(gD, wD, 1e-9 * wD) << "line " << i + 1 << ": " << got[i] << " | " << want[i];
    // The reference lets keeping the four intervals in order push "easy"
    // past the maximum interval; here the maximum holds.
    EXPECT_EQ(gI, std::min(wI, 36500)) << "line " << i + 1 << ": " << got[i] << " | " << want[i];
  }
}

TEST(Fsrs, ToolRefusesAMalformedLineAfterAnsweringThoseBefore) {
  const std::string dir = std::filesystem::temp_directory_path() / ("morvante-fsrs-" + std::to_string(getpid()));
  std::filesystem::create_directory(dir);
  for (const char* bad : {"x 5 0", "x 0 0", "x 3 -1", "x 3", "x three 0", "x 3 0 extra"}) {
    {
      std::ofstream in(dir + "/morvante-fsrs-in.txt");
      in << "# a comment\n\nok 3 0\n" << bad << "\n";
    }
    EXPECT_EQ(RunSchedule(dir + "/morvante-fsrs-in.txt", dir + "/morvante-fsrs-out.txt"), 2) << bad;
    const auto out = Lines(dir + "/morvante-fsrs-out.txt");
    ASSERT_EQ(out.size(), 2u) << bad;
    EXPECT_EQ(out[0], "ok 2.3065 2.11810397 3");
    EXPECT_NE(out[1].find("line 4:"), std::string::npos) << out[1];
  }
  std::filesystem::remove_all(dir);
}

TEST(Fsrs, FuzzSpreadsLongIntervalsAndLeavesShortOnes) {
  const Memory learnt{100, 5};
  const int exact = Schedule(learnt, 100, Rating::Good).interval;
  const int low = Schedule(learnt, 100, Rating::Good, 0.0).interval;
  const int high = Schedule(learnt, 100, Rating::Good, 0.999).interval;
  EXPECT_LT(low, exact);
  EXPECT_GT(high, exact);
  EXPECT_LE(high - low, 2 * (1 + 0.15 * 4.5 + 0.1 * 13 + 0.05 * (exact - 20)) + 1);
  // A new card's first intervals (1 to 3 days for again to good) are not spread.
  for (double f : {0.0, 0.999}) EXPECT_EQ(Schedule({}, 0, Rating::Again, f).interval, 1);
}

}  // namespace
}  // namespace morv
