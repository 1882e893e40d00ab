// The window's settings file (WindowConf.h).
#include "platform/sdl/WindowConf.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace morv {

namespace {

// A line ended by CR LF (a file edited elsewhere) reads as the same setting.
std::string_view Unended(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// Whether `line` sets `name`.
bool Sets(std::string_view line, std::string_view name) {
  line = Unended(line);
  return line.size() > name.size() && line.substr(0, name.size()) == name && line[name.size()] == '=';
}

}  // namespace

std::string WindowConfPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored, as the desktop's rule says.
  if (config && *config == '/') return std::string(config) + "/morvante/window.conf";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.config/morvante/window.conf";
  return "";
}

WindowSettings ReadWindowSettings(const std::string& path) {
  WindowSettings settings;
  if (path.empty()) return settings;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    const std::string_view setting = Unended(line);
    const size_t equals = setting.find('=');
    if (equals != std::string_view::npos && equals > 0)
      settings.insert_or_assign(std::string(setting.substr(0, equals)), std::string(setting.substr(equals + 1)));
  }
  return settings;
}

bool WriteWindowSetting(const std::string& path, std::string_view name, std::string_view value) {
  if (path.empty()) return false;
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<std::string> lines;
  if (fs::exists(path, ec)) {
    std::ifstream in(path);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    if (in.bad()) return false;
  }
  // The setting takes the place of its first line; any later line for it
  // would win on reading, so it goes.
  const std::string setting = std::string(name) + "=" + std::string(value);
  bool placed = false;
  std::vector<std::string> kept;
  for (std::string& line : lines)
    if (!Sets(line, name))
      kept.push_back(std::move(line));
    else if (!placed)
      kept.push_back(setting), placed = true;
  if (!placed) kept.push_back(setting);

  fs::create_directories(fs::path(path).parent_path(), ec);
  const std::string temporary = path + ".new";
  std::ofstream out(temporary, std::ios::trunc);
  for (const std::string& line : kept) out << line << '\n';
  out.close();
  if (out) fs::rename(temporary, path, ec);
  if (out && !ec) return true;
  fs::remove(temporary, ec);
  return false;
}

}  // namespace morv
