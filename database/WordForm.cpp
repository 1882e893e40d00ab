// The word entry form on rows 2 to 4 of the browser: one headline text at the
// headline level; a Tibetan word and then its translation at the word level.
//
// The Tibetan field is converted to the romanized code, counted, checked
// syllable by syllable and drawn before the English field opens, so a word
// reaches the file only in the normalized form the analysis gives it. Every
// refusal reopens the Tibetan field empty: the learner types the word again.
// The form is a loop over its fields; it hands the entry to StoreHeadline or
// StoreWord and returns the browser step they give.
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

BrowserStep HeadlineField() {
  MoveCursor(4, 2);
  PrintText("HeadLine = ", true);
  int16_t key = kModeHeadlineField;
  std::string text;
  EditField(key, text, 1);
  text.resize(WithoutTrailingBlanks(text).size());
  if (key == kEsc) {
    BlankForm();
    return BrowserStep::Redraw;
  }
  Blanks(2, kEnterBlanks);
  return StoreHeadline(text);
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
  MoveCursor(4, 2);
  PrintText("English = ", true);
  int16_t key = kModeEnglishField;
  std::string english;
  EditField(key, english, 1);
  english.resize(WithoutTrailingBlanks(english).size());
  if (key == kEsc) {
    BlankForm();
    g.formField = 0;
    return BrowserStep::Redraw;
  }
  Blanks(2, kEnterBlanks);
  return StoreWord(tibetan, english);
}

}  // namespace

BrowserStep RunWordForm() {
  const bool headlines = Program().Part<DatabaseState>().level == BrowserLevel::Headlines;
  // A full database is said so before anything is typed, not after.
  if (RefusedAsFull(headlines ? CountHeadlines() : CountWords())) return BrowserStep::KeyWait;
  return headlines ? HeadlineField() : WordFields();
}

}  // namespace morv
