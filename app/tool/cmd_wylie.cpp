// `morvante-tool wylie [--achung MARK] WORD`: the Turrell Wylie text of a
// romanized word; MARK is "'", "v" or the empty text (default "'"). The
// edition 1.2 tool always writes "'", as that program does.
#include "app/tool/ScriptToolText.h"
#include "app/tool/Tool.h"
#include "ui/ProgramState.h"
#include "script/StackTable.h"

namespace morv::tool {
namespace {

int Wylie(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  std::optional<std::string> mark;
  if (!TakeOption(args, "--achung", mark) || args.size() != 1) {
    return UsageError("wylie", args);
  }
  if (mark && *mark != "'" && *mark != "v" && !mark->empty()) {
    std::fprintf(stderr, "wylie: the a-chung mark is \"'\", \"v\" or empty\n");
    return 2;
  }
  TheGlobals().AchungMark = mark.value_or("'");
  return RunSingleOrBatch("wylie", args[0], [](const std::string& input) {
    Answer a;
    a.batchLine = EscapeBytes(WylieText(UnescapeBytes(input), CurrentAchungMark()));
    a.lines.push_back(a.batchLine);
    return a;
  });
}

}  // namespace

MORV_TOOL_COMMAND(wylie, "wylie", "[--achung MARK] WORD|-   the Turrell Wylie text of a word", Wylie);

}  // namespace morv::tool
