// morvante-tool's subcommands. Each lives in its own file and registers itself
// with a static MORV_TOOL_COMMAND, so a new subcommand never touches main.
#pragma once

#include <string>
#include <vector>

namespace morv::tool {

// args: the words after the subcommand's name. Returns the exit status.
using CommandFn = int (*)(const std::vector<std::string>& args);

struct Registration {
  Registration(const char* name, const char* usage, CommandFn fn);
};

}  // namespace morv::tool

#define MORV_TOOL_COMMAND(ident, name, usage, fn) \
  static ::morv::tool::Registration ident##_registration(name, usage, fn)
