// The lock file protocol of FileLock.h on Linux's open-file-description
// locks. Waiting is a poll with short sleeps, since the system's waiting call
// has no time limit.
#include "platform/FileLock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <utility>

namespace morv {

FileLock::FileLock(FileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

#ifdef __EMSCRIPTEN__

FileLock::Outcome FileLock::Take(const std::string& path, int, Mode, int) {
  path_ = path;
  return Outcome::Held;
}
void FileLock::Release() {}
void FileLock::WriteNote(const std::string&) {}
std::string LockNote(const std::string&) { return ""; }

#else

namespace {

bool LockRange(int fd, short type, off_t start, off_t length) {
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  range.l_start = start;
  range.l_len = length;
  return ::fcntl(fd, F_OFD_SETLK, &range) == 0;
}

// The slots any holder may lock: the removal locks them all.
constexpr off_t kSlots = 8;

}  // namespace

FileLock::Outcome FileLock::Take(const std::string& path, int slot, Mode mode, int waitMilliseconds) {
  Release();
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(waitMilliseconds);
  for (;;) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    // A reader may share a lock file it cannot write (another user's).
    if (fd < 0 && mode == Mode::Shared && errno == EACCES) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Outcome::Unavailable;
    if (LockRange(fd, mode == Mode::Shared ? F_RDLCK : F_WRLCK, slot, 1)) {
      struct stat locked {
      }, named{};
      if (::fstat(fd, &locked) == 0 && ::stat(path.c_str(), &named) == 0 && locked.st_dev == named.st_dev &&
          locked.st_ino == named.st_ino) {
        fd_ = fd;
        path_ = path;
        return Outcome::Held;
      }
      ::close(fd);  // removed by a holder letting go: start again on the new file
      continue;
    }
    const int error = errno;
    ::close(fd);
    if (error != EAGAIN && error != EACCES) return Outcome::Unavailable;
    if (Clock::now() >= deadline) return Outcome::Busy;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void FileLock::Release() {
  if (fd_ < 0) return;
  // Every slot locked at once means no one else holds the file: it goes.
  if (LockRange(fd_, F_WRLCK, 0, kSlots)) ::unlink(path_.c_str());
  ::close(fd_);
  fd_ = -1;
}

void FileLock::WriteNote(const std::string& note) {
  if (fd_ < 0) return;
  if (::ftruncate(fd_, 0) == 0) (void)!::pwrite(fd_, note.data(), note.size(), 0);
}

std::string LockNote(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return "";
  char buffer[200];
  const ssize_t n = ::pread(fd, buffer, sizeof buffer, 0);
  ::close(fd);
  std::string note(buffer, n > 0 ? static_cast<size_t>(n) : 0);
  while (!note.empty() && (note.back() == '\n' || note.back() == ' ')) note.pop_back();
  return note;
}

#endif

}  // namespace morv
