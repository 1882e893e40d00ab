// morvante-tool: the command-line companion of the program. Subcommands
// register themselves (Tool.h); this file only dispatches.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/tool/Tool.h"

namespace morv::tool {
namespace {
struct Entry {
  const char* usage;
  CommandFn fn;
};
std::map<std::string, Entry>& Commands() {
  static std::map<std::string, Entry> commands;
  return commands;
}
}  // namespace

Registration::Registration(const char* name, const char* usage, CommandFn fn) {
  Commands()[name] = Entry{usage, fn};
}

}  // namespace morv::tool

int main(int argc, char** argv) {
  using namespace morv::tool;
  if (argc < 2 || !Commands().count(argv[1])) {
    std::fprintf(stderr, "usage: morvante-tool COMMAND ...\n");
    for (auto& [name, e] : Commands()) std::fprintf(stderr, "  morvante-tool %s %s\n", name.c_str(), e.usage);
    return 2;
  }
  std::vector<std::string> args(argv + 2, argv + argc);
  return Commands()[argv[1]].fn(args);
}
