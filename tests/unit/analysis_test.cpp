// The syllable analysis: the cases of tests/data/analyse.tests, the screen
// output of its messages by context, and the end of a run by the error
// recovery.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "input/Analysis.h"
#include "platform/FileErrors.h"
#include "platform/Platform.h"
#include "platform/Recovery.h"
#include "program/Program.h"
#include "support/ProgramTest.h"
#include "ui/ProgramState.h"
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
    cases.push_back({line, Unescape(fields[0]), fields[1], Unescape(fields[2]), Unescape(fields[3]), fields[4]});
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
    MoveCursor(3, 1);
    PrintText(std::string(79, ' '), false);
    const AnalysisResult r = AnalyseWord(c.word, AnalysisContext::WordForm);
    const std::string where = "line " + std::to_string(c.line) + ": " + c.word;
    EXPECT_EQ(r.passed ? "passed" : "failed", c.verdict) << where;
    EXPECT_EQ(TheGlobals().AnalysisContext, 0) << where;
    EXPECT_EQ(r.transcription, c.transcription) << where;
    EXPECT_EQ(r.normalizedCode, r.passed ? c.normalized : "") << where;
    EXPECT_EQ(r.messageShown, !c.message.empty()) << where;
    EXPECT_EQ(r.message, c.message) << where;
    EXPECT_EQ(Trim(Text(3, 1, 79)), c.message) << where;
  }
}

// The word form and the composer show the structure messages; a stored word
// being read out for the quiz or the browser fails without printing over
// their screens.
TEST_F(AnalysisTest, MessagesOnlyWhereTheLearnerTyped) {
  using enum AnalysisContext;
  for (AnalysisContext context : {WordForm, QuizQuestion, QuizChoice, Composer, Browser}) {
    ResetProgramState();
    MoveCursor(3, 1);
    PrintText(std::string(79, ' '), false);
    const int bells = keys.Bells();
    TheGlobals().SoundOn = 1;
    const AnalysisResult r = AnalyseWord("gi+gi+gi", context);
    const int n = static_cast<int>(context);
    EXPECT_FALSE(r.passed) << n;
    const bool shown = context == WordForm || context == Composer;
    EXPECT_EQ(r.messageShown, shown) << n;
    EXPECT_EQ(r.message, "Too many vocals!") << n << ": the message is the result's in every context";
    EXPECT_EQ(Trim(Text(3, 1, 79)), shown ? "Too many vocals!" : "") << n;
    EXPECT_EQ(keys.Bells() - bells, shown ? 1 : 0) << n;
  }
}

TEST_F(AnalysisTest, MessageIsPrintedInRedAtRow3Column2) {
  TheGlobals().SoundOn = 0;
  EXPECT_FALSE(AnalyseWord("go+g+g", AnalysisContext::WordForm).passed);
  EXPECT_EQ(Text(3, 1, 2), " O");
  EXPECT_EQ(keys.Bells(), 0);  // the beep obeys the sound option
  EXPECT_EQ(TheConsole().foreground, 7);
}

TEST_F(AnalysisTest, FailedLookupPrintsNothing) {
  MoveCursor(3, 1);
  PrintText(std::string(79, ' '), false);
  TheGlobals().SoundOn = 1;
  const AnalysisResult r = AnalyseWord("k+zz", AnalysisContext::WordForm);
  EXPECT_FALSE(r.passed);
  EXPECT_EQ(Trim(Row(3)), "");
  EXPECT_FALSE(r.messageShown);
  EXPECT_EQ(r.message, "");
  EXPECT_EQ(keys.Bells(), 0);
}

// A table read past its end during a run comes back through the program's
// error recovery as the failure of the run, which must leave no run in
// progress behind it.
TEST_F(AnalysisTest, RecoveryEndsTheRunAsFailed) {
  ArmErrorRecovery();
  ASSERT_TRUE(AnalyseWord("ka", AnalysisContext::WordForm).passed);
  keys.InjectFault(kTableExhausted, FileOp::Read, "lista.ord");
  const AnalysisResult failed = AnalyseWord("ka'ko", AnalysisContext::WordForm);
  EXPECT_FALSE(failed.passed);
  EXPECT_EQ(TheGlobals().AnalysisContext, 0);
  EXPECT_EQ(failed.normalizedCode, "");
  EXPECT_EQ(failed.transcription, "");
  EXPECT_EQ(AnalyseWord("ko", AnalysisContext::WordForm).transcription, "ko");
}

// Any other jump passes through the run, which still ends its context.
TEST_F(AnalysisTest, OtherJumpsPassThrough) {
  SetErrorHandler([](int code) -> Recovery { throw Unwind{Unwind::Target::Restart, code}; });
  CloseFile(7);
  EXPECT_THROW(AnalyseWord("ka", AnalysisContext::WordForm), Unwind);
  EXPECT_EQ(TheGlobals().AnalysisContext, 0);
}

}  // namespace
}  // namespace morv
