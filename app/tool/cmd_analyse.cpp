// `morvante-tool analyse [--context N] [--achung MARK] [--glyphs FILE] WORD`:
// runs the syllable analysis and prints
//   passed|failed
//   normalized: CODE        (empty after a failure)
//   transcription: TEXT     (after a failure, the syllables before it)
//   message: TEXT           (when a structure message was shown)
// with bytes above 127 as {N}. `-` reads words from standard input and prints
// one tab-separated line each: verdict, normalized, transcription, message.
// The onsets come from the glyph file (default: the program's own). The run
// prints to a headless screen that nobody sees; a table read past its end
// ends the run as failed, as in the program.
#include <filesystem>

#include "app/tool/ScriptToolText.h"
#include "app/tool/Tool.h"
#include "editions/Edition.h"
#include "input/Analysis.h"
#include "input/InputState.h"
#include "platform/DataFiles.h"
#include "platform/FileErrors.h"
#include "platform/HeadlessBackend.h"
#include "platform/Platform.h"
#include "platform/Recovery.h"
#include "script/Glyphs.h"
#include "ui/Channels.h"
#include "ui/ProgramState.h"

namespace morv::tool {
namespace {

struct ToolFailure {
  int code;
};

int Analyse(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  std::optional<std::string> context, mark, glyphs;
  if (!TakeOption(args, "--context", context) || !TakeOption(args, "--achung", mark) ||
      !TakeOption(args, "--glyphs", glyphs) || args.size() != 1) {
    return UsageError("analyse", args);
  }
  AnalysisContext chosen = AnalysisContext::WordForm;
  if (context) {
    const std::string& c = *context;
    const bool known = c == "1" || c == "2" || c == "3" || c == "4" || (c == "9" && !kEdition12);
    if (!known) {
      std::fprintf(stderr, "analyse: context %s does not exist (contexts: %s)\n", c.c_str(),
                   kEdition12 ? "1 2 3 4" : "1 2 3 4 9");
      return 2;
    }
    chosen = static_cast<AnalysisContext>(std::stoi(c));  // the numbers the option takes
  }
  if (!WylieOptionsKnown("analyse", std::nullopt, mark)) return 2;
  const std::string path = glyphs ? *glyphs : LocateDataFile("lista.ord");
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
    std::fprintf(stderr, "analyse: no glyph file %s\n", path.empty() ? "lista.ord found" : path.c_str());
    return 2;
  }

  HeadlessBackend backend;
  SetBackend(&backend);
  ResetProgramState();
  Program().Part<InputState>().screenUnseen = true;
  TheGlobals().AchungMark = mark.value_or("'");
  SetErrorHandler([](int code) -> Recovery {
    if (code == kTableExhausted && TheGlobals().AnalysisContext != 0)
      throw Unwind{Unwind::Target::AnalysisFailure, code};
    throw ToolFailure{code};
  });
  int status = 0;
  try {
    OpenRecordFile(path, kGlyphChannel, kGlyphRecordLength);
    SetGraphicsScreen();
    const bool batch = args[0] == "-";
    std::string word;  // kept from line to line
    status = RunSingleOrBatch("analyse", args[0], [chosen, batch, &word](std::string_view input, Answer& a) {
      const AnalysisResult analysis = AnalyseWord(Unescaped(input, word), chosen);
      const bool passed = analysis.passed;
      if (batch) {
        std::string& line = a.batchLine;
        line += passed ? "passed\t" : "failed\t";
        AppendEscaped(line, analysis.normalizedCode);
        line += '\t';
        AppendEscaped(line, analysis.transcription);
        line += '\t';
        if (analysis.messageShown) line += analysis.message;
      } else {
        a.lines = {passed ? "passed" : "failed", "normalized: " + EscapeBytes(analysis.normalizedCode),
                   "transcription: " + EscapeBytes(analysis.transcription)};
        if (analysis.messageShown && !analysis.message.empty()) a.lines.push_back("message: " + analysis.message);
      }
    });
  } catch (const ToolFailure& f) {
    std::fprintf(stderr, "analyse: error %d reading the glyph file %s\n", f.code, path.c_str());
    status = 2;
  }
  CloseAllFiles();
  SetErrorHandler({});
  SetBackend(nullptr);
  return status;
}

}  // namespace

MORV_TOOL_COMMAND(
    analyse, "analyse",
    "[--context N] [--achung MARK] [--glyphs FILE] WORD|-   run the syllable analysis on a word in the romanized code",
    Analyse);

}  // namespace morv::tool
