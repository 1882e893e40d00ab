// The window's first size: the largest whole multiple of 640 x 480 that fits
// the work area, and the size the learner chose, kept in a file.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sdl/WindowSize.h"

namespace morv {
namespace {

TEST(WindowSize, LargestWholeMultipleThatFits) {
  struct Case {
    WindowSize room, opened;
  } cases[] = {
      {{1920, 1080}, {1280, 960}},  // the height decides
      {{1920, 1040}, {1280, 960}},  // a panel taken off
      {{2560, 1440}, {1920, 1440}},
      {{1366, 728}, {640, 480}},
      {{1280, 959}, {640, 480}},    // one row short of twice
      {{3840, 2160}, {2560, 1920}},
      {{600, 400}, {640, 480}},     // smaller than once: once all the same
  };
  for (const Case& c : cases)
    EXPECT_EQ(LargestMultipleFitting(c.room), c.opened) << c.room.width << "x" << c.room.height;
}

TEST(WindowSize, KeptInTheConfigurationFolder) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("morvante-size-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  const std::string file = (dir / "config/morvante/window-size").string();

  EXPECT_FALSE(ReadWindowSize(file)) << "no file yet";
  ASSERT_TRUE(WriteWindowSize(file, {900, 700})) << "the folders are made";
  EXPECT_EQ(ReadWindowSize(file), (WindowSize{900, 700}));

  const struct {
    const char* text;
    bool read;
  } contents[] = {{"800x600\n", true}, {"800x600", true}, {"800 x 600\n", false}, {"800x\n", false},
                  {"0x600\n", false},  {"-5x600\n", false}, {"99999x600\n", false}, {"800x600x2\n", false},
                  {"", false}};
  for (const auto& c : contents) {
    std::ofstream(file, std::ios::trunc) << c.text;
    EXPECT_EQ(ReadWindowSize(file).has_value(), c.read) << "'" << c.text << "'";
  }

  const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
  const std::string keep = oldConfig ? oldConfig : "";
  ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(WindowSizeFile(), "/cfg/morvante/window-size");
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::setenv("XDG_CONFIG_HOME", "relative", 1);  // a relative folder is ignored, as XDG's base folders are
  ::setenv("HOME", "/home/l", 1);
  EXPECT_EQ(WindowSizeFile(), "/home/l/.config/morvante/window-size");
  oldConfig ? ::setenv("XDG_CONFIG_HOME", keep.c_str(), 1) : ::unsetenv("XDG_CONFIG_HOME");
  ::setenv("HOME", home.c_str(), 1);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace morv
