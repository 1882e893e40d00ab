// The retry loop every failing platform operation runs through.
//
// `op` returns 0 when it succeeded or the error code it failed with. A failure
// goes to RecoverFromError: Retry runs `op` again, GoOn returns false (the
// operation counts as not done), and an Unwind passes straight through.
#pragma once

#include "platform/Recovery.h"

namespace morv::detail {

template <class Op>
bool Attempt(Op&& op) {
  for (;;) {
    const int code = op();
    if (code == 0) return true;
    if (RecoverFromError(code) == Recovery::GoOn) return false;
  }
}

}  // namespace morv::detail
