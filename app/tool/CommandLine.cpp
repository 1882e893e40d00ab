// What every subcommand's command line shares: the refusal of one it cannot
// take, naming the argument at fault, the Wylie options' values, and where a
// database NAME is found.
// The page links this file too (app/web_exchange.cpp), with its own
// FindCommand.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/tool/Tool.h"
#include "platform/WorkingFolder.h"

namespace morv::tool {
namespace {

bool LooksLikeOption(const std::string& arg) { return arg.size() > 1 && arg[0] == '-'; }

// Whether the usage names the option as a word of its own ("[--format tsv]").
bool UsageNames(std::string_view usage, const std::string& option) {
  for (size_t at = usage.find(option); at != std::string_view::npos; at = usage.find(option, at + 1)) {
    const size_t end = at + option.size();
    const bool startsWord = at == 0 || usage[at - 1] == '[' || usage[at - 1] == ' ' || usage[at - 1] == '|';
    const bool endsWord = end == usage.size() || usage[end] == ' ' || usage[end] == ']' || usage[end] == '|';
    if (startsWord && endsWord) return true;
  }
  return false;
}

bool HasFile(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

bool HasDatabase(const std::string& base) { return HasFile(base + ".tib") || HasFile(base + ".tih"); }

std::string Inside(std::string folder, const std::string& name) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + name;
}

// The folder MORVANTE_WORKDIR names, or empty.
std::string NamedFolder() {
  const char* env = std::getenv("MORVANTE_WORKDIR");
  return env && *env ? env : "";
}

}  // namespace

int UsageError(const char* command, const std::vector<std::string>& left) {
  const Command* c = FindCommand(command);
  const std::string_view usage = c ? c->usage : "";
  const std::string_view arguments = usage.substr(0, usage.find("   "));
  std::string fault;
  for (size_t i = 0; i < left.size() && fault.empty(); ++i) {
    if (!LooksLikeOption(left[i])) continue;
    if (!UsageNames(arguments, left[i]))
      fault = "unknown option '" + left[i] + "'";
    else if (i + 1 == left.size() || LooksLikeOption(left[i + 1]))
      fault = "the option '" + left[i] + "' needs a value";
    else
      ++i;  // an option with its value, left where an earlier one stopped the reading
  }
  if (fault.empty()) {
    std::string given;
    for (const std::string& a : left) given += (given.empty() ? "'" : " '") + a + "'";
    fault = left.empty() ? "the arguments are missing" : "cannot take the arguments " + given;
  }
  std::fprintf(stderr,
               "%s %s: %s\n"
               "Usage: %s %s %.*s\n"
               "Try '%s %s --help' for more.\n",
               kToolName, command, fault.c_str(), kToolName, command, static_cast<int>(arguments.size()),
               arguments.data(), kToolName, command);
  return 2;
}

bool WylieOptionsKnown(const char* command, const std::optional<std::string>& wylie,
                       const std::optional<std::string>& mark) {
  if (wylie && *wylie != "ewts" && *wylie != "program") {
    std::fprintf(stderr, "%s: --wylie takes ewts or program\n", command);
    return false;
  }
  if (mark && *mark != "'" && *mark != "v" && !mark->empty()) {
    std::fprintf(stderr, "%s: the a-chung mark is \"'\", \"v\" or empty\n", command);
    return false;
  }
  return true;
}

std::string DatabaseBase(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  if (const std::string folder = NamedFolder(); !folder.empty()) return Inside(folder, name);
  if (HasDatabase(name)) return name;
  if (const std::string folder = ChooseWorkingFolder(""); !folder.empty() && HasDatabase(Inside(folder, name)))
    return Inside(folder, name);
  return name;
}

std::string DatabasePlaces(const std::string& name) {
  if (name.find('/') != std::string::npos) return "there";
  if (const std::string folder = NamedFolder(); !folder.empty()) return "in " + folder;
  const std::string folder = ChooseWorkingFolder("");
  return "in the current folder" + (folder.empty() ? std::string() : " or in " + folder) +
         " (--workdir FOLDER names another)";
}

}  // namespace morv::tool
