#include "support/ProgramTest.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Platform.h"
#include "platform/PlatformState.h"
#include "platform/Recovery.h"
#include "ui/ProgramState.h"

namespace morv::test {

void ProgramTest::SetUp() {
  previousDir_ = std::filesystem::current_path().string();
  std::string pattern = (std::filesystem::temp_directory_path() / "morvante-test-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  dir_ = pattern;
  ASSERT_EQ(::chdir(dir_.c_str()), 0);

  ResetPlatformState();
  ResetProgramState();
  SetBackend(&keys);
}

void ProgramTest::TearDown() {
  ResetPlatformState();  // closes the channels the test left open
  if (::chdir(previousDir_.c_str()) != 0) ADD_FAILURE() << "cannot return to " << previousDir_;
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

void ProgramTest::Press(std::string_view name) {
  auto code = KeyCodeFromName(name);
  ASSERT_TRUE(code) << "unknown key " << name;
  keys.PushKey(*code);
}

bool ProgramTest::RunUntilIdle(const std::function<void()>& body) {
  try {
    body();
    return true;
  } catch (const InputExhausted&) {
    return false;
  }
}

std::string ProgramTest::Text(int r, int c, int n) const {
  const Console& con = TheConsole();
  std::string out;
  for (int i = (r - 1) * kColumns + (c - 1); n > 0 && i < kRows * kColumns; ++i, --n)
    out += static_cast<char>(con.mode == ScreenMode::Text ? con.cells[static_cast<size_t>(i)].character
                                                          : con.shadow[static_cast<size_t>(i)]);
  return out;
}

std::string ProgramTest::Row(int r) const { return Text(r, 1, kColumns); }

void ProgramTest::WriteFile(const std::string& name, std::string_view bytes) const {
  std::ofstream(name, std::ios::binary) << bytes;
}

std::string ProgramTest::ReadFile(const std::string& name) const {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

}  // namespace morv::test
