// `morvante-tool wylie [--achung MARK] [--ewts] WORD`: the Turrell Wylie
// text of a romanized word as the program's screens show it; MARK is "'",
// "v" or the empty text (default "'"). The edition 1.2 tool always writes
// "'", as that program does. With --ewts, the word in strict EWTS instead, as
// the export writes it.

#include "app/tool/ScriptToolText.h"
#include "app/tool/Tool.h"
#include "exchange/Ewts.h"
#include "script/StackTable.h"
#include "ui/ProgramState.h"

namespace morv::tool {
namespace {

int Wylie(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  std::optional<std::string> mark;
  const bool ewts = TakeFlag(args, "--ewts");
  if (!TakeOption(args, "--achung", mark) || args.size() != 1) {
    return UsageError("wylie", args);
  }
  if (!WylieOptionsKnown("wylie", std::nullopt, mark)) return 2;
  TheGlobals().AchungMark = mark.value_or("'");
  const bool batch = args[0] == "-";
  const std::string_view achung = CurrentAchungMark();
  std::string word, text;  // kept from line to line
  return RunSingleOrBatch("wylie", args[0], [&](std::string_view input, Answer& a) {
    if (ewts) {
      const std::optional<std::string> ewtsText = exchange::EwtsText(Unescaped(input, word));
      if (!ewtsText) {
        a.error = "no EWTS: a letter unit that is no stack of the table";
        return;
      }
      a.batchLine = *ewtsText;
    } else {
      text.clear();
      AppendWylieText(text, Unescaped(input, word), achung);
      AppendEscaped(a.batchLine, text);
    }
    if (!batch) a.lines.push_back(a.batchLine);
  });
}

}  // namespace

MORV_TOOL_COMMAND(wylie, "wylie",
                  "[--achung MARK] [--ewts] WORD|-   the Turrell Wylie text of a word (--ewts: strict EWTS)", Wylie);

}  // namespace morv::tool
