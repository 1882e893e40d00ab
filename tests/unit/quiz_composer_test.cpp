// The letter composer under its keys: the word as text and as elements, the
// band the next Delete erases, rejected letters, and the ends of a word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/Composer.h"
#include "platform/Platform.h"
#include "program/Program.h"
#include "quiz/Quiz.h"
#include "support/ProgramTest.h"
#include "ui/ProgramState.h"

namespace morv {
namespace {

class QuizComposer : public test::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ArmErrorRecovery();
    OpenShippedFile("lista.ord", 7, 34);
    OpenShippedFile("mainfont.ord", 9, 50);
    Fresh();
  }

  // An empty word on a clear screen, the pen where the quiz puts it.
  void Fresh() {
    ResetProgramState();
    TheConsole() = Console{};
    SetGraphicsScreen();
    ClearScreen();
    DrawCommands("BM100,124");
    TheGlobals().composerActive = 1;
    rejected = 0;
    wordAtRejection.clear();
  }

  // Key names are pressed, anything else is typed.
  void Feed(const std::vector<std::string>& tokens) {
    for (const std::string& t : tokens) {
      if (KeyCodeFromName(t))
        Press(t);
      else
        Keys(t);
    }
  }

  // Runs the composer until it ends or the keys run out.
  bool Run() {
    return RunUntilIdle([this] {
      end = RunComposer([this](const AnalysisResult& letter) {
        ++rejected;
        wordAtRejection = TheGlobals().composedWord;
        EXPECT_FALSE(letter.passed);
      });
    });
  }

  std::string Elements() const {
    std::string out;
    for (int i = 1; i <= TheGlobals().composedCount; ++i)
      out += (i > 1 ? "|" : "") + TheGlobals().composedElements[static_cast<size_t>(i)];
    return out;
  }

  ComposerEnd end = ComposerEnd::Abandoned;
  int rejected = 0;
  std::string wordAtRejection;
};

struct KeysCase {
  std::vector<std::string> keys;
  const char* word;
  const char* elements;
  int nextMode;  // the EditField mode of the next letter
  int rejected;
  const char* wordAtRejection;  // the word when the last rejected letter was reported
  bool finished;                // false: still waiting for a letter
};

TEST_F(QuizComposer, KeysBuildTheWord) {
  const KeysCase cases[] = {
      // Nothing typed: Delete, the apostrophe and Space do nothing, Enter ends.
      {{"Delete", "'", "Space", "Enter"}, "", "", 11, 0, "", true},
      {{"k", "Space", "g", "Space", "'"}, "k+g'", "k|+|g|'", 26, 0, "", false},
      {{"k", "Space", "g", "Space", "'", "Delete"}, "k+g", "k|+|g", 25, 0, "", false},
      {{"k", "Space", "g", "Space", "'", "Delete", "Delete"}, "k", "k", 25, 0, "", false},
      {{"k", "Space", "Delete"}, "", "", 11, 0, "", false},
      // A second apostrophe draws no second tsheg.
      {{"k", "Space", "'", "'"}, "k'", "k|'", 26, 0, "", false},
      {{"ka", "'"}, "k'", "k|'", 26, 0, "", false},
      {{"g", "Space", "ka", "'"}, "g+k'", "g|+|k|'", 26, 0, "", false},
      {{"g", "'", "ka", "'"}, "g'k'", "g|'|k|'", 26, 0, "", false},
      // Enter with a letter adds it and ends the word at once.
      {{"g", "Space", "k", "Enter"}, "g+k", "g|+|k", 25, 0, "", true},
      {{"k+g", "Enter"}, "k+g", "k+g", 25, 0, "", true},
      // A "+" typed at the end of a letter is dropped, like a trailing blank.
      {{"k+", "Space", "g", "Enter"}, "k+g", "k|+|g", 25, 0, "", true},
      // A plus alone is no letter: the syllable check refuses it.
      {{"+", "Enter", "Enter"}, "", "", 11, 1, "", true},
      {{"k", "Space", "+", "Space", "Enter"}, "k", "k", 25, 1, "k", true},
      // The letter normalisation: a doubled vowel is long, a final a inherent.
      {{"kaa", "Space", "kii", "Space", "ka", "Enter"}, "ka:+ki:+k", "ka:|+|ki:|+|k", 25, 0, "", true},
      // Letters whose glyph is 12 pixels wide.
      {{"y", "Space"}, "y", "y", 27, 0, "", false},
      {{"yo", "Space"}, "yo", "yo", 27, 0, "", false},
      {{"k", "Space", "I", "Space"}, "k+I", "k|+|I", 27, 0, "", false},
      // A rejected letter leaves the word as it was, its "+" taken back.
      {{"k", "Space", "zz", "Space", "Enter"}, "k", "k", 25, 1, "k", true},
      {{"k", "'", "zz", "Space", "g", "Enter"}, "k'g", "k|'|g", 25, 1, "k'", true},
      {{"k", "Space", "zz", "'", "zz", "Enter", "Enter"}, "k", "k", 25, 2, "k", true},
      {{"zz", "Enter", "Enter"}, "", "", 11, 1, "", true},
  };
  for (const KeysCase& c : cases) {
    Fresh();
    std::string script;
    for (const std::string& k : c.keys) script += k + " ";
    Feed(c.keys);
    EXPECT_EQ(Run(), c.finished) << script;
    EXPECT_EQ(TheGlobals().composedWord, c.word) << script;
    EXPECT_EQ(Elements(), c.elements) << script;
    EXPECT_EQ(ComposerEditMode(), c.nextMode) << script;
    EXPECT_EQ(rejected, c.rejected) << script;
    EXPECT_EQ(wordAtRejection, c.wordAtRejection) << script;
    if (c.finished) {
      EXPECT_EQ(TheGlobals().composerActive, 0) << script;
    }
    EXPECT_FALSE(keys.StepsLeft()) << script;
  }
}

// A letter is drawn where the pen stands and moves it on; Delete takes the
// pen back by the band it erased, so the next letter stands where the
// erased one stood.
TEST_F(QuizComposer, DeleteErasesTheBandOfTheLastElement) {
  Feed({"k", "Space"});
  Run();
  const int afterK = console().PenX();
  EXPECT_GT(afterK, 100);
  Feed({"'"});
  Run();
  EXPECT_EQ(console().PenX(), afterK + 7);  // the tsheg
  Feed({"Delete"});
  Run();
  EXPECT_EQ(console().PenX(), afterK);
  // The tsheg's band is black again; the letter before it is still drawn.
  for (int y = 124 - 8; y <= 124 + 28; ++y)
    for (int x = afterK; x < afterK + 7; ++x) ASSERT_EQ(console().Pixel(x, y), 0) << x << "," << y;
  bool letterLeft = false;
  for (int y = 100; y <= 160; ++y)
    for (int x = 100; x < afterK - 4; ++x) letterLeft = letterLeft || console().Pixel(x, y) != 0;
  EXPECT_TRUE(letterLeft);
}

TEST_F(QuizComposer, EscAbandonsTheWordAndClearsTheScreen) {
  Feed({"k", "Space", "g", "Esc"});
  EXPECT_TRUE(Run());
  EXPECT_EQ(end, ComposerEnd::Abandoned);
  EXPECT_EQ(TheGlobals().composerActive, 0);
  EXPECT_EQ(Text(15, 10, 1), " ");
  for (int x = 90; x < 200; ++x) ASSERT_EQ(console().Pixel(x, 124), 0);
}

// The list holds 100 elements: fifty letters joined by "+" take 99, and a
// fifty-first letter, which needs two more, is refused with a beep.
TEST_F(QuizComposer, AFullWordRefusesTheNextLetter) {
  TheGlobals().SoundOn = 1;
  for (int i = 0; i < 50; ++i) Feed({"k", "Space"});
  Feed({"g", "Space", "'", "Enter"});
  EXPECT_TRUE(Run());
  EXPECT_EQ(end, ComposerEnd::Finished);
  EXPECT_EQ(TheGlobals().composedCount, 100);
  EXPECT_EQ(TheGlobals().composedWord.size(), 100u);
  EXPECT_EQ(TheGlobals().composedWord.substr(96), "k+k'");  // the tsheg still fits
  EXPECT_EQ(keys.Bells(), 1);
}

}  // namespace
}  // namespace morv
