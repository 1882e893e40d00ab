#include "platform/WorkingFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/DataFiles.h"

namespace morv {

namespace {

constexpr const char* kSampleFiles[] = {"sample.tib", "sample.tih"};  // the pair of kSampleDatabase

bool Exists(const char* name) {
  struct stat st {};
  return ::lstat(name, &st) == 0 || errno != ENOENT;  // a dangling link is a learner's file too
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The whole file at `path`, read in blocks (the web page's file system
// answers a stream's reads a byte at a time).
bool ReadWhole(const std::string& path, std::string& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char block[1 << 16];
  bool good = true;
  for (;;) {
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      good = n == 0;
      break;
    }
    bytes.append(block, static_cast<size_t>(n));
  }
  ::close(fd);
  return good;
}

bool LinksUnsupported(int err) {
  return err == ENOSYS || err == EPERM || err == EOPNOTSUPP || err == EXDEV || err == EMLINK;
}

// Writes `bytes` as the new file `name` in the current directory. The bytes
// go to a temporary file first, which is then linked to the name, so an
// interrupted write leaves no half file behind and a file that appeared in
// the meantime is kept (`linked` tells whether the name is now the copy).
std::string WriteNew(const std::string& bytes, const char* name, bool& linked) {
  linked = false;
  std::string temp = std::string(".") + name + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return std::string("cannot write ") + name + ": " + std::strerror(errno);
  const mode_t mask = ::umask(0);  // a temporary file is private; the new file is an ordinary one
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  const int saved = errno;
  ::close(fd);
  std::string error;
  if (!written)
    error = std::string("cannot write ") + name + ": " + std::strerror(saved);
  else if (::link(temp.c_str(), name) == 0)
    linked = true;
  else if (LinksUnsupported(errno) && !Exists(name) && ::rename(temp.c_str(), name) == 0)
    linked = true;  // no hard links here (the web page's folder, FAT): test, then rename
  else if (errno != EEXIST)
    error = std::string("cannot write ") + name + ": " + std::strerror(errno);
  ::unlink(temp.c_str());
  return error;
}

// Copies the shipped file into the current directory under its own name.
std::string CopyIn(const std::string& from, const char* name, bool& linked) {
  linked = false;
  std::string bytes;
  if (!ReadWhole(from, bytes)) return "cannot read " + from;
  return WriteNew(bytes, name, linked);
}

}  // namespace

std::string ChooseWorkingFolder(const std::string& option) {
  if (!option.empty()) return option;
  if (const char* env = std::getenv("MORVANTE_WORKDIR"); env && *env) return env;
  std::string home;
  if (const char* env = std::getenv("HOME"); env && *env) {
    home = env;
  } else if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir) {
    home = account->pw_dir;
  }
  if (home.empty()) return {};
  if (home.back() != '/') home += '/';
  return home + "morvante";
}

WorkingFolderSetUp EnterWorkingFolder(const std::string& folder, const SampleSettings& settings) {
  WorkingFolderSetUp result;
  if (folder.empty()) {
    result.error = "no home folder is known; name a working folder with --workdir";
    return result;
  }
  std::error_code ec;
  result.created = std::filesystem::create_directories(folder, ec);
  if (ec) {
    result.error = "cannot create the working folder " + folder + ": " + ec.message();
    return result;
  }
  if (::chdir(folder.c_str()) != 0) {
    result.error = "cannot enter the working folder " + folder + ": " + std::strerror(errno);
    return result;
  }
  if (Exists(kSampleFiles[0]) || Exists(kSampleFiles[1])) return result;
  std::string sources[2];
  for (int i = 0; i < 2; ++i) {
    sources[i] = LocateDataFile(kSampleFiles[i]);
    if (sources[i].empty()) return result;  // an install without the sample: nothing to offer
  }
  bool linked[2] = {};
  for (int i = 0; i < 2; ++i) {
    result.error = CopyIn(sources[i], kSampleFiles[i], linked[i]);
    if (!result.error.empty()) {
      if (linked[0]) ::unlink(kSampleFiles[0]);  // no half pair: the next start tries again
      return result;
    }
  }
  result.sampleCopied = linked[0] && linked[1];
  // A settings file of the learner's is never changed, and none is made for
  // a sample the learner had a half of already.
  if (result.sampleCopied && !settings.file.empty() && !Exists(settings.file.c_str())) {
    bool written = false;
    result.error = WriteNew(settings.bytes, settings.file.c_str(), written);
  }
  return result;
}

}  // namespace morv
