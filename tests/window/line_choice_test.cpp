// The window's remembered choice of lines: smooth unless the learner chose
// the exact pixels, whatever else the file holds; written into a folder that
// does not exist yet; and the file found where the desktop keeps settings.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sdl/LineChoice.h"

namespace morv {
namespace {

class LineChoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "morvante-choice-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(LineChoiceTest, ExactPixelsOnlyWhenChosen) {
  const struct {
    const char* what;
    const char* text;  // nullptr: no file
    bool smooth;
  } cases[] = {
      {"no file", nullptr, true},
      {"exact chosen", "lines=exact\n", false},
      {"smooth chosen", "lines=smooth\n", true},
      {"the last line wins", "lines=exact\nlines=smooth\n", true},
      {"something else", "lines=sharp\n\x01\xff", true},
  };
  for (const auto& c : cases) {
    const std::string path = (dir / c.what).string();
    if (c.text) std::ofstream(path) << c.text;
    EXPECT_EQ(ReadSmoothLines(path), c.smooth) << c.what;
  }
}

TEST_F(LineChoiceTest, AChoiceWrittenIsReadBackFromAFolderMadeForIt) {
  const std::string path = (dir / "config" / "morvante" / "window.conf").string();
  ASSERT_TRUE(WriteSmoothLines(path, false));
  EXPECT_FALSE(ReadSmoothLines(path));
  ASSERT_TRUE(WriteSmoothLines(path, true));
  EXPECT_TRUE(ReadSmoothLines(path));
  EXPECT_FALSE(WriteSmoothLines("", true));
}

TEST_F(LineChoiceTest, TheFileLivesInTheDesktopsSettingsFolder) {
  const char* oldConfig = getenv("XDG_CONFIG_HOME");
  const std::string savedConfig = oldConfig ? oldConfig : "", savedHome = getenv("HOME") ? getenv("HOME") : "";
  setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
  EXPECT_EQ(LineChoicePath(), "/somewhere/config/morvante/window.conf");
  setenv("XDG_CONFIG_HOME", "relative", 1);  // not an absolute path: ignored, as the desktop's rule says
  setenv("HOME", "/home/learner", 1);
  EXPECT_EQ(LineChoicePath(), "/home/learner/.config/morvante/window.conf");
  if (oldConfig)
    setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
  setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
}  // namespace morv
