// morvante-tool: the command-line companion of the program. Each subcommand
// lives in its own file (Tool.h); this file lists them and dispatches.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/tool/Tool.h"

namespace morv::tool {
extern const Command analyse_command,
    check_command,
    draw_command,
    expected_command,
    export__command,
    from_unicode_command,
    from_wylie_command,
    glyphs_command,
    icon_command,
    import_command,
    letter_command,
    make_charts_command,
    make_database_command,
    repair_command,
    run_command,
    schedule_command,
    to_unicode_command,
    typed_command,
    units_command,
    where_command,
    wylie_command;

namespace {
// In the order the usage lists them.
const Command* const kCommands[] = {
    &analyse_command,
    &check_command,
    &draw_command,
    &expected_command,
    &export__command,
    &from_unicode_command,
    &from_wylie_command,
    &glyphs_command,
    &icon_command,
    &import_command,
    &letter_command,
    &make_charts_command,
    &make_database_command,
    &repair_command,
    &run_command,
    &schedule_command,
    &to_unicode_command,
    &typed_command,
    &units_command,
    &where_command,
    &wylie_command,
};

const Command* Find(const char* name) {
  for (const Command* c : kCommands)
    if (!std::strcmp(c->name, name)) return c;
  return nullptr;
}
}  // namespace
}  // namespace morv::tool

int main(int argc, char** argv) {
  using namespace morv::tool;
  const Command* command = argc < 2 ? nullptr : Find(argv[1]);
  if (!command) {
    std::fprintf(stderr, "usage: morvante-tool COMMAND ...\n");
    for (const Command* c : kCommands) std::fprintf(stderr, "  morvante-tool %s %s\n", c->name, c->usage);
    return 2;
  }
  return command->fn(std::vector<std::string>(argv + 2, argv + argc));
}
