// The window's settings file: found where the desktop keeps settings; one
// setting written keeps every other line, the learner's own and a later
// build's; a damaged or unreadable file reads as no settings and is never
// replaced by a write that would lose it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/sdl/WindowConf.h"
#include "tests/window/FolderTest.h"

namespace morv {
namespace {

std::optional<std::string> LinesIn(const std::string& path) {
  const WindowSettings settings = ReadWindowSettings(path);
  const auto lines = settings.find("lines");
  return lines == settings.end() ? std::nullopt : std::optional(lines->second);
}

class WindowConfTest : public FolderTest {
 protected:
  void SetUp() override {
    FolderTest::SetUp();
    conf = (dir / "morvante" / "window.conf").string();
  }
  void Put(const char* text) {
    std::filesystem::create_directories(dir / "morvante");
    std::ofstream(conf, std::ios::trunc | std::ios::binary) << text;
  }
  std::string Text() const {
    std::ifstream in(conf, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::string conf;
};

TEST_F(WindowConfTest, WritingOneSettingKeepsTheOthers) {
  const struct {
    const char* what;
    const char* before;  // nullptr: no file, nor its folder
    const char* after;   // once lines=exact is written
  } cases[] = {
      {"no file", nullptr, "lines=exact\n"},
      {"others and unknown lines kept", "size=900x700\n# mine\nzoom=2\n\n",
       "size=900x700\n# mine\nzoom=2\n\nlines=exact\n"},
      {"replaced where it stood", "lines=smooth\nsize=900x700\n", "lines=exact\nsize=900x700\n"},
      {"a later line for it would win: it goes", "lines=smooth\nsize=1x1\nlines=smooth\n", "lines=exact\nsize=1x1\n"},
      {"a name it begins is another setting", "linesx=1\n", "linesx=1\nlines=exact\n"},
      {"no newline at the end", "size=900x700", "size=900x700\nlines=exact\n"},
      {"damaged bytes kept as they are", "\x01\xff\xfe junk\nlines=smooth\n", "\x01\xff\xfe junk\nlines=exact\n"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(dir / "morvante");
    if (c.before) Put(c.before);
    ASSERT_TRUE(WriteWindowSetting(conf, "lines", "exact")) << c.what;
    EXPECT_EQ(Text(), c.after) << c.what;
    EXPECT_EQ(LinesIn(conf), "exact") << c.what;
    EXPECT_FALSE(std::filesystem::exists(conf + ".new")) << c.what << ": the file written beside is renamed";
  }
}

TEST_F(WindowConfTest, ADamagedFileReadsAsNoSetting) {
  const struct {
    const char* text;
    std::optional<std::string> lines;
  } cases[] = {
      {"lines=exact\n", "exact"},
      {"lines=exact\r\n", "exact"},  // edited on another system
      {"lines=exact\nlines=smooth\n", "smooth"},
      {"lines=\n", ""},
      {"lines\n", std::nullopt},
      {"xlines=exact\n", std::nullopt},
      {" lines=exact\n", std::nullopt},
      {"\x01\xff\xfe\n\n=\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    Put(c.text);
    EXPECT_EQ(LinesIn(conf), c.lines) << "'" << c.text << "'";
  }
  EXPECT_EQ(LinesIn((dir / "none").string()), std::nullopt) << "no file";
  EXPECT_EQ(LinesIn(""), std::nullopt) << "no path";
}

TEST_F(WindowConfTest, AFileThatCannotBeReadIsNotWrittenOver) {
  // A folder where the file should be: it cannot be read, so a write would
  // lose whatever it holds.
  std::filesystem::create_directories(dir / "morvante" / "window.conf" / "inside");
  EXPECT_EQ(LinesIn(conf), std::nullopt);
  EXPECT_FALSE(WriteWindowSetting(conf, "lines", "exact"));
  EXPECT_TRUE(std::filesystem::exists(dir / "morvante" / "window.conf" / "inside"));
  EXPECT_FALSE(std::filesystem::exists(conf + ".new"));
  EXPECT_FALSE(WriteWindowSetting("", "lines", "exact")) << "no path";
}

TEST(WindowConfPath, WhereTheDesktopKeepsSettings) {
  const char* oldConfig = getenv("XDG_CONFIG_HOME");
  const char* oldHome = getenv("HOME");
  const std::optional<std::string> savedConfig = oldConfig ? std::optional<std::string>(oldConfig) : std::nullopt;
  const std::optional<std::string> savedHome = oldHome ? std::optional<std::string>(oldHome) : std::nullopt;
  const struct {
    const char* config;  // nullptr: not set
    const char* home;
    const char* path;
  } cases[] = {
      {"/somewhere/config", "/home/learner", "/somewhere/config/morvante/window.conf"},
      {"relative", "/home/learner",
       "/home/learner/.config/morvante/window.conf"},  // ignored, as the desktop's rule says
      {"", "/home/learner", "/home/learner/.config/morvante/window.conf"},
      {nullptr, "/home/learner", "/home/learner/.config/morvante/window.conf"},
      {"/somewhere/config", nullptr, "/somewhere/config/morvante/window.conf"},
      {nullptr, nullptr, ""},
  };
  const auto set = [](const char* name, const char* value) { value ? setenv(name, value, 1) : unsetenv(name); };
  for (const auto& c : cases) {
    set("XDG_CONFIG_HOME", c.config);
    set("HOME", c.home);
    EXPECT_EQ(WindowConfPath(), c.path) << (c.config ? c.config : "(unset)") << ", " << (c.home ? c.home : "(unset)");
  }
  set("XDG_CONFIG_HOME", savedConfig ? savedConfig->c_str() : nullptr);
  set("HOME", savedHome ? savedHome->c_str() : nullptr);
}

}  // namespace
}  // namespace morv
