// The fixture of program-level unit tests.
//
// Each test starts from nothing: the two state objects built afresh, the
// platform's (ResetPlatformState: a fresh console with the text screen shown,
// as at start-up, no channel open, the default error handler, under which an
// error throws Unwind{Fatal}) and the program's (ResetProgramState: the random
// generator at its starting state among the rest), and a fresh temporary
// working directory that is removed afterwards. Data files shipped in the build stay reachable
// through LocateDataFile (the build's data/ lies beside the test program).
//
// The headless back-end `keys` is installed: fill it with keys before running
// the code under test (Keys("abc"), Press("Enter"), or keys.PushKey(...)).
// When the code waits for a key and none is left, InputExhausted is thrown;
// RunUntilIdle runs a piece of code and stops it there. The back-end also has
// the bell counter (keys.Bells()), the clock (keys.SetClock) and file faults
// (keys.InjectFault(70, FileOp::Write, "x.tib")).
//
// Row(r) and Text(r, c, n) read the grid of the screen shown: the text
// screen's characters, or on the graphics screen the characters last printed
// there (blank where cleared).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Backend.h"
#include "platform/Console.h"
#include "platform/HeadlessBackend.h"
#include "platform/Recovery.h"

namespace morv::test {

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  Console& console() { return TheConsole(); }

  void Keys(std::string_view text) { keys.PushKeys(text); }
  // Key names as in scripts: "Enter", "F1", "Alt+E", "Char:16" ...
  void Press(std::string_view name);

  // Runs `body` until it returns or waits for a key that is not there.
  // Returns true when it returned by itself.
  bool RunUntilIdle(const std::function<void()>& body);

  // The 80 characters of row r (code page 437 bytes) and n characters from
  // (r, c), read on from row to row.
  std::string Row(int r) const;
  std::string Text(int r, int c, int n) const;

  // The working directory of the test and a path in it.
  const std::string& dir() const { return dir_; }
  // Writes a file into the working directory.
  void WriteFile(const std::string& name, std::string_view bytes) const;
  std::string ReadFile(const std::string& name) const;

  // Makes every failure go on after the failed operation, collecting its
  // code in `errorCodes`, instead of reaching the program's recovery.
  void GoOnAfterErrors() {
    SetErrorHandler([this](int code) {
      errorCodes.push_back(code);
      return Recovery::GoOn;
    });
  }
  std::vector<int> errorCodes;

  HeadlessBackend keys;

 private:
  std::string dir_, previousDir_;
};

}  // namespace morv::test
