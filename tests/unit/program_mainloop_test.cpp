// Going round the main loop many times costs neither stack nor memory: every
// "back to the menus" is a return or a loop, never a deeper call.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdint>
#include <limits>

#include "platform/Platform.h"
#include "program/Program.h"
#include "support/ProgramTest.h"
#include "ui/ProgramState.h"

namespace morv {
namespace {

// Notes the deepest stack seen by any key poll.
struct StackProbe : HeadlessBackend {
  uintptr_t lowest = std::numeric_limits<uintptr_t>::max();
  std::optional<std::string> NextKey(const Console& console) override {
    volatile char here = 0;
    lowest = std::min(lowest, reinterpret_cast<uintptr_t>(&here));
    return HeadlessBackend::NextKey(console);
  }
};

class MainLoopTest : public test::ProgramTest {};

TEST_F(MainLoopTest, RoundTripsThroughMenusAndPagesUseConstantMemory) {
  StackProbe probe;
  SetBackend(&probe);
  ArmErrorRecovery();
  // One round trip: the bar, the Introduction pull-down, its pages, Esc back;
  // then Options, the sound switched on and off, Esc, Esc.
  auto queue = [&](int trips) {
    for (int i = 0; i < trips; ++i) {
      for (const char* k : {"\r", "\r", "\x1b"}) probe.PushKey(k);
      probe.PushKey(std::string("\0K", 2));  // Left: Exit
      probe.PushKey(std::string("\0K", 2));  // Left: Options
      for (const char* k : {"\r", "\r", "\r", "\x1b"}) probe.PushKey(k);
    }
  };
  queue(20);
  RunUntilIdle([] { MainLoop(); });
  const uintptr_t stackAfterFew = probe.lowest;
  const size_t heapAfterFew = mallinfo2().uordblks;

  queue(1000);
  RunUntilIdle([] { MainLoop(); });
  EXPECT_EQ(probe.lowest, stackAfterFew) << "the stack grew by " << stackAfterFew - probe.lowest;
  EXPECT_LT(mallinfo2().uordblks, heapAfterFew + 64 * 1024);
  EXPECT_EQ(TheGlobals().SoundOn, 0);
  SetBackend(&keys);
}

}  // namespace
}  // namespace morv
