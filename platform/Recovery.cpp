#include "platform/Recovery.h"

namespace morv {

namespace {
ErrorHandler& Handler() {
  static ErrorHandler handler;
  return handler;
}
}  // namespace

void SetErrorHandler(ErrorHandler handler) { Handler() = std::move(handler); }

Recovery RecoverFromError(int code) {
  if (!Handler()) throw Unwind{Unwind::Target::Fatal, code};
  return Handler()(code);
}

}  // namespace morv
