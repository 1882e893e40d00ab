// A fresh folder under the temporary directory for a benchmark's files: made,
// with copies of the named data files, and entered for the object's life;
// left and removed with all it holds at its end. A benchmark that cannot
// have its folder stops (there is nothing to measure).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "platform/DataFiles.h"

namespace morv {

class BenchFolder {
 public:
  explicit BenchFolder(std::initializer_list<const char*> dataFiles = {}) {
    std::string pattern = (std::filesystem::temp_directory_path() / "morvante-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    dir_ = pattern;
    for (const char* name : dataFiles) {
      const std::string from = LocateDataFile(name);
      if (from.empty()) std::abort();
      std::filesystem::copy_file(from, dir_ / name);
    }
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }
  ~BenchFolder() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(dir_);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

 private:
  std::filesystem::path dir_, previous_;
};

}  // namespace morv
