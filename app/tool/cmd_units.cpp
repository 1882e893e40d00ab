// `morvante-tool units WORD`: the letter units of a romanized word, one a
// line as STACKNUMBER VOWEL SEP (SEP "+", "'" or "-" for none); `-` reads
// words from standard input and prints each word's units on one line,
// blank-separated, as STACKNUMBER,VOWEL,SEP.
#include "app/tool/ScriptToolText.h"
#include "app/tool/Tool.h"
#include "script/StackTable.h"

namespace morv::tool {
namespace {

int Units(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    return UsageError("units", args);
  }
  return RunSingleOrBatch("units", args[0], [](std::string_view input, Answer& a) {
    UnitReader reader(UnescapeBytes(input), true);
    StackUnit unit;
    while (reader.Next(unit)) {
      if (unit.stack == 0) {
        a.error = "a letter unit that is no stack of the table";
        return;
      }
      const std::string sep(1, unit.separator ? unit.separator : '-');
      const std::string number = std::to_string(unit.stack);
      a.lines.push_back(number + " " + unit.vowel + " " + sep);
      if (!a.batchLine.empty()) a.batchLine += ' ';
      a.batchLine += number + "," + unit.vowel + "," + sep;
    }
  });
}

}  // namespace

MORV_TOOL_COMMAND(units, "units", "WORD|-   the letter units of a word: stack, vowel and separator", Units);

}  // namespace morv::tool
