// morvante-tool: the command-line companion of the program. Each subcommand
// lives in its own file (Tool.h); this file lists them, answers --help and
// --version, and dispatches. Help goes to standard output with status 0; a
// command line the tool cannot take is named on standard error with
// status 2.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "app/tool/Tool.h"
#include "database/DatabaseLock.h"
#include "editions/Edition.h"

namespace morv::tool {
extern const Command analyse_command, check_command, draw_command, expected_command, export__command,
    from_unicode_command, from_wylie_command, glyphs_command, icon_command, import_command, letter_command,
    make_charts_command, make_database_command, repair_command, reviews_command, run_command, schedule_command,
    to_unicode_command, typed_command, units_command, where_command, wylie_command;

namespace {
// In the order the usage lists them.
const Command* const kCommands[] = {
    &analyse_command,      &check_command,       &draw_command,          &expected_command, &export__command,
    &from_unicode_command, &from_wylie_command,  &glyphs_command,        &icon_command,     &import_command,
    &letter_command,       &make_charts_command, &make_database_command, &repair_command,   &reviews_command,
    &run_command,          &schedule_command,    &to_unicode_command,    &typed_command,    &units_command,
    &where_command,        &wylie_command,
};

// The words of a usage after its arguments, as a sentence.
std::string Description(std::string_view usage) {
  const size_t gap = usage.find("   ");
  std::string text(gap == std::string_view::npos ? std::string_view() : usage.substr(gap + 3));
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text + ".";
}

std::string_view Arguments(std::string_view usage) { return usage.substr(0, usage.find("   ")); }

void Help(FILE* to) {
  std::fprintf(to,
               "Usage: %s [--workdir FOLDER] COMMAND [ARGUMENTS...]\n"
               "The command-line companion of Morvante, the Tibetan study program (edition %s).\n"
               "\n"
               "Commands:\n",
               kToolName, morv::EditionText());
  for (const Command* c : kCommands) {
    const std::string what = Description(c->usage);
    std::fprintf(to, "  %-14s %.*s\n", c->name, static_cast<int>(what.size() - 1), what.c_str());
  }
  std::fprintf(to,
               "\n"
               "Options:\n"
               "  --workdir FOLDER  find the databases in FOLDER (else in $MORVANTE_WORKDIR,\n"
               "                    else in the current folder, then in ~/morvante)\n"
               "  --help            show this help; 'COMMAND --help' shows one command's\n"
               "  --version         show the release and the edition\n"
               "\n"
               "The manual page %s(1) describes every command.\n",
               kToolName);
}

void CommandHelp(const Command& c) {
  std::printf("Usage: %s %s %.*s\n%s\n", kToolName, c.name, static_cast<int>(Arguments(c.usage).size()),
              Arguments(c.usage).data(), Description(c.usage).c_str());
}

bool AsksForHelp(const std::string& arg) { return arg == "--help" || arg == "-h"; }

int Refuse(const std::string& what) {
  std::fprintf(stderr, "%s: %s\nTry '%s --help' for more.\n", kToolName, what.c_str(), kToolName);
  return 2;
}
}  // namespace

const Command* FindCommand(std::string_view name) {
  for (const Command* c : kCommands)
    if (name == c->name) return c;
  return nullptr;
}
}  // namespace morv::tool

int main(int argc, char** argv) {
  using namespace morv::tool;
  std::vector<std::string> args(argv + 1, argv + argc);
  // The tool's own options stand before the command.
  std::string workdir;
  while (!args.empty() && args[0].rfind("-", 0) == 0) {
    const std::string option = args[0];
    if (AsksForHelp(option)) {
      Help(stdout);
      return 0;
    }
    if (option == "--version") {
      std::printf("%s, Morvante %s (edition %s)\n", kToolName, MORVANTE_RELEASE, morv::EditionText());
      return 0;
    }
    if (option == "--workdir" && args.size() > 1 && !args[1].empty()) {
      workdir = args[1];
      args.erase(args.begin(), args.begin() + 2);
    } else if (option.rfind("--workdir=", 0) == 0 && option.size() > 10) {
      workdir = option.substr(10);
      args.erase(args.begin());
    } else if (option == "--workdir" || option == "--workdir=") {
      return Refuse("the option '--workdir' needs a folder");
    } else {
      return Refuse("unknown option '" + option + "'");
    }
  }
  if (args.empty()) {
    Help(stderr);
    return 2;
  }
  if (args[0] == "help") {
    if (args.size() == 1) {
      Help(stdout);
      return 0;
    }
    const Command* c = FindCommand(args[1]);
    if (!c) return Refuse("'" + args[1] + "' is not a command");
    CommandHelp(*c);
    return 0;
  }
  const Command* command = FindCommand(args[0]);
  if (!command) return Refuse("'" + args[0] + "' is not a command");
  args.erase(args.begin());
  for (const std::string& arg : args)
    if (AsksForHelp(arg)) {
      CommandHelp(*command);
      return 0;
    }
  if (!workdir.empty()) {
    // The headless runner works where it is started, as the tests do.
    if (command == &run_command)
      return Refuse("run works in the current folder; --workdir is for the database commands");
    ::setenv("MORVANTE_WORKDIR", workdir.c_str(), 1);
  }
  morv::SetLockHolderName(std::string(kToolName) + " " + command->name);
  // Every failure a command foresees is a message of its own; this one is
  // for what none foresaw (memory running out), so that it ends with a
  // message and a status instead of an abort.
  try {
    return command->fn(args);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s %s: %s\n", kToolName, command->name, e.what());
    return 1;
  }
}
