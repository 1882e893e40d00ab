// `morvante-tool check NAME`: 0 for a sound database, 1 with every breach and
// every leftover of an interrupted edit listed; the files are only read.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "unit/database_fixture.h"

namespace morv {
namespace {

class CheckTool : public test::ProgramTest {
 protected:
  int Check(const std::string& name, std::string& out) {
    const std::string cmd = std::string(MORVANTE_BINARY_DIR) + "/morvante-tool check " + name + " >out.txt";
    const int raw = std::system(cmd.c_str());
    out = test::Slurp("out.txt");
    std::filesystem::remove("out.txt");
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
};

TEST_F(CheckTool, ExitsZeroOnlyForASoundDatabase) {
  std::string out;
  test::WriteLayout("good", {"a:1-2 b:0-0 c:3-3", "ka kha ga"});
  EXPECT_EQ(Check("good", out), 0);
  EXPECT_EQ(out, "good: sound, 3 words under 3 headlines\n");

  test::WriteLayout("bad", {"a:1-2 b:2-4", "ka kha ga"});
  const std::string before = test::Slurp("bad.tih");
  EXPECT_EQ(Check("bad", out), 1);
  EXPECT_EQ(out,
            "headline 2: range ends at word 4, past the last word 3\n"
            "headline 2: range starts at word 2, overlapping or out of order (expected 3)\n");
  EXPECT_EQ(test::Slurp("bad.tih"), before);

  test::Put("good.tij", "");
  EXPECT_EQ(Check("good", out), 1);
  EXPECT_NE(out.find("good.tij: left by an interrupted edit"), std::string::npos) << out;

  // A word the stack table does not know is reported by its number.
  test::WriteLayout("odd", {"a:1-3", "ka xq+zz'qqq ga"});
  EXPECT_EQ(Check("odd", out), 1);
  EXPECT_EQ(out,
            "word 2: Tibetan \"xq+zz'qqq\" holds a letter unit the stack table does not know, so it cannot be "
            "drawn\n");

  EXPECT_EQ(Check("missing", out), 1);
  EXPECT_FALSE(std::filesystem::exists("missing.tib"));
}

}  // namespace
}  // namespace morv
