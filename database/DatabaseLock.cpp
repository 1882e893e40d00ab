// The writer's lock is slot 0 of the lock file, the edit lock slot 1; the
// writer's note (who holds it, with the process number) is the lock file's
// text.
#include "database/DatabaseLock.h"

#include <unistd.h>

#include "database/DatabaseFiles.h"
#include "database/Journal.h"
#include "platform/Attempt.h"
#include "platform/FileErrors.h"

namespace morv {

namespace {

constexpr int kWriterSlot = 0, kEditSlot = 1;

std::string& HolderName() {
  static std::string name = "a Morvante program";
  return name;
}

}  // namespace

std::string LockFileName(const std::string& wordFile) { return SiblingName(FollowLinks(wordFile), 'l'); }

void SetLockHolderName(const std::string& name) { HolderName() = name; }

std::string BusyMessage(const std::string& baseName, const std::string& holder) {
  return baseName + " is being changed by another program" + (holder.empty() ? "" : " (" + holder + ")") +
         "; try again when it has finished";
}

bool DatabaseLock::Take(const std::string& wordFile, Kind kind, int waitMilliseconds) {
  Release();
  const std::string lockFile = LockFileName(wordFile);
  const bool writer = kind == Kind::Writer;
  if (waitMilliseconds < 0) waitMilliseconds = writer ? kWriterWait : kEditWait;
  const FileLock::Mode mode = kind == Kind::Read ? FileLock::Mode::Shared : FileLock::Mode::Exclusive;
  switch (lock_.Take(lockFile, writer ? kWriterSlot : kEditSlot, mode, waitMilliseconds)) {
    case FileLock::Outcome::Busy: holder_ = LockNote(lockFile); return false;
    case FileLock::Outcome::Held:
      if (writer) lock_.WriteNote(HolderName() + ", process " + std::to_string(::getpid()));
      break;
    case FileLock::Outcome::Unavailable: break;
  }
  lockFile_ = lockFile;
  return true;
}

void DatabaseLock::Release() {
  lock_.Release();
  lockFile_.clear();
  holder_.clear();
}

bool DatabaseLock::For(const std::string& wordFile) const {
  return !lockFile_.empty() && lockFile_ == LockFileName(wordFile);
}

bool TakeEditLock(DatabaseLock& lock, const std::string& wordFile) {
  return detail::Attempt([&] { return lock.Take(wordFile, DatabaseLock::Kind::Edit) ? 0 : kNotReady; });
}

}  // namespace morv
