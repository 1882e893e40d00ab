#include "platform/Recovery.h"

#include "platform/PlatformState.h"

namespace morv {

void SetErrorHandler(ErrorHandler handler) { ThePlatform().errorHandler = std::move(handler); }

Recovery RecoverFromError(int code) {
  const ErrorHandler& handler = ThePlatform().errorHandler;
  if (!handler) throw Unwind{Unwind::Target::Fatal, code};
  const Recovery answer = handler(code);
  if (answer == Recovery::GoOn) ThePlatform().operationNotDone = true;
  return answer;
}

void ClearOperationNotDone() { ThePlatform().operationNotDone = false; }
bool OperationNotDone() { return ThePlatform().operationNotDone; }

FailuresAsNotDone::FailuresAsNotDone(std::function<bool(int)> passes) : saved_(ThePlatform().errorHandler) {
  ThePlatform().errorHandler = [passes = std::move(passes), outer = saved_](int code) {
    if (passes(code)) return Recovery::GoOn;
    if (!outer) throw Unwind{Unwind::Target::Fatal, code};
    return outer(code);
  };
}

FailuresAsNotDone::~FailuresAsNotDone() { ThePlatform().errorHandler = std::move(saved_); }

}  // namespace morv
