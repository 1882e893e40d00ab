// All mutable state of the platform in one object: the console, the cache of
// parsed drawing strings, the record files' channels, the back-end, the error
// handler and the report of a fatal end. It outlives the program's runs: a restart keeps the console (the title
// screen is drawn over the apology) and closes the channels itself. A test
// builds a fresh one (ResetPlatformState) beside a fresh program state.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/Backend.h"
#include "platform/Console.h"
#include "platform/DrawProgram.h"
#include "platform/HeadlessBackend.h"
#include "platform/Recovery.h"

namespace morv {

// The copy of a small file's bytes that its reads are answered from
// (platform/RecordFiles.cpp); shared by every channel open on the same file.
struct FileMirror {
  bool valid = false;
  bool tooLarge = false;
  std::string bytes;  // the whole file while valid
  // The version clock's value at the last write, cut or dropped copy (see
  // ChannelVersion).
  uint64_t written = 0;
};

struct FileChannel {
  std::string name;
  int fd = -1;
  int length = 0;
  dev_t device = 0;
  ino_t inode = 0;
  std::shared_ptr<FileMirror> mirror;
  uint64_t opened = 0;  // the version clock's value at the opening
};

struct PlatformState {
  PlatformState() = default;
  PlatformState(const PlatformState&) = delete;
  PlatformState& operator=(const PlatformState&) = delete;
  ~PlatformState();  // closes the descriptors of the channels still open

  Console console;
  // The drawing strings parsed so far, found again by their bytes.
  DrawCache drawCache;
  std::map<int, FileChannel> channels;
  // The back-end a program installed (SetBackend), or null: until then a
  // headless back-end with no keys stands in, so that a stray wait for a key
  // ends (InputExhausted) instead of hanging.
  Backend* backend = nullptr;
  HeadlessBackend fallback;
  ErrorHandler errorHandler;  // empty: every failure is fatal
  // Set whenever the handler answered GoOn (OperationNotDone).
  bool operationNotDone = false;
  // Why the last run ended fatally, for the report the programs' main prints;
  // it survives the run that set it.
  std::string fatalReport;
  // The program runs edition 1.4 (editions/Edition.h); chosen by its main,
  // kept across restarts.
  bool edition14 = false;
};

namespace detail {
extern PlatformState* thePlatform;  // the state in use, once made
PlatformState& FirstPlatform();
}  // namespace detail

inline PlatformState& ThePlatform() { return detail::thePlatform ? *detail::thePlatform : detail::FirstPlatform(); }
void ResetPlatformState();
// Puts `next` in place of the platform state and returns the one it replaces
// (see SwapProgramState).
std::unique_ptr<PlatformState> SwapPlatformState(std::unique_ptr<PlatformState> next);

}  // namespace morv
