// The fixture of start-up tests, shared by both editions: the program's
// error recovery armed, a builder of settings records, and a run of start-up
// up to the title screen's key wait.
#pragma once

#include <filesystem>
#include <string>

#include "platform/Console.h"
#include "platform/Platform.h"
#include "program/Program.h"
#include "support/ProgramTest.h"
#include "ui/ProgramState.h"

namespace morv::test {

class StartUpTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ArmErrorRecovery();
  }

  // A settings record: the name blank-padded to 50 bytes (zeros when it is
  // empty), then the raw later bytes, zero-filled to 134.
  static std::string Settings(std::string name, std::string later) {
    name.resize(50, name.empty() ? '\0' : ' ');
    std::string record = name + later;
    record.resize(134, '\0');
    return record;
  }

  // Runs start-up up to the title screen's key wait; true when it reached it.
  bool StartUpToTitle() {
    const bool returned = RunUntilIdle([] { StartUp(); });
    return !returned && TheConsole().mode == ScreenMode::Graphics && Text(24, 27, 28) == "Press any key to continue...";
  }

  static bool Exists(const char* name) { return std::filesystem::exists(name); }

  // Between the cases of one test: every file closed, the program's state
  // new, the recovery armed again and the working folder emptied.
  static void StartAfresh() {
    CloseAllFiles();
    ResetProgramState();
    ArmErrorRecovery();
    for (const auto& entry : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(entry.path());
  }
};

}  // namespace morv::test
