// `morvante-tool where [NAME...]`: where the shipped data files are found.
// Without names, the places searched, one a line, in the order they are
// searched; with names, the path of each file as the program would open it
// (status 1 when one is found nowhere). It tells a learner which copy of a
// font is in use, and lets the install tests see that a moved install reads
// its own data.
#include <cstdio>
#include <string>
#include <vector>

#include "app/tool/Tool.h"
#include "platform/DataFiles.h"

namespace morv::tool {
namespace {

int Where(const std::vector<std::string>& args) {
  if (args.empty()) {
    for (const std::string& place : DataFileSearchPlaces()) std::printf("%s\n", place.c_str());
    return 0;
  }
  int status = 0;
  for (const std::string& name : args) {
    const std::string path = LocateDataFile(name);
    if (path.empty()) {
      std::fprintf(stderr, "%s: not found\n", name.c_str());
      status = 1;
    } else {
      std::printf("%s\n", path.c_str());
    }
  }
  return status;
}

}  // namespace

MORV_TOOL_COMMAND(where, "where", "[NAME...]   where the shipped data files are found", Where);

}  // namespace morv::tool
