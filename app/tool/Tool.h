// morvante-tool's subcommands. Each lives in its own file and names itself
// with MORV_TOOL_COMMAND; main.cpp lists them all in one constant table (and
// the web page lists the two it links), so no registry is filled at start-up.
#pragma once

#include <string>
#include <vector>

namespace morv::tool {

// args: the words after the subcommand's name. Returns the exit status.
using CommandFn = int (*)(const std::vector<std::string>& args);

struct Command {
  const char* name;
  const char* usage;
  CommandFn fn;
};

}  // namespace morv::tool

// Defines the subcommand `ident##_command` in namespace morv::tool.
#define MORV_TOOL_COMMAND(ident, name, usage, fn) \
  extern const ::morv::tool::Command ident##_command{name, usage, fn}
