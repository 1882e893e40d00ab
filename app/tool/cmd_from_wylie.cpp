// `morvante-tool from-wylie [--wylie ewts|program] [--achung MARK] TEXT|-`:
// Wylie to the romanized code the program stores, through the same checks as
// the word form; what it cannot store is refused on standard error with the
// reason. The Wylie is strict EWTS, or with --wylie program the Wylie the
// program's screens show (written with the a-chung MARK).
#include "app/tool/ScriptToolText.h"
#include "app/tool/Tool.h"
#include "app/tool/ToolSession.h"
#include "exchange/Tibetan.h"

namespace morv::tool {
namespace {

int FromWylie(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  std::optional<std::string> mark, wylie;
  if (!TakeOption(args, "--achung", mark) || !TakeOption(args, "--wylie", wylie) || args.size() != 1) {
    return UsageError("from-wylie", args);
  }
  if (!WylieOptionsKnown("from-wylie", wylie, mark)) return 2;
  const std::string achung = mark.value_or("'");
  const exchange::TibetanAs as = wylie && *wylie == "program" ? exchange::TibetanAs::ProgramWylie
                                                              : exchange::TibetanAs::Wylie;
  ToolSession session;
  if (!session.OpenGlyphs("from-wylie")) return 2;
  return RunSingleOrBatch("from-wylie", args[0], [&](std::string_view input, Answer& a) {
    const exchange::CheckedWord w = exchange::CheckTibetan(input, as, achung);
    if (!w.ok) {
      a.error = w.reason;
      return;
    }
    a.batchLine = w.code;
    a.lines = {w.code};
  });
}

}  // namespace

MORV_TOOL_COMMAND(from_wylie, "from-wylie",
                  "[--wylie ewts|program] [--achung MARK] TEXT|-   Wylie (EWTS) to the romanized code", FromWylie);

}  // namespace morv::tool
