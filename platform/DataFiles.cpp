#include "platform/DataFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#ifndef MORVANTE_SHARE_DIR
#define MORVANTE_SHARE_DIR "/usr/local/share/morvante"
#endif

namespace morv {

namespace {
std::string ExecutableDirectory() {
  char path[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  std::string exe(path, static_cast<size_t>(n));
  const auto slash = exe.rfind('/');
  return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

bool IsFile(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
}  // namespace

std::vector<std::string> DataFileSearchPlaces() {
  std::vector<std::string> places{"."};
  if (std::string dir = ExecutableDirectory(); !dir.empty()) places.push_back(dir + "/data");
  places.push_back(MORVANTE_SHARE_DIR);
  return places;
}

std::string LocateDataFile(const std::string& name) {
  if (name.empty()) return {};
  if (IsFile(name)) return name;
  if (name.front() == '/') return {};
  const auto places = DataFileSearchPlaces();
  for (size_t i = 1; i < places.size(); ++i)
    if (std::string path = places[i] + "/" + name; IsFile(path)) return path;
  return {};
}

}  // namespace morv
