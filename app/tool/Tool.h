// morvante-tool's subcommands. Each lives in its own file and names itself
// with MORV_TOOL_COMMAND; main.cpp lists them all in one constant table (and
// the web page lists the two it links), so no registry is filled at start-up.
//
// A subcommand's usage is "ARGUMENTS   what it does": main.cpp prints it for
// `morvante-tool COMMAND --help` and `morvante-tool help COMMAND`, so a
// subcommand never sees --help. A command line it cannot take is refused
// with UsageError, which names the argument at fault. A subcommand that
// takes a database NAME finds it with DatabaseBase (CommandLine.cpp).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editions/Edition.h"

namespace morv::tool {

// The name of this edition's tool, for its help and messages.
inline constexpr const char* kToolName = kEdition12 ? "morvante-tool12" : "morvante-tool";

// args: the words after the subcommand's name. Returns the exit status.
using CommandFn = int (*)(const std::vector<std::string>& args);

struct Command {
  const char* name;
  const char* usage;
  CommandFn fn;
};

// The subcommand of that name, or nullptr: the tool's table, or the page's.
const Command* FindCommand(std::string_view name);

// Refuses the command line of `command`, of which `left` is what it could
// not take: names the argument at fault (an option it does not know, an
// option without its value) or else what it takes, on standard error, with
// the usage and where the help is. Returns 2, the status of a bad command
// line.
int UsageError(const char* command, const std::vector<std::string>& left);

// Whether the Wylie options a subcommand was given take values they know:
// --wylie ewts|program and --achung MARK ("'", "v" or empty; either absent is
// fine). When not, prints `command`'s refusal of the first at fault on
// standard error and returns false (the status is then 2).
bool WylieOptionsKnown(const char* command, const std::optional<std::string>& wylie,
                       const std::optional<std::string>& mark);

// Where the database NAME is kept, as the base of its two files: NAME with a
// '/' as given; else in the folder MORVANTE_WORKDIR names (the tool's option
// --workdir sets it); else in the current folder when a file of it is there,
// else in the program's working folder ~/morvante when one is there there;
// else in the current folder (where a new one is made).
std::string DatabaseBase(const std::string& name);

// The places DatabaseBase looks for NAME, for a message that it is in none.
std::string DatabasePlaces(const std::string& name);

}  // namespace morv::tool

// Defines the subcommand `ident##_command` in namespace morv::tool.
#define MORV_TOOL_COMMAND(ident, name, usage, fn) \
  extern const ::morv::tool::Command ident##_command { name, usage, fn }
