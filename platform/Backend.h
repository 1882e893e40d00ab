// What a back-end does for the platform layer: present the console's memory,
// supply keys, ring the bell, tell the time of day, and (headless only) make
// chosen file operations fail. The window back-end (SdlBackend), the web
// page's (WebBackend) and the headless one (HeadlessBackend) implement it;
// nothing above platform/ sees any of them.
#pragma once

#include <optional>
#include <string>

#include "platform/Console.h"

namespace morv {

// Inspect: a look at a name without opening it (the existence test, whether
// a channel's file may be written). Sync: forcing a file or a folder to the disk.
enum class FileOp { Open, Read, Write, Length, Delete, Rename, Inspect, Sync };

struct TimeOfDay {
  int hours = 0, minutes = 0, seconds = 0;
};

// A day of the local calendar.
struct CivilDate {
  int year = 2026, month = 1, day = 1;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Called from PollKey: shows the console when it changed and returns the
  // next waiting key code (see PollKey), or nothing. With no key waiting a
  // window back-end waits for the next window event, at most 100 ms, so that
  // waiting costs no CPU.
  virtual std::optional<std::string> NextKey(const Console& console) = 0;

  virtual void RingBell() = 0;
  virtual TimeOfDay Now() = 0;
  // The local date; by default the system's (the headless back-end's stands
  // still until set).
  virtual CivilDate Today();

  // Fault injection: a code other than 0 makes this operation on this file
  // (the name as the program passed it) fail with that code.
  virtual int InjectedFault(FileOp, const std::string& /*name*/) { return 0; }
  // Whether InjectedFault may answer anything but 0 for some operation: while
  // it may, a caller that keeps what it read (the drawing of words) reads
  // again every time.
  virtual bool FaultsArmed() const { return false; }

  // Called by the file layer after every operation that may have changed a
  // file or a folder (an opening, which may create the file, a write, a
  // deletion, a rename, a sync). A back-end whose working folder lives in
  // memory saves it before the learner can act again.
  virtual void FilesChanged() {}
};

// The back-end the platform layer talks to. Not owned.
void SetBackend(Backend* backend);
Backend& TheBackend();

}  // namespace morv
