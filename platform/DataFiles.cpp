#include "platform/DataFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <string_view>

#ifndef MORVANTE_SHARE_DIR
#define MORVANTE_SHARE_DIR "/usr/local/share/morvante"
#endif
// The share directory as seen from the install's bin/.
#ifndef MORVANTE_SHARE_FROM_BIN
#define MORVANTE_SHARE_FROM_BIN "../share/morvante"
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

// "a/bin" + "../share/x" gives "a/share/x", so that the places read as
// plain folders in a message and repeats can be seen.
std::string Joined(std::string dir, std::string_view relative) {
  while (relative.substr(0, 3) == "../") {
    relative.remove_prefix(3);
    const auto slash = dir.rfind('/');
    dir = slash == std::string::npos ? std::string(".") : dir.substr(0, slash);
  }
  return dir + "/" + std::string(relative);
}

bool IsFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

std::vector<std::string> DataFileSearchPlaces() {
  std::vector<std::string> candidates;
  if (const std::string dir = ExecutableDirectory(); !dir.empty()) {
    candidates.push_back(Joined(dir, MORVANTE_SHARE_FROM_BIN));
    candidates.push_back(dir + "/data");
  }
  candidates.push_back(MORVANTE_SHARE_DIR);
  std::vector<std::string> places{"."};
  for (const std::string& place : candidates)
    if (IsFolder(place) && std::find(places.begin(), places.end(), place) == places.end()) places.push_back(place);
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
