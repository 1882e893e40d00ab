// The composer keeps the word twice: as one text (letters, "+" between the
// letters of a syllable, "'" after a closed syllable), which is what the quiz
// compares, and as a list of those same pieces, which is what Delete takes
// back one at a time. The last piece also decides how wide a band the next
// Delete erases: a tsheg is 4 pixels, a vowel letter or a letter beginning
// with y draws 12, any other letter 11 (the EditField modes 26, 27 and 25).
//
// A letter only joins the word after it passed the syllable check; a "+"
// added for it in advance is taken back when it fails, so a rejected letter
// leaves the word exactly as it was, on the screen and in memory.
#include "input/Composer.h"

#include <string>

#include "input/Analysis.h"
#include "input/TypedText.h"
#include "platform/Platform.h"
#include "platform/Strings.h"
#include "script/Glyphs.h"
#include "ui/EditField.h"
#include "ui/Keys.h"
#include "ui/ProgramState.h"
#include "ui/Widgets.h"

namespace morv {

namespace {

const std::string& LastElement() {
  static const std::string kNone;
  const Globals& g = TheGlobals();
  return g.composedCount > 0 ? g.composedElements[static_cast<size_t>(g.composedCount)] : kNone;
}

void Append(const std::string& element) {
  Globals& g = TheGlobals();
  ++g.composedCount;
  g.composedElements[static_cast<size_t>(g.composedCount)] = element;
  g.composedWord += element;
}

void RemoveLast() {
  Globals& g = TheGlobals();
  if (g.composedCount == 0) return;
  std::string& last = g.composedElements[static_cast<size_t>(g.composedCount)];
  g.composedWord.erase(g.composedWord.size() - std::min(last.size(), g.composedWord.size()));
  last.clear();
  --g.composedCount;
}

bool VowelLetter(const std::string& e) {
  for (std::string_view v : {"A", "E", "I", "O", "U", "A:", "E:", "I:", "O:", "U:"})
    if (e == v) return true;
  return false;
}

// A "+" typed at the end of a letter joins nothing: kept, it would stand
// beside the "+" the next letter brings (k++g), and no answer could match.
// A text of pluses alone is no letter and stays as typed, so the syllable
// check refuses it rather than it passing for an empty field.
std::string WithoutTrailingBlanksAndPlus(std::string text) {
  text.resize(WithoutTrailingBlanks(text).size());
  const size_t letterEnd = text.find_last_not_of('+');
  if (letterEnd != std::string::npos) text.erase(letterEnd + 1);
  return text;
}

}  // namespace

int ComposerEditMode() {
  const Globals& g = TheGlobals();
  if (g.composedWord.empty()) return kModeComposerLetter;
  const std::string& last = LastElement();
  if (last == "'") return kModeComposerAfterAchung;
  if (VowelLetter(last)) return kModeComposerAfterWide;
  if (!last.empty() && (last[0] == 'y' || last[0] == 'Y')) return kModeComposerAfterWide;
  return kModeComposerAfterStack;
}

ComposerEnd RunComposer(const std::function<void(const AnalysisResult&)>& letterRejected) {
  Globals& g = TheGlobals();
  for (;;) {
    int16_t code = static_cast<int16_t>(ComposerEditMode());
    MoveCursor(15, 10);
    PrintText(std::string(20, ' '), false);
    std::string text;
    EditField(code, text, 0);
    text = WithoutTrailingBlanksAndPlus(std::move(text));
    MoveCursor(13, 2);
    PrintText(std::string(30, ' '), false);

    if (text == "''") {  // Delete: EditField has erased the glyph already
      RemoveLast();
      if (LastElement() == "+") RemoveLast();
      continue;
    }
    const std::string letter = NormaliseLetter(text);

    if (code == kEsc) {
      g.composerActive = false;
      ClearScreen();
      return ComposerEnd::Abandoned;
    }
    if (letter.empty()) {
      if (code == kEnter) {
        g.composerActive = false;
        return ComposerEnd::Finished;
      }
      if (code == kApostrophe && !g.composedWord.empty() && LastElement() != "'") {
        if (g.composedCount + 1 > kComposerElements) {
          Beep();
          continue;
        }
        DrawTsheg();
        Append("'");
      }
      continue;
    }
    if (code != kEnter && code != kSpace && code != kApostrophe) continue;

    // Enter and the apostrophe look at the text, Space at the last element:
    // the same test, since the text ends with "'" exactly when the last
    // element is one.
    const bool plus = !g.composedWord.empty() && g.composedWord.back() != '\'';
    const bool tsheg = code == kApostrophe;
    const int needed = (plus ? 1 : 0) + 1 + (tsheg ? 1 : 0);
    if (g.composedCount + needed > kComposerElements) {
      Beep();
      continue;
    }
    if (plus) Append("+");
    const AnalysisResult analysis = AnalyseWord(letter, AnalysisContext::Composer);
    if (!analysis.passed) {
      if (plus) RemoveLast();
      letterRejected(analysis);
      continue;
    }
    DrawTibetanWord(analysis.normalizedCode);
    if (tsheg) DrawTsheg();
    Append(letter);
    if (tsheg) Append("'");
    if (code == kEnter) {
      g.composerActive = false;
      return ComposerEnd::Finished;
    }
  }
}

}  // namespace morv
