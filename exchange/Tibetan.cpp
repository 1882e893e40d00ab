#include "exchange/Tibetan.h"

#include "database/DatabaseFiles.h"
#include "exchange/Ewts.h"
#include "input/Analysis.h"
#include "input/InputState.h"
#include "input/TypedText.h"
#include "platform/Strings.h"
#include "script/StackTable.h"
#include "script/Unicode.h"
#include "ui/ProgramState.h"

namespace morv::exchange {

namespace {

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The word form's path for code as a learner types it.
CheckedWord CheckCode(std::string_view code) {
  CheckedWord w;
  const TypedWord typed = ConvertTypedText(code);
  if (typed.refused) {
    w.reason = kTooManyLetters;
    return w;
  }
  size_t start = 0;
  for (size_t i = 0; i <= typed.code.size(); ++i) {
    if (i < typed.code.size() && typed.code[i] != '+' && typed.code[i] != '\'') continue;
    const std::string_view unit = std::string_view(typed.code).substr(start, i - start);
    start = i + 1;
    const std::optional<int16_t> stack = StackOfUnit(unit);
    if (unit.empty() || !stack) {
      w.reason = "an empty letter unit";
      return w;
    }
    if (*stack == 0) {
      w.reason = "the stack \"" + std::string(unit) + "\" is not in the letter-stack table";
      return w;
    }
  }
  // Read out as the browser reads a stored word: no message printed.
  AnalysisResult analysis = AnalyseWord(typed.code, AnalysisContext::Browser);
  if (!analysis.passed) {
    w.reason = analysis.message.empty() ? "the syllable grammar refuses it (Unacceptable combination!)"
                                        : analysis.message;
    return w;
  }
  if (analysis.normalizedCode.size() > size_t(kTibetanFieldLength)) {
    w.reason = "the stored word would be longer than the 67 characters of the Tibetan field";
    return w;
  }
  w.ok = true;
  w.code = std::move(analysis.normalizedCode);
  w.transcription = std::move(analysis.transcription);
  return w;
}

// The readers and the stored code write a long vowel as ":" after it (ka:,
// A:); the word form takes it typed doubled, and would read A: as the
// a-chung with a long a.
std::string LongVowelsDoubled(std::string_view code) {
  std::string out(code);
  for (size_t i = out.find(':'); i != std::string::npos; i = out.find(':', i + 1))
    if (i > 0 && IsVowelLetter(Lower(code[i - 1]))) out[i] = Lower(code[i - 1]);
  return out;
}

}  // namespace

CheckedWord CheckTibetan(std::string_view fieldIn, TibetanAs as, std::string_view achungMark, bool codeFirst) {
  const std::string_view field = Trimmed(fieldIn);
  CheckedWord w;
  if (field.empty()) {
    w.reason = "no Tibetan";
    return w;
  }
  if (as == TibetanAs::Detect) as = !Ascii(field) ? TibetanAs::Unicode : codeFirst ? TibetanAs::Code : TibetanAs::Wylie;
  switch (as) {
    case TibetanAs::Unicode: {
      const UnicodeResult r = FromUnicode(field);
      if (r.ok)
        w = CheckCode(LongVowelsDoubled(r.text));
      else
        w.reason = "Unicode: " + r.reason;
      break;
    }
    case TibetanAs::Wylie:
    case TibetanAs::ProgramWylie: {
      const EwtsReading r = as == TibetanAs::Wylie ? ReadEwts(field, achungMark) : ReadProgramWylie(field, achungMark);
      if (r.ok)
        w = CheckCode(LongVowelsDoubled(r.code));
      else
        w.reason = "Wylie: " + r.reason;
      break;
    }
    case TibetanAs::Code:
    case TibetanAs::Detect:
      // The stored form writes a long vowel with ":", which the typed-text
      // conversion would read as the a-chung's (A: as a:).
      w = CheckCode(LongVowelsDoubled(field));
      if (!w.ok && codeFirst) {
        CheckedWord wylie = CheckTibetan(field, TibetanAs::Wylie, achungMark);
        if (wylie.ok) return wylie;
      }
      as = TibetanAs::Code;
      break;
  }
  w.readAs = as;
  return w;
}

}  // namespace morv::exchange
