// The script engine's subcommands of morvante-tool, which other programs
// script against: their exact output, the batch form and the exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/ProgramTest.h"
#include "unit/script_glyph_fixture.h"

namespace morv {
namespace {

struct Output {
  std::string out;
  std::string reasons;  // standard error
  int status = -1;
};

class ScriptToolTest : public test::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    tool_ = MORVANTE_BINARY_DIR "/morvante-tool";
    if (!std::filesystem::exists(tool_)) GTEST_SKIP() << "morvante-tool not built";
    test::WriteGlyphFixture("glyphs.ord");
  }
  // Runs the tool with `args` (shell words) and `input` on standard input.
  Output Run(const std::string& args, const std::string& input = "") {
    WriteFile("in.txt", input);
    const std::string command = tool_ + " " + args + " < in.txt 2>reasons.txt";
    Output result;
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, got);
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.reasons = ReadFile("reasons.txt");
    return result;
  }
  std::string tool_;
};

TEST_F(ScriptToolTest, SingleWords) {
  const struct {
    std::string args, out;
    int status;
  } cases[] = {
      {"units \"bo+d'ska+d'\"", "15 o +\n11 a '\n141 a +\n11 a '\n", 0},
      {"units kk", "", 2},
      {"wylie a+gro", "'gro\n", 0},
      {"wylie --achung v a+gro", "vgro\n", 0},
      {"wylie --achung '' a+gro", "gro\n", 0},
      {"wylie --achung x a+gro", "", 2},
      {"analyse --glyphs glyphs.ord \"bo+d'sk+d\"", "passed\nnormalized: bo+d'ska+d\ntranscription: bot sket\n", 0},
      {"analyse --glyphs glyphs.ord m+kh+o", "passed\nnormalized: m+kha+o\ntranscription: {171}khao\n", 0},
      {"analyse --glyphs glyphs.ord \"k'zz\"", "failed\nnormalized: \ntranscription: ka\n", 0},
      {"analyse --glyphs glyphs.ord gi+gi+gi", "failed\nnormalized: \ntranscription: \nmessage: Too many vocals!\n", 0},
      {"analyse --context 2 --glyphs glyphs.ord gi+gi+gi", "failed\nnormalized: \ntranscription: \n", 0},
      {"analyse --context 9 --glyphs glyphs.ord ka", "passed\nnormalized: ka\ntranscription: ka\n", 0},
      {"analyse --context 5 --glyphs glyphs.ord ka", "", 2},
      {"analyse --glyphs no-such-file.ord ka", "", 2},
      {"typed \"bo d'ska d\"", "bo+d'sk+d\nunits: 4\n", 0},
      {"typed \"k k k k k k k k k k k k k k k\"", "refused: A maximum of 14 letters allowed!\n", 0},
      {"letter kaa", "ka:\n", 0},
      {"expected \"bo+d'ska+d\"", "bo+d'sk+d\n", 0},
      {"to-unicode \"bo+d'ska+d\"", "བོད་སྐད་\n", 0},
      {"from-unicode བོད་སྐད", "bo+d'sk+d\n", 0},
      {"from-unicode པདྨ", "", 2},
      {"units", "", 2},
  };
  for (const auto& c : cases) {
    const Output o = Run(c.args);
    EXPECT_EQ(o.out, c.out) << c.args;
    EXPECT_EQ(o.status, c.status) << c.args;
  }
}

TEST_F(ScriptToolTest, BatchForm) {
  Output o = Run("analyse --glyphs glyphs.ord -", "bo+d\ngo+g+g\nk+zz\n");
  EXPECT_EQ(o.out,
            "passed\tbo+d\tbot\t\n"
            "failed\t\t\tOnly 'sa' and 'da' allowed as post-suffixes!\n"
            "failed\t\t\t\n");
  EXPECT_EQ(o.status, 0);

  o = Run("units -", "bo+d'ska+d\nkk\nO\n");
  EXPECT_EQ(o.out, "15,o,+ 11,a,' 141,a,+ 11,a,-\n\n30,o,-\n");  // the unusable line stays in step
  EXPECT_EQ(o.reasons, "units: kk: a letter unit that is no stack of the table\n");
  EXPECT_EQ(o.status, 2);

  // A reason names its line, or the line's number where the line shows nothing.
  o = Run("from-wylie -", "bod\n\n  \nx\n");
  EXPECT_EQ(o.out, "bo+d\n\n\n\n");
  EXPECT_EQ(o.reasons,
            "from-wylie: line 2 is blank: no Tibetan\n"
            "from-wylie: line 3 is blank: no Tibetan\n"
            "from-wylie: x: Wylie: \"x\" is not a letter of EWTS\n");

  o = Run("typed -", "ka\r\nbo d\n");
  EXPECT_EQ(o.out, "k\t1\nbo+d\t2\n");
  o = Run("from-unicode -", "བོད\nཀའི\n");
  EXPECT_EQ(o.out, "bo+d\nk+i\n");
  o = Run("wylie --achung v -", "a+gro\nka+i\n");
  EXPECT_EQ(o.out, "vgro\nkavi\n");

  // Input is read in blocks: lines that straddle a block's end, and a last
  // line without its newline, are still whole lines.
  std::string many, expected;
  for (int i = 0; i < 12000; ++i) {
    many += i % 7 == 0 ? "kk\n" : "a+gro\r\n";
    expected += i % 7 == 0 ? "\n" : "23,a,+ 45,o,-\n";
  }
  o = Run("units -", many + "a+gro");
  EXPECT_EQ(o.out, expected + "23,a,+ 45,o,-\n");
  EXPECT_EQ(o.status, 2);
}

}  // namespace
}  // namespace morv
