// The syllable analysis: the cases of tests/data/analyse.tests, the screen
// output of its messages by context, and the end of a run by the error
// recovery.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "program/Program.h"
#include "ui/ProgramState.h"
#include "input/Analysis.h"
#include "platform/Platform.h"
#include "platform/Recovery.h"
#include "support/ProgramTest.h"
#include "unit/script_glyph_fixture.h"

namespace morv {
namespace {

using test::ProgramTest;

std::string Trim(std::string s) {
  while (!s.empty() && s.front() == ' ') s.erase(0, 1);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// "{171}" -> the byte 171.
std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '{') {
      const size_t close = s.find('}', i);
      out += static_cast<char>(std::stoi(s.substr(i + 1, close - i - 1)));
      i = close;
    } else {
      out += s[i];
    }
  }
  return out;
}

struct Case {
  int line;
  std::string word, verdict, normalized, transcription, message;
};

std::vector<Case> ReadCases() {
  std::ifstream in(MORVANTE_SOURCE_DIR "/tests/data/analyse.tests");
  std::vector<Case> cases;
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    if (text.empty() || text[0] == '#') continue;
    std::vector<std::string> fields;
    std::stringstream ss(text);
    for (std::string f; std::getline(ss, f, ';');) fields.push_back(Trim(f));
    while (fields.size() < 5) fields.emplace_back();
    cases.push_back({line, Unescape(fields[0]), fields[1], Unescape(fields[2]), Unescape(fields[3]),
                     fields[4]});
  }
  return cases;
}

class AnalysisTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    SetGraphicsScreen();
    test::OpenGlyphFixture();
  }
};

TEST_F(AnalysisTest, CasesFromTheFile) {
  const std::vector<Case> cases = ReadCases();
  ASSERT_FALSE(cases.empty());
  for (const Case& c : cases) {
    ResetProgramState();
    TheGlobals().normalizedCode = "before";
    MoveCursor(3, 1);
    PrintText(std::string(79, ' '), false);
    const bool passed = AnalyseWord(c.word, 1);
    const std::string where = "line " + std::to_string(c.line) + ": " + c.word;
    EXPECT_EQ(passed ? "passed" : "failed", c.verdict) << where;
    EXPECT_EQ(TheGlobals().analysisFailed, passed ? 0 : 1) << where;
    EXPECT_EQ(TheGlobals().AnalysisContext, 0) << where;
    EXPECT_EQ(TheGlobals().transcription, c.transcription) << where;
    // After a failure the current word stays as it was.
    EXPECT_EQ(TheGlobals().normalizedCode, passed ? c.normalized : "before") << where;
    EXPECT_EQ(TheGlobals().messageShown, c.message.empty() ? 0 : 1) << where;
    EXPECT_EQ(Trim(Text(3, 1, 79)), c.message) << where;
  }
}

// The word form and the composer show the structure messages; a stored word
// being read out for the quiz or the browser fails without printing over
// their screens.
TEST_F(AnalysisTest, MessagesOnlyWhereTheLearnerTyped) {
  for (int context : {1, 2, 3, 4, 9}) {
    ResetProgramState();
    MoveCursor(3, 1);
    PrintText(std::string(79, ' '), false);
    const int bells = keys.Bells();
    TheGlobals().SoundOn = 1;
    EXPECT_FALSE(AnalyseWord("gi+gi+gi", context));
    const bool shown = context == 1 || context == 4;
    EXPECT_EQ(TheGlobals().messageShown, shown ? 1 : 0) << context;
    EXPECT_EQ(Trim(Text(3, 1, 79)), shown ? "Too many vocals!" : "") << context;
    EXPECT_EQ(keys.Bells() - bells, shown ? 1 : 0) << context;
    EXPECT_EQ(TheGlobals().analysisFailed, 1);
  }
}

TEST_F(AnalysisTest, MessageIsPrintedInRedAtRow3Column2) {
  TheGlobals().SoundOn = 0;
  EXPECT_FALSE(AnalyseWord("go+g+g", 1));
  EXPECT_EQ(Text(3, 1, 2), " O");
  EXPECT_EQ(keys.Bells(), 0);  // the beep obeys the sound option
  EXPECT_EQ(TheConsole().foreground, 7);
}

TEST_F(AnalysisTest, FailedLookupPrintsNothing) {
  MoveCursor(3, 1);
  PrintText(std::string(79, ' '), false);
  TheGlobals().SoundOn = 1;
  EXPECT_FALSE(AnalyseWord("k+zz", 1));
  EXPECT_EQ(Trim(Row(3)), "");
  EXPECT_EQ(TheGlobals().messageShown, 0);
  EXPECT_EQ(keys.Bells(), 0);
}

// A table read past its end during a run comes back through the program's
// error recovery as the failure of the run, which must leave no run in
// progress behind it.
TEST_F(AnalysisTest, RecoveryEndsTheRunAsFailed) {
  ArmErrorRecovery();
  ASSERT_TRUE(AnalyseWord("ka", 1));
  keys.InjectFault(4, FileOp::Read, "lista.ord");
  TheGlobals().normalizedCode = "kept";
  EXPECT_FALSE(AnalyseWord("ka'ko", 1));
  EXPECT_EQ(TheGlobals().analysisFailed, 1);
  EXPECT_EQ(TheGlobals().AnalysisContext, 0);
  EXPECT_EQ(TheGlobals().normalizedCode, "kept");
  EXPECT_EQ(TheGlobals().transcription, "");
  EXPECT_TRUE(AnalyseWord("ko", 1));
  EXPECT_EQ(TheGlobals().transcription, "ko");
}

// Any other jump passes through the run, which still ends its context.
TEST_F(AnalysisTest, OtherJumpsPassThrough) {
  SetErrorHandler([](int code) -> Recovery { throw Unwind{Unwind::Target::Restart, code}; });
  CloseFile(7);
  EXPECT_THROW(AnalyseWord("ka", 1), Unwind);
  EXPECT_EQ(TheGlobals().AnalysisContext, 0);
}

}  // namespace
}  // namespace morv
