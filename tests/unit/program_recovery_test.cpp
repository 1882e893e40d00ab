// The error recovery as the program sees it: the messages each code leaves,
// the value it returns to the failed operation, and the jumps it makes.
#include <gtest/gtest.h>

#include "platform/Platform.h"
#include "platform/Recovery.h"
#include "program/Program.h"
#include "support/ProgramTest.h"
#include "ui/ProgramState.h"

namespace morv {
namespace {

class RecoveryTest : public test::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ArmErrorRecovery();
    TheGlobals().SoundOn = 1;
  }
  // The target the recovery unwound to, or nothing when it returned.
  std::optional<Unwind::Target> Jump(int code, Recovery* returned = nullptr) {
    try {
      const Recovery r = RecoverFromError(code);
      if (returned) *returned = r;
      return std::nullopt;
    } catch (const Unwind& u) {
      return u.target;
    }
  }
};

TEST_F(RecoveryTest, PermissionDeniedGoesOnAndRecordsTheError) {
  Recovery r = Recovery::Retry;
  EXPECT_EQ(Jump(70, &r), std::nullopt);
  EXPECT_EQ(r, Recovery::GoOn);
  EXPECT_EQ(TheGlobals().LastFileError, 70);
  EXPECT_EQ(Text(4, 2, 43), "ERROR: Permission Denied (write protect on)");
  EXPECT_EQ(TheConsole().Cell(4, 2).foreground, 12);
  EXPECT_EQ(TheConsole().foreground, 7);
  EXPECT_EQ(keys.Bells(), 1);
}

TEST_F(RecoveryTest, BadFileNameReturnsToTheDatabasePrompt) {
  EXPECT_EQ(Jump(64), Unwind::Target::DatabasePrompt);
  EXPECT_EQ(Text(3, 2, 20), "ERROR: Bad File Name");
  EXPECT_EQ(TheGlobals().LastFileError, 0);
}

TEST_F(RecoveryTest, TableOverrunFailsTheRunningAnalysisOnly) {
  TheGlobals().AnalysisContext = 1;
  EXPECT_EQ(Jump(4), Unwind::Target::AnalysisFailure);
  EXPECT_EQ(keys.Bells(), 0);

  TheGlobals().AnalysisContext = 0;
  Press("Enter");
  EXPECT_EQ(Jump(4), Unwind::Target::Restart);
  EXPECT_EQ(Text(4, 2, 39), "Ooops! An unexpected error has occured.");
}

TEST_F(RecoveryTest, DiskNotReadyWaitsForROrF) {
  keys.PushKeys("x");
  Press("Esc");
  Press("Enter");
  keys.PushKeys("r");
  Recovery r = Recovery::GoOn;
  EXPECT_EQ(Jump(71, &r), std::nullopt);
  EXPECT_EQ(r, Recovery::Retry);
  EXPECT_EQ(Text(4, 2, 42), "ERROR: Disk Not Ready Retry or Fail (r/f)?");
  EXPECT_EQ(TheConsole().Cell(4, 2).foreground, 12);
  EXPECT_EQ(TheConsole().Cell(4, 24).foreground, 7);
  EXPECT_EQ(TheGlobals().LastFileError, 71);

  keys.PushKeys("F");
  EXPECT_EQ(Jump(71, &r), std::nullopt);
  EXPECT_EQ(r, Recovery::GoOn);
  EXPECT_EQ(Text(5, 2, 41), "Starting program without loading database");
}

TEST_F(RecoveryTest, FailAfterWordsWereShownRestartsAfterTheApology) {
  TheGlobals().WordsShown = 1;
  keys.PushKeys("fq");
  EXPECT_EQ(Jump(71), Unwind::Target::Restart);
  EXPECT_EQ(Text(4, 2, 39), "Ooops! An unexpected error has occured.");
  EXPECT_EQ(Text(6, 2, 35), "Press any key to restart program...");
  EXPECT_EQ(Text(5, 2, 10), std::string(10, ' ')) << "the screen was cleared first";
}

// A back-end whose key poll itself fails, as a screen operation might fail
// during the apology screen.
struct FailingPoll : HeadlessBackend {
  std::optional<std::string> NextKey(const Console&) override {
    RecoverFromError(52);
    return std::string("x");
  }
};

TEST_F(RecoveryTest, AFailureDuringRecoveryIsFatal) {
  FailingPoll failing;
  SetBackend(&failing);
  try {
    RecoverFromError(61);
    FAIL() << "the recovery returned";
  } catch (const Unwind& u) {
    EXPECT_EQ(u.target, Unwind::Target::Fatal);
    EXPECT_EQ(u.code, 52);
  }
  SetBackend(&keys);
  // The recovery is armed again afterwards: the next failure is recovered.
  EXPECT_EQ(Jump(64), Unwind::Target::DatabasePrompt);
}

}  // namespace
}  // namespace morv
