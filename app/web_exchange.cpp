// The exchange formats in the page: `morvante-tool export` and `import`
// themselves (app/tool/cmd_export.cpp, cmd_import.cpp), with the same checks
// and the same reports, run while the program waits for a key. They work on
// program and platform state of their own, put in place of the program's for
// the time of the command and taken away after it, so nothing of the waiting
// program (its screen, its open channels, its globals) is touched. Their
// reports go to the page through the standard output and error, which the
// page collects for the time of the call.
#include <emscripten.h>

#include <cctype>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/tool/Tool.h"
#include "platform/PlatformState.h"
#include "ui/ProgramState.h"

namespace morv::tool {

extern const Command export__command, import_command;

// The tool's subcommands linked into the page.
const Command* FindCommand(std::string_view name) {
  for (const Command* c : {&export__command, &import_command})
    if (name == c->name) return c;
  return nullptr;
}

namespace {

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The program's state set aside for the time of one command.
class Aside {
 public:
  Aside()
      : program_(SwapProgramState(std::make_unique<ProgramState>())),
        platform_(SwapPlatformState(std::make_unique<PlatformState>())) {}
  ~Aside() {
    SwapPlatformState(std::move(platform_));
    SwapProgramState(std::move(program_));
  }
  Aside(const Aside&) = delete;
  Aside& operator=(const Aside&) = delete;

 private:
  std::unique_ptr<ProgramState> program_;
  std::unique_ptr<PlatformState> platform_;
};
}  // namespace

}  // namespace morv::tool

// `export` or `import` with its arguments, one a line; the exit status as the
// tool gives it, 2 for another command. An import into the database the
// program has open is refused (status 4): the program reads its files
// through copies of its own that the import would leave behind.
extern "C" EMSCRIPTEN_KEEPALIVE int morv_tool(const char* lines) {
  using namespace morv;
  std::vector<std::string> args;
  std::istringstream in(lines);
  for (std::string line; std::getline(in, line);) args.push_back(line);
  const tool::Command* found = args.empty() ? nullptr : tool::FindCommand(args[0]);
  const tool::CommandFn command = found ? found->fn : nullptr;
  if (!command) return 2;
  const std::string name = args[0];
  args.erase(args.begin());
  if (name == "import" && !args.empty() && TheGlobals().DatabaseLoaded &&
      tool::SameName(TheGlobals().WordFileName, args[0] + ".tib"))
    return 4;
  tool::Aside aside;
  try {
    return command(args);
  } catch (...) {
    return 3;
  }
}
