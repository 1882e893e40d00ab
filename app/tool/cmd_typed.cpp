// The conversions of typed Tibetan:
//   `morvante-tool typed TEXT`: text as typed into the word form's Tibetan
//     field (blanks between units) converted to the romanized code, then
//     "units: N"; or "refused: A maximum of 14 letters allowed!".
//   `morvante-tool letter TEXT`: the composer's normalised letter.
//   `morvante-tool expected WORD`: the letters a composed answer must have.
// Each takes `-` for one input a line from standard input.
#include "app/tool/ScriptToolText.h"
#include "app/tool/Tool.h"
#include "input/TypedText.h"

namespace morv::tool {
namespace {

int Typed(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    return UsageError("typed", args);
  }
  return RunSingleOrBatch("typed", args[0], [](std::string_view input, Answer& a) {
    // The field stores each blank between units as "+"; blanks at either
    // end are removed before the conversion.
    std::string text = UnescapeBytes(input);
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    text = first == std::string::npos ? "" : text.substr(first, last - first + 1);
    for (char& c : text)
      if (c == ' ') c = '+';
    const TypedWord word = ConvertTypedText(text);
    if (word.refused) {
      a.lines = {std::string("refused: ") + kTooManyLetters};
      a.batchLine = a.lines[0];
    } else {
      a.lines = {EscapeBytes(word.code), "units: " + std::to_string(word.units)};
      a.batchLine = EscapeBytes(word.code) + "\t" + std::to_string(word.units);
    }
  });
}

int Letter(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    return UsageError("letter", args);
  }
  return RunSingleOrBatch("letter", args[0], [](std::string_view input, Answer& a) {
    a.batchLine = EscapeBytes(NormaliseLetter(UnescapeBytes(input)));
    a.lines = {a.batchLine};
  });
}

int Expected(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    return UsageError("expected", args);
  }
  return RunSingleOrBatch("expected", args[0], [](std::string_view input, Answer& a) {
    a.batchLine = EscapeBytes(ExpectedLetters(UnescapeBytes(input)));
    a.lines = {a.batchLine};
  });
}

}  // namespace

MORV_TOOL_COMMAND(typed, "typed", "TEXT|-   text as typed into the Tibetan field, in the romanized code", Typed);
MORV_TOOL_COMMAND(letter, "letter", "TEXT|-   the letter composer's normalized letter", Letter);
MORV_TOOL_COMMAND(expected, "expected", "WORD|-   the letters a composed answer must have", Expected);

}  // namespace morv::tool
