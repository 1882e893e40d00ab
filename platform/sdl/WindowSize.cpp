#include "platform/sdl/WindowSize.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace morv {

namespace {
constexpr int kUnitWidth = 640, kUnitHeight = 480;
// A size the window could not sensibly have: the file was edited or damaged.
constexpr int kLargest = 16384;
}  // namespace

WindowSize LargestMultipleFitting(WindowSize room) {
  const int k = std::max(1, std::min(room.width / kUnitWidth, room.height / kUnitHeight));
  return {k * kUnitWidth, k * kUnitHeight};
}

std::string WindowSizeFile() {
  std::string folder;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
    folder = config;
  else if (const char* home = std::getenv("HOME"); home && *home)
    folder = std::string(home) + "/.config";
  else
    return {};
  return folder + "/morvante/window-size";
}

std::optional<WindowSize> ReadWindowSize(const std::string& file) {
  std::ifstream in(file);
  std::string line;
  if (!in || !std::getline(in, line)) return std::nullopt;
  WindowSize size;
  char x = 0, extra = 0;
  if (std::sscanf(line.c_str(), "%d%c%d%c", &size.width, &x, &size.height, &extra) != 3 || x != 'x')
    return std::nullopt;
  if (size.width < 1 || size.height < 1 || size.width > kLargest || size.height > kLargest) return std::nullopt;
  return size;
}

bool WriteWindowSize(const std::string& file, WindowSize size) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
  std::ofstream out(file, std::ios::trunc);
  out << size.width << 'x' << size.height << '\n';
  out.close();
  return static_cast<bool>(out);
}

}  // namespace morv
