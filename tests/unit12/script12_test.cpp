// Edition 1.2 in the script engine: the a-chung is always the apostrophe,
// whatever the mark in the settings says, in Wylie output and in the display
// of a prefix; the analysis is the same as in edition 1.3.
#include <gtest/gtest.h>

#include "input/Analysis.h"
#include "script/Amdo.h"
#include "script/StackTable.h"
#include "support/ProgramTest.h"
#include "ui/ProgramState.h"
#include "unit/script_glyph_fixture.h"

namespace morv {
namespace {

class Script12Test : public test::ProgramTest {};

TEST_F(Script12Test, AchungIsAlwaysTheApostrophe) {
  for (const char* mark : {"v", "", "'"}) {
    TheGlobals().AchungMark = mark;
    EXPECT_EQ(WylieText("a+gro", CurrentAchungMark()), "'gro") << mark;
    EXPECT_EQ(WylieText("ka+i", CurrentAchungMark()), "ka'i") << mark;
    EXPECT_EQ(WylieText("ba+a", CurrentAchungMark()), "ba'a") << mark;
    EXPECT_EQ(WylieText("d+ga+a", CurrentAchungMark()), "dga'") << mark;
    EXPECT_EQ(WylieText("ki+u+s", CurrentAchungMark()), "ki'us") << mark;
    EXPECT_EQ(WylieText("a+g", CurrentAchungMark()), "'ag") << mark;
    std::string prefix = "a";
    EXPECT_EQ(DisplayPrefix(prefix, "+"), "'") << mark;
  }
}

TEST_F(Script12Test, AnalysisAsInEdition13) {
  test::OpenGlyphFixture();
  const AnalysisResult word = AnalyseWord("bo+d'sk+d", AnalysisContext::WordForm);
  EXPECT_TRUE(word.passed);
  EXPECT_EQ(word.normalizedCode, "bo+d'ska+d");
  EXPECT_EQ(word.transcription, "bot sket");
  const AnalysisResult choice = AnalyseWord("g+ng+s", AnalysisContext::QuizChoice);
  EXPECT_TRUE(choice.passed);
  EXPECT_EQ(choice.transcription, "gang");
}

}  // namespace
}  // namespace morv
