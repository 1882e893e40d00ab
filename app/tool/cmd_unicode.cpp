// `morvante-tool to-unicode WORD` and `morvante-tool from-unicode TEXT`:
// romanized code to Unicode Tibetan (UTF-8) and back. `-` converts one input
// a line from standard input. What the code cannot express is refused on
// standard error with the reason (exit 2).
#include "app/tool/ScriptToolText.h"
#include "app/tool/Tool.h"
#include "script/Unicode.h"

namespace morv::tool {
namespace {

int ToUni(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    return UsageError("to-unicode", args);
  }
  return RunSingleOrBatch("to-unicode", args[0], [](std::string_view input, Answer& a) {
    UnicodeResult r = ToUnicode(UnescapeBytes(input));
    if (!r.ok) {
      a.error = r.reason;
      return;
    }
    a.batchLine = r.text;
    a.lines = {r.text};
  });
}

int FromUni(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    return UsageError("from-unicode", args);
  }
  return RunSingleOrBatch("from-unicode", args[0], [](std::string_view input, Answer& a) {
    UnicodeResult r = FromUnicode(input);
    if (!r.ok) {
      a.error = r.reason;
      return;
    }
    a.batchLine = EscapeBytes(r.text);
    a.lines = {a.batchLine};
  });
}

}  // namespace

MORV_TOOL_COMMAND(to_unicode, "to-unicode", "WORD|-   the romanized code to Unicode Tibetan", ToUni);
MORV_TOOL_COMMAND(from_unicode, "from-unicode", "TEXT|-   Unicode Tibetan to the romanized code", FromUni);

}  // namespace morv::tool
