// Advisory locks between processes, on one byte ("slot") of a lock file each.
//
// The locks are the system's record locks on open file descriptions
// (fcntl F_OFD_SETLK): two holders conflict whether they are two processes or
// two locks of one process, and a holder that dies loses its locks at once.
// A lock file exists only while someone holds a lock on it: the last holder
// to let go removes it, and only when it can lock every slot itself, so no
// one else holds one. Whoever takes a lock checks afterwards that the name
// still leads to the file it locked (a holder letting go may have removed it
// in between) and starts again if not. A lock file left by a killed holder
// holds no lock; the next holder takes it and removes it.
//
// The web page's single process needs no lock: there every lock is taken at
// once.
#pragma once

#include <string>

namespace morv {

class FileLock {
 public:
  enum class Mode { Shared, Exclusive };
  enum class Outcome {
    Held,         // the lock is this object's until Release
    Busy,         // someone else held a conflicting lock for the whole wait
    Unavailable,  // the lock file cannot be made or locked (a folder that may
                  // only be read, a file system without locks): nothing held
  };

  FileLock() = default;
  ~FileLock() { Release(); }
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Locks byte `slot` of the file `path`, trying again for up to
  // `waitMilliseconds` while someone else holds it.
  Outcome Take(const std::string& path, int slot, Mode mode, int waitMilliseconds);
  // Lets go, removing the lock file when no one else holds a lock on it.
  void Release();
  bool Held() const { return fd_ >= 0; }
  const std::string& Path() const { return path_; }

  // Writes who holds the lock into the lock file, for whoever is refused.
  void WriteNote(const std::string& note);

 private:
  int fd_ = -1;
  std::string path_;
};

// The note the holder of `path` wrote (empty when there is none).
std::string LockNote(const std::string& path);

}  // namespace morv
