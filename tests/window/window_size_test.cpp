// The window's first size: the largest whole multiple of 640 x 480 that fits
// the work area, and the size the learner chose, kept in the window's
// settings file or, from an earlier build, in a file of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/sdl/WindowSize.h"
#include "tests/window/FolderTest.h"

namespace morv {
namespace {

TEST(WindowSize, LargestWholeMultipleThatFits) {
  struct Case {
    WindowSize room, opened;
  } cases[] = {
      {{1920, 1080}, {1280, 960}},                                                         // the height decides
      {{1920, 1040}, {1280, 960}},                                                         // a panel taken off
      {{2560, 1440}, {1920, 1440}}, {{1366, 728}, {640, 480}}, {{1280, 959}, {640, 480}},  // one row short of twice
      {{3840, 2160}, {2560, 1920}}, {{600, 400}, {640, 480}},  // smaller than once: once all the same
  };
  for (const Case& c : cases)
    EXPECT_EQ(LargestMultipleFitting(c.room), c.opened) << c.room.width << "x" << c.room.height;
}

std::optional<WindowSize> Kept(const std::string& conf) { return KeptWindowSize(conf, ReadWindowSettings(conf)); }

class KeptSize : public FolderTest {
 protected:
  std::string Text(const char* name) const {
    std::ifstream in(dir / "morvante" / name);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

TEST_F(KeptSize, KeptInTheWindowsSettingsFile) {
  const std::string conf = (dir / "morvante/window.conf").string();
  EXPECT_FALSE(Kept(conf)) << "no file yet";
  ASSERT_TRUE(WriteWindowSize(conf, {900, 700})) << "the folder is made";
  EXPECT_EQ(Kept(conf), (WindowSize{900, 700}));
  EXPECT_EQ(Text("window.conf"), "size=900x700\n");

  const struct {
    const char* text;
    bool read;
  } contents[] = {{"size=800x600\n", true},    {"size=800x600", true},
                  {"size=800 x 600\n", false}, {"size=800x\n", false},
                  {"size=0x600\n", false},     {"size=-5x600\n", false},
                  {"size=99999x600\n", false}, {"size=800x600x2\n", false},
                  {"size=\n", false},          {"", false}};
  for (const auto& c : contents) {
    std::ofstream(conf, std::ios::trunc) << c.text;
    EXPECT_EQ(Kept(conf).has_value(), c.read) << "'" << c.text << "'";
  }
}

// The file window-size an earlier build kept: its size is taken when
// window.conf has none, and copied there so that it is read only once; the
// old file stays.
TEST_F(KeptSize, AnEarlierBuildsFileIsTakenOver) {
  const std::string conf = (dir / "morvante/window.conf").string();
  std::filesystem::create_directories(dir / "morvante");
  const struct {
    const char* what;
    const char* conf;     // nullptr: no window.conf
    const char* earlier;  // the old file's text
    std::optional<WindowSize> read;
    const char* confAfter;
  } cases[] = {
      {"only the old file", nullptr, "900x700\n", WindowSize{900, 700}, "size=900x700\n"},
      {"beside other settings", "lines=exact\n", "900x700\n", WindowSize{900, 700}, "lines=exact\nsize=900x700\n"},
      {"window.conf's own size wins", "size=1000x800\n", "900x700\n", WindowSize{1000, 800}, "size=1000x800\n"},
      {"a damaged old file", "lines=exact\n", "9OOx7OO\n", std::nullopt, "lines=exact\n"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(conf);
    if (c.conf) std::ofstream(conf) << c.conf;
    std::ofstream(dir / "morvante/window-size") << c.earlier;
    EXPECT_EQ(Kept(conf), c.read) << c.what;
    EXPECT_EQ(Text("window.conf"), c.confAfter) << c.what;
    EXPECT_EQ(Text("window-size"), c.earlier) << c.what << ": the old file is left alone";
  }
}

}  // namespace
}  // namespace morv
