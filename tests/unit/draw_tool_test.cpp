// `morvante-tool draw` as shell scripts use it: its listing, its exit status
// and its error line.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct ToolRun {
  std::string out, err;
  int status = -1;
};

std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

ToolRun RunDraw(const std::string& args) {
  auto dir = std::filesystem::temp_directory_path() / ("draw_tool_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string cmd = std::string(MORVANTE_BINARY_DIR) + "/morvante-tool draw " + args + " >" + (dir / "out").string() +
                    " 2>" + (dir / "err").string();
  int raw = std::system(cmd.c_str());
  ToolRun r{Slurp(dir / "out"), Slurp(dir / "err"), WIFEXITED(raw) ? WEXITSTATUS(raw) : -1};
  std::filesystem::remove_all(dir);
  return r;
}

TEST(DrawTool, ListsPenThenPixelsRowByRow) {
  ToolRun r = RunDraw("BM100,50 'NR3 F1 R1 E1 BR4'");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "pen 107 50\n"
            "100 50 15\n101 50 15\n102 50 15\n103 50 15\n"
            "101 51 15\n102 51 15\n");
}

TEST(DrawTool, StopsAtAnErrorKeepingWhatWasDrawn) {
  ToolRun r = RunDraw("C2 'R X R' R");
  EXPECT_EQ(r.status, 5);
  EXPECT_EQ(r.err, "error 5\n");
  EXPECT_EQ(r.out, "pen 321 175\n320 175 2\n321 175 2\n");
}

TEST(DrawTool, WritesAPicture) {
  auto png = std::filesystem::temp_directory_path() / ("draw_tool_" + std::to_string(::getpid()) + ".png");
  ToolRun r = RunDraw("--png " + png.string() + " R");
  EXPECT_EQ(r.status, 0);
  std::string bytes = Slurp(png);
  std::filesystem::remove(png);
  ASSERT_GE(bytes.size(), 8u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
}

}  // namespace
