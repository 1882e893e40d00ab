// The word entry form on rows 2 to 4 of the browser: one headline text at the
// headline level; a Tibetan word and then its translation at the word level.
//
// The Tibetan field is converted to the romanized code, counted, checked
// syllable by syllable and drawn before the English field opens, so a word
// reaches the file only in the normalized form the analysis gives it. Every
// refusal reopens the Tibetan field empty: the learner types the word again.
// The form is a loop over its fields; it hands the entry to StoreHeadline or
// StoreWord and returns the browser step they give.
#include <optional>
#include <string>

#include "database/DatabaseFiles.h"
#include "database/DatabaseState.h"
#include "database/Steps.h"
#include "editions/Edition.h"
#include "input/Analysis.h"
#include "input/TypedText.h"
#include "platform/Platform.h"
#include "script/Glyphs.h"
#include "ui/EditField.h"
#include "ui/Keys.h"
#include "ui/ProgramState.h"
#include "ui/Widgets.h"

namespace morv {

namespace {

// Edition 1.2 blanks wider rows than edition 1.3.
constexpr int kMessageBlanks = kEdition12 ? 70 : 50;
constexpr int kEnterBlanks = kEdition12 ? 80 : 50;
constexpr int kEscBlanks = kEdition12 ? 79 : 50;

void Blanks(int row, int count) {
  MoveCursor(row, 1);
  PrintText(std::string(static_cast<size_t>(count), ' '), false);
}

void BlankForm() {
  for (int row = 2; row <= 4; ++row) Blanks(row, kEscBlanks);
}

// A field of text on row 4 after `label`, edited in `mode`: its text
// without trailing blanks, or nothing when the learner left with Esc (the
// form blanked).
std::optional<std::string> TextField(const char* label, int16_t mode) {
  MoveCursor(4, 2);
  PrintText(label, true);
  int16_t key = mode;
  std::string text;
  EditField(key, text, 1);
  if (key == kEsc) {
    BlankForm();
    return std::nullopt;
  }
  text.resize(WithoutTrailingBlanks(text).size());
  Blanks(2, kEnterBlanks);
  return text;
}

BrowserStep HeadlineField() {
  const std::optional<std::string> title = TextField("HeadLine = ", kModeHeadlineField);
  return title ? StoreHeadline(*title) : BrowserStep::Redraw;
}

// The Tibetan field until a word is accepted (its normalized code) or the
// learner leaves with Esc (nothing).
bool TibetanField(std::string& accepted) {
  Globals& g = TheGlobals();
  for (;;) {
    MoveCursor(4, 2);
    PrintText("Tibetan = " + std::string(69, ' '), false);
    MoveCursor(4, 12);
    g.formField = 1;
    int16_t key = kModeTibetanField;
    std::string text;
    EditField(key, text, 1);
    text.resize(WithoutTrailingBlanks(text).size());
    Blanks(3, kMessageBlanks);
    if (key == kEsc) {
      BlankForm();
      g.formField = 0;
      return false;
    }
    Blanks(2, kEnterBlanks);
    DrawCommands("BM10,19");
    const TypedWord typed = ConvertTypedText(WithoutOuterBlanks(text));
    if (typed.refused) {
      Beep();
      MoveCursor(3, 2);
      PrintAlert(kTooManyLetters);
      continue;
    }
    // A lone "+" typed as a key converts to no letter at all. The analysis
    // passes an empty word, but an entry without Tibetan is no word: it is
    // refused like any text that is not Tibetan.
    const AnalysisResult analysis = typed.code.empty() ? AnalysisResult{}
                                                       : AnalyseWord(typed.code, AnalysisContext::WordForm);
    if (!analysis.passed) {
      if (!analysis.messageShown) {
        Beep();
        MoveCursor(3, 2);
        PrintAlert("Unacceptable combination!");
      }
      continue;
    }
    accepted = analysis.normalizedCode;
    DrawTibetanWord(accepted);
    g.formField = 2;
    return true;
  }
}

BrowserStep WordFields() {
  Globals& g = TheGlobals();
  std::string tibetan;
  if (!TibetanField(tibetan)) return BrowserStep::Redraw;
  Blanks(4, 80);
  const std::optional<std::string> english = TextField("English = ", kModeEnglishField);
  if (!english) {
    g.formField = 0;
    return BrowserStep::Redraw;
  }
  return StoreWord(tibetan, *english);
}

}  // namespace

BrowserStep RunWordForm() {
  const bool headlines = TheDatabaseState().level == BrowserLevel::Headlines;
  // A full database is said so before anything is typed, not after.
  if (RefusedAsFull(headlines ? CountHeadlines() : CountWords())) return BrowserStep::KeyWait;
  return headlines ? HeadlineField() : WordFields();
}

}  // namespace morv
