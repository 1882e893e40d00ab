#include "platform/sdl/WindowSize.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace morv {

namespace {
constexpr int kUnitWidth = 640, kUnitHeight = 480;
// A size the window could not sensibly have: the file was edited or damaged.
constexpr int kLargest = 16384;

// "WIDTHxHEIGHT", and nothing else, of a sensible size.
std::optional<WindowSize> ParseSize(const std::string& text) {
  WindowSize size;
  char x = 0, extra = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c", &size.width, &x, &size.height, &extra) != 3 || x != 'x')
    return std::nullopt;
  if (size.width < 1 || size.height < 1 || size.width > kLargest || size.height > kLargest) return std::nullopt;
  return size;
}

std::string SizeText(WindowSize size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }
}  // namespace

WindowSize LargestMultipleFitting(WindowSize room) {
  const int k = std::max(1, std::min(room.width / kUnitWidth, room.height / kUnitHeight));
  return {k * kUnitWidth, k * kUnitHeight};
}

std::optional<WindowSize> KeptWindowSize(const std::string& conf, const WindowSettings& settings) {
  if (conf.empty()) return std::nullopt;
  if (const auto kept = settings.find("size"); kept != settings.end()) return ParseSize(kept->second);
  std::ifstream earlier(std::filesystem::path(conf).replace_filename("window-size"));
  std::string line;
  if (!std::getline(earlier, line)) return std::nullopt;
  const auto size = ParseSize(line);
  if (size) WriteWindowSize(conf, *size);
  return size;
}

bool WriteWindowSize(const std::string& conf, WindowSize size) {
  return WriteWindowSetting(conf, "size", SizeText(size));
}

}  // namespace morv
