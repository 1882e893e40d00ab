// The platform talks to exactly one back-end at a time. Until a program
// installs its own, a headless back-end with no keys stands in, so that a
// stray wait for a key ends (InputExhausted) instead of hanging.
#include "platform/Backend.h"

#include "platform/HeadlessBackend.h"

namespace morv {

namespace {
Backend* gBackend = nullptr;

Backend& Fallback() {
  static HeadlessBackend fallback;
  return fallback;
}
}  // namespace

void SetBackend(Backend* backend) { gBackend = backend; }

Backend& TheBackend() { return gBackend ? *gBackend : Fallback(); }

}  // namespace morv
