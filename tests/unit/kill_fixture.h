// The kill tests' harness: a child process that dies (SIGKILL, as a power
// cut or a killed program would) just before its k-th file operation, since
// every file operation first asks the back-end for a fault.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <string>

#include "platform/HeadlessBackend.h"
#include "platform/Platform.h"
#include "ui/ProgramState.h"

namespace morv::test {

// Dies just before file operation number `killAt`, counted once armed.
class KillingBackend : public HeadlessBackend {
 public:
  int killAt = INT_MAX;
  bool armed = false;
  int count = 0;
  int InjectedFault(FileOp op, const std::string& name) override {
    if (armed && ++count >= killAt) ::kill(::getpid(), SIGKILL);
    return HeadlessBackend::InjectedFault(op, name);
  }
  // Every operation is counted, none answered from what was read before.
  bool FaultsArmed() const override { return armed || HeadlessBackend::FaultsArmed(); }
};

// Runs `body` in a child that dies before operation `killAt`, with `keys`
// waiting; true when the child was killed, false when it got to the end.
inline bool RunKilled(int killAt, const std::string& keys, const std::function<void(KillingBackend&)>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    KillingBackend killer;
    killer.PushKeys(keys);
    SetBackend(&killer);
    killer.killAt = killAt;
    try {
      body(killer);
    } catch (...) {
      ::_exit(2);
    }
    ResetProgramState();  // lets go of the database's lock, as the end of the program does
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFSIGNALED(status)) return true;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed at operation " << killAt;
  return false;
}

}  // namespace morv::test
