// The window's remembered choice of lines: smooth unless the learner chose
// the exact pixels, whatever else the file holds; written into a folder that
// does not exist yet, beside the size the file keeps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sdl/LineChoice.h"
#include "platform/sdl/WindowSize.h"
#include "tests/window/FolderTest.h"

namespace morv {
namespace {

using LineChoiceTest = FolderTest;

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
    EXPECT_EQ(SmoothLinesIn(ReadWindowSettings(path)), c.smooth) << c.what;
  }
}

TEST_F(LineChoiceTest, AChoiceWrittenIsReadBackFromAFolderMadeForIt) {
  const std::string path = (dir / "config" / "morvante" / "window.conf").string();
  ASSERT_TRUE(WriteSmoothLines(path, false));
  EXPECT_FALSE(SmoothLinesIn(ReadWindowSettings(path)));
  ASSERT_TRUE(WriteWindowSize(path, {900, 700}));
  ASSERT_TRUE(WriteSmoothLines(path, true));
  EXPECT_TRUE(SmoothLinesIn(ReadWindowSettings(path)));
  EXPECT_EQ(KeptWindowSize(path, ReadWindowSettings(path)), (WindowSize{900, 700}))
      << "the size stays beside the choice";
  EXPECT_FALSE(WriteSmoothLines("", true));
}

}  // namespace
}  // namespace morv
