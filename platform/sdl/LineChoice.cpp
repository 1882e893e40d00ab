// The remembered choice of line drawing (LineChoice.h).
#include "platform/sdl/LineChoice.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace morv {

std::string LineChoicePath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && *config == '/') return std::string(config) + "/morvante/window.conf";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.config/morvante/window.conf";
  return "";
}

bool ReadSmoothLines(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  bool smooth = true;
  while (std::getline(in, line))
    if (line == "lines=exact")
      smooth = false;
    else if (line == "lines=smooth")
      smooth = true;
  return smooth;
}

bool WriteSmoothLines(const std::string& path, bool smooth) {
  if (path.empty()) return false;
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  const std::string temporary = path + ".new";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << (smooth ? "lines=smooth\n" : "lines=exact\n");
    if (!out.flush()) return false;
  }
  std::filesystem::rename(temporary, path, ignored);
  return !ignored;
}

}  // namespace morv
