// The back-end of tests and of `morvante-tool run`: no window, keys and
// checks from a queue, a clock and a date (2026-01-01) that stand still until set, a bell counter
// and file faults injected on request.
//
// The queue holds steps in order: keys, and actions (a screen check, a new
// clock time, an armed fault) that run against the console. A step is handed
// over only at an idle point, when the program is waiting for a key: the poll
// comes right after a poll that found nothing and the screen has not changed
// since. A single poll that only drains typed-ahead keys therefore takes
// nothing, just as a learner's keys would not arrive before the screen they
// answer. (After 256 empty polls in a row the step is handed over anyway, for a
// waiting loop that redraws something every time round.)
//
// When the queue is empty at an idle point, the run is over: NextKey throws
// InputExhausted. It is not an error and must reach the top of the program
// (never catch (...) in the program).
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Backend.h"

namespace morv {

struct InputExhausted {};

class HeadlessBackend : public Backend {
 public:
  using Action = std::function<void(const Console&)>;

  std::optional<std::string> NextKey(const Console& console) override;
  void RingBell() override { ++bells_; }
  TimeOfDay Now() override { return clock_; }
  CivilDate Today() override { return date_; }
  int InjectedFault(FileOp op, const std::string& name) override;
  bool FaultsArmed() const override { return !faults_.empty(); }

  // One key code (see PollKey) / one key for each byte of `text`.
  void PushKey(std::string code) { steps_.push_back(Step{std::move(code), {}}); }
  void PushKeys(std::string_view text);
  void PushAction(Action action) { steps_.push_back(Step{{}, std::move(action)}); }

  void SetClock(TimeOfDay t) { clock_ = t; }
  void SetDate(CivilDate d) { date_ = d; }
  // The next `op` on `name` (compared without regard to case) fails with `code`.
  void InjectFault(int code, FileOp op, std::string name);

  int Bells() const { return bells_; }
  bool StepsLeft() const { return !steps_.empty(); }
  // Whether an action (a check) is still waiting in the queue.
  bool ActionsLeft() const;

 private:
  struct Step {
    std::string key;
    Action action;  // set for actions, empty for keys
  };
  struct Fault {
    int code;
    FileOp op;
    std::string name;
  };

  std::deque<Step> steps_;
  std::vector<Fault> faults_;
  TimeOfDay clock_{12, 0, 0};
  CivilDate date_{2026, 1, 1};
  int bells_ = 0;
  int emptyPolls_ = 0;
  uint64_t lastGeneration_ = 0;
};

// The key code of a key name of the scripts: Enter Esc Backspace Tab Space Up
// Down Left Right PgUp PgDn Home End Insert Delete F1..F10 Alt+E Alt+K Alt+S
// Alt+W Alt+X (any case), a single character, or Char:N. Nothing for an
// unknown name.
std::optional<std::string> KeyCodeFromName(std::string_view name);

// The operation names of the scripts' `fault` lines: open read write length
// delete rename.
std::optional<FileOp> FileOpFromName(std::string_view name);

}  // namespace morv
