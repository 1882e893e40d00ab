// One writer per database across processes, and reads that see the files as
// they are before an edit or after it, never half way.
//
// Both are advisory locks (platform/FileLock.h) on the database's lock file,
// the word file's name with its last letter made "l" (NAME.til), beside the
// file the word file's name leads to, so that a database reached through a
// link and through its own name has one lock. The file exists only while a
// lock is held.
//
// - The writer's lock: the one process that may change the database holds
//   it, the program for as long as it has the database loaded, a tool command
//   for its whole run. It is taken before anything looks for what an
//   interrupted edit left, since a live edit of another writer looks just the
//   same. A second writer waits kWriterWait, then is refused and changes
//   nothing; the lock file then names the holder (BusyMessage).
// - The edit lock: the writer holds it alone around every change of the files
//   (an edit, the finishing or undoing of an interrupted one); a process that
//   only reads holds it shared while it reads them.
//
// Anything else that changes what stands beside a database (a log, say)
// holds the writer's lock while it does, and the edit lock around the writing.
// The web page has one process: there every lock is taken at once.
#pragma once

#include <string>

#include "platform/FileLock.h"

namespace morv {

inline constexpr int kWriterWait = 3000;  // milliseconds a second writer waits
inline constexpr int kEditWait = 10000;   // ... an edit waits for readers, a reader for an edit

std::string LockFileName(const std::string& wordFile);

// How this process is named to the processes it refuses: "morvante",
// "morvante-tool import". Set once by each main.
void SetLockHolderName(const std::string& name);

// "NAME is being changed by another program (HOLDER); try again when it has
// finished".
std::string BusyMessage(const std::string& baseName, const std::string& holder);

class DatabaseLock {
 public:
  enum class Kind {
    Writer,  // the writer's lock, waiting kWriterWait
    Edit,    // the edit lock alone, waiting kEditWait
    Read,    // the edit lock shared, waiting kEditWait
  };

  // False when another process held the lock for the whole wait; Holder()
  // then names it. A folder in which no lock file can be made (one that may
  // only be read, so nobody can change a database there) counts as locked,
  // with nothing held.
  bool Take(const std::string& wordFile, Kind kind, int waitMilliseconds = -1);
  void Release();
  // Whether this object holds (or was given without a lock file) the lock of
  // the database of `wordFile`.
  bool For(const std::string& wordFile) const;
  const std::string& Holder() const { return holder_; }

 private:
  FileLock lock_;
  std::string lockFile_;  // empty when nothing is taken
  std::string holder_;
};

// The edit lock of the database of `wordFile`, waited for as long as
// readers elsewhere may need; after that the files count as a disk that is
// not ready (the recovery may retry). False when the recovery went on
// without it.
bool TakeEditLock(DatabaseLock& lock, const std::string& wordFile);

}  // namespace morv
