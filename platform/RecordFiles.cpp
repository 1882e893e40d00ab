// Record files on channels: fixed-length records addressed by number, no
// header, bytes past the end of the file reading as 0.
//
// Each channel is one POSIX descriptor read and written with pread/pwrite at
// (n-1)*L, so no file position is shared between operations. A file that
// exists but may only be read (a data file installed read-only, a database
// the learner protected: the system refuses writing, or no one has write
// permission) opens for reading; writing it then fails with 70. A file open on a channel cannot be
// deleted or renamed (55): its channel would go on writing a file nobody can
// find.
//
// Every operation asks the back-end first whether a fault is injected for it,
// then does its work; a failure goes to RecoverFromError and the operation
// runs again on Retry. Every operation that may have changed the disk (an
// opening may create the file) tells the back-end so afterwards, for a
// back-end whose files live in memory and must be saved (the web page).
//
// Reads of a file up to the size of a full word file are answered from a
// copy of its bytes (a mirror) taken at the first read, and so is its length:
// the analysis reads a glyph record for every syllable, and the browser a word
// record for every row and both file lengths on every page, and a system call
// each costs more than the rest of the work. The mirror belongs to the file, not to the channel: every channel
// open on the same file (same device and inode) shares it, and every write
// through any of them updates it after the system's write succeeded; a failed
// write, which may have changed part of the record, drops it, and the next
// read takes a fresh copy. The program keeps its files to itself while they
// are open, so a change made by another process is not looked for. Each
// opening and each write or cut takes a new number from one clock, so that a
// channel's version (ChannelVersion) names what its reads answer.
//
// The system's errors map onto the program's codes as follows (the codes the
// error recovery acts on are 64, 70 and 71; every other is unexpected):
//
//   errno                                   operation          code
//   -------------------------------------   ----------------   -----------------------
//   (channel not open)                      record ops, length 52 bad file number
//   ENOENT                                  delete, rename     53 file not found
//   ENOENT                                  open, rename's     76 path not found
//                                            target
//   (channel already open, file open)       open, del, rename  55 file already open
//   EIO on read or write of data            read, write        57 device I/O error
//   EEXIST, ENOTEMPTY                       rename             58 file already exists
//   (record length outside 1..32767,        open, write        59 bad record length
//    or a buffer longer than the record)
//   ENOSPC, EDQUOT, EFBIG                   any                61 disk full
//   (record number below 1)                 read, write        63 bad record number
//   ENAMETOOLONG, EILSEQ, EINVAL, (bad      any                64 bad file name
//    characters, see BadFileName)
//   EMFILE, ENFILE                          any                67 too many files
//   EACCES, EPERM, EROFS, ETXTBSY,          any                70 permission denied
//    EBADF (a channel opened read-only)
//   ENOMEDIUM, ENXIO, ENODEV, ENOTCONN,     any                71 disk not ready
//    ETIMEDOUT, EHOSTDOWN, ESTALE, EAGAIN
//   EXDEV                                   rename             74 rename across disks
//   EISDIR, ELOOP, EBUSY, EMLINK and        any                75 path/file access error
//    anything else
//   ENOTDIR                                 any                76 path not found
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>

#include "platform/Attempt.h"
#include "platform/Backend.h"
#include "platform/FileErrors.h"
#include "platform/Platform.h"
#include "platform/PlatformState.h"

namespace morv {

namespace {

// Files larger than this are read record by record. A full word file (32,767
// records of 134 bytes, 4.4 MB) and a full headline file lie below it.
constexpr off_t kMirrorLimit = 8 << 20;

using Mirror = FileMirror;
using Channel = FileChannel;

std::map<int, Channel>& Channels() { return ThePlatform().channels; }

Channel* Find(int channel) {
  auto& channels = Channels();
  auto it = channels.find(channel);
  return it == channels.end() ? nullptr : &it->second;
}

// Whether `name` is the file behind one of the open channels.
bool OpenOnAChannel(const std::string& name) {
  struct stat target {};
  if (::stat(name.c_str(), &target) != 0) return false;
  for (auto& [number, ch] : Channels()) {
    struct stat open {};
    if (::fstat(ch.fd, &open) == 0 && open.st_dev == target.st_dev && open.st_ino == target.st_ino) return true;
  }
  return false;
}

// The clock of ChannelVersion, for the whole process: a channel of a fresh
// platform state never takes a number an old one had.
uint64_t NextVersion() {
  static std::atomic<uint64_t> clock{0};
  return ++clock;
}

int Injected(FileOp op, const std::string& name) { return TheBackend().InjectedFault(op, name); }

// Tells the back-end that the disk may have changed (see Backend::FilesChanged).
void Changed() { TheBackend().FilesChanged(); }

std::shared_ptr<Mirror> SharedMirror(dev_t device, ino_t inode) {
  for (auto& [number, ch] : Channels())
    if (ch.inode != 0 && ch.device == device && ch.inode == inode) return ch.mirror;
  return std::make_shared<Mirror>();
}

// Takes the copy of the whole file; false (mirror left invalid) when the
// file is too large or cannot be read in one go, the record read then
// reporting whatever the system says.
bool LoadMirror(const Channel& ch) {
  Mirror& m = *ch.mirror;
  if (m.valid) return true;
  if (m.tooLarge) return false;
  struct stat st {};
  if (::fstat(ch.fd, &st) != 0) return false;
  if (st.st_size > kMirrorLimit) {
    m.tooLarge = true;
    return false;
  }
  m.bytes.assign(static_cast<size_t>(st.st_size), '\0');
  size_t done = 0;
  while (done < m.bytes.size()) {
    const ssize_t got = ::pread(ch.fd, m.bytes.data() + done, m.bytes.size() - done, static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  m.bytes.resize(done);
  m.valid = true;
  return true;
}

// Brings the mirror up to date with bytes the system has just written.
void MirrorWrite(Mirror& m, off_t offset, std::string_view bytes) {
  m.written = NextVersion();
  if (!m.valid) return;
  const size_t end = static_cast<size_t>(offset) + bytes.size();
  if (end > static_cast<size_t>(kMirrorLimit)) {
    m.valid = false;
    m.tooLarge = true;
    m.bytes.clear();
    return;
  }
  if (end > m.bytes.size()) m.bytes.resize(end, '\0');
  std::memcpy(m.bytes.data() + offset, bytes.data(), bytes.size());
}

void DropMirror(Mirror& m) {
  m.valid = false;
  m.bytes.clear();
  m.written = NextVersion();
}

// Reads L bytes of record `record` into `out` (out.size() bytes, the part
// beyond L zero); 0 or the error code.
int ReadInto(const Channel& ch, int record, std::span<char> out, size_t span = 0) {
  const size_t want = std::min(out.size(), span != 0 ? span : static_cast<size_t>(ch.length));
  const off_t offset = static_cast<off_t>(record - 1) * ch.length;
  if (LoadMirror(ch)) {
    const std::string& bytes = ch.mirror->bytes;
    size_t got = 0;
    if (static_cast<size_t>(offset) < bytes.size()) {
      got = std::min(want, bytes.size() - static_cast<size_t>(offset));
      std::memcpy(out.data(), bytes.data() + offset, got);
    }
    std::fill(out.begin() + static_cast<ptrdiff_t>(got), out.end(), '\0');
    return 0;
  }
  std::fill(out.begin(), out.end(), '\0');
  size_t done = 0;
  while (done < want) {
    const ssize_t got = ::pread(ch.fd, out.data() + done, want - done, offset + static_cast<off_t>(done));
    if (got < 0) {
      if (errno == EINTR) continue;
      const int code = FileErrorCode(errno, FileOp::Read);
      std::fill(out.begin(), out.end(), '\0');
      return code;
    }
    if (got == 0) break;  // the end of the file: the rest stays 0
    done += static_cast<size_t>(got);
  }
  return 0;
}

}  // namespace

bool BadFileName(const std::string& name) {
  if (name.empty()) return true;
  for (unsigned char ch : name)
    if (ch < 32 || ch == '*' || ch == '?' || ch == '"' || ch == '<' || ch == '>' || ch == '|') return true;
  return false;
}

int FileErrorCode(int err, FileOp op) {
  switch (err) {
    case ENOENT: return (op == FileOp::Delete || op == FileOp::Rename) ? kFileNotFound : kPathNotFound;
    case ENOTDIR: return kPathNotFound;
    case EEXIST:
    case ENOTEMPTY: return op == FileOp::Rename ? kFileExists : kAccess;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kDiskFull;
    case ENAMETOOLONG:
    case EILSEQ:
    case EINVAL: return kBadName;
    case EMFILE:
    case ENFILE: return kTooManyFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
    case EBADF: return kPermission;
    case EIO: return (op == FileOp::Read || op == FileOp::Write) ? kDeviceIO : kNotReady;
    case ENOMEDIUM:
    case ENXIO:
    case ENODEV:
    case ENOTCONN:
    case ETIMEDOUT:
    case EHOSTDOWN:
    case ESTALE:
    case EAGAIN: return kNotReady;
    case EXDEV: return kRenameAcrossDisks;
    default: return kAccess;
  }
}

void OpenRecordFile(const std::string& name, int channel, int recordLength) {
  detail::Attempt([&] {
    if (channel < 1 || channel > 255) return kBadFileNumber;
    if (Find(channel)) return kFileAlreadyOpen;
    if (recordLength < 1 || recordLength > 32767) return kBadRecordLength;
    if (BadFileName(name)) return kBadName;
    if (int fault = Injected(FileOp::Open, name)) return fault;
    int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
      const int writeError = errno;
      fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) errno = writeError;
    }
    if (fd < 0) return FileErrorCode(errno, FileOp::Open);
    struct stat st {};
    bool known = ::fstat(fd, &st) == 0;
    // A file nobody is allowed to write was protected on purpose, even when
    // the system would let this user (the administrator) write it anyway.
    if (known && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0 && (::fcntl(fd, F_GETFL) & O_ACCMODE) != O_RDONLY) {
      const int readOnly = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
      if (readOnly >= 0) {
        ::close(fd);
        fd = readOnly;
        known = ::fstat(fd, &st) == 0;
      }
    }
    if (known && S_ISDIR(st.st_mode)) {
      ::close(fd);
      return kAccess;
    }
    // A file whose identity is unknown gets a mirror of its own.
    Channels()[channel] = Channel{name,         fd,
                                  recordLength, st.st_dev,
                                  st.st_ino,    known ? SharedMirror(st.st_dev, st.st_ino) : std::make_shared<Mirror>(),
                                  NextVersion()};
    Changed();  // the file may have been created
    return 0;
  });
}

std::string ReadRecord(int channel, int record) {
  std::string buffer;
  detail::Attempt([&] {
    const Channel* ch = Find(channel);
    if (!ch) return kBadFileNumber;
    buffer.assign(static_cast<size_t>(ch->length), '\0');
    if (record < 1) return kBadRecordNumber;
    if (int fault = Injected(FileOp::Read, ch->name)) return fault;
    return ReadInto(*ch, record, buffer);
  });
  return buffer;
}

std::string ReadRecords(int channel, int first, int count) {
  std::string buffer;
  detail::Attempt([&] {
    const Channel* ch = Find(channel);
    if (!ch) return kBadFileNumber;
    if (first < 1) return kBadRecordNumber;
    buffer.assign(static_cast<size_t>(std::max(count, 0)) * static_cast<size_t>(ch->length), '\0');
    if (int fault = Injected(FileOp::Read, ch->name)) return fault;
    const int code = ReadInto(*ch, first, buffer, buffer.size());
    if (code != 0) std::fill(buffer.begin(), buffer.end(), '\0');
    return code;
  });
  return buffer;
}

void ReadRecordInto(int channel, int record, std::span<char> out) {
  detail::Attempt([&] {
    const Channel* ch = Find(channel);
    int code = !ch ? kBadFileNumber : record < 1 ? kBadRecordNumber : Injected(FileOp::Read, ch->name);
    if (code != 0) {
      std::fill(out.begin(), out.end(), '\0');
      return code;
    }
    // A record that lies wholly in the mirror, as the glyph and stroke
    // records do, is copied straight from it: drawing a page of the browser
    // reads a hundred of them.
    const Mirror& m = *ch->mirror;
    const size_t offset = static_cast<size_t>(record - 1) * static_cast<size_t>(ch->length);
    if (m.valid && out.size() <= static_cast<size_t>(ch->length) && offset + out.size() <= m.bytes.size()) {
      std::copy_n(m.bytes.data() + offset, out.size(), out.data());
      return 0;
    }
    return ReadInto(*ch, record, out);
  });
}

namespace {

// Writes `bytes` (whole records) from record `record` on; 0 or the error code.
// A failed write has no effect: a partly appended part is taken off again.
int WriteAt(const Channel& ch, int record, std::string_view bytes) {
  const off_t offset = static_cast<off_t>(record - 1) * ch.length;
  struct stat before {};
  const bool sized = ::fstat(ch.fd, &before) == 0;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::pwrite(ch.fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      const int code = FileErrorCode(put < 0 ? errno : ENOSPC, FileOp::Write);
      if (sized && done > 0 && offset + static_cast<off_t>(done) > before.st_size)
        (void)!::ftruncate(ch.fd, std::max<off_t>(before.st_size, offset));
      DropMirror(*ch.mirror);
      if (done > 0) Changed();
      return code;
    }
    done += static_cast<size_t>(put);
  }
  MirrorWrite(*ch.mirror, offset, bytes);
  Changed();
  return 0;
}

}  // namespace

void WriteRecord(int channel, int record, std::string_view data) {
  detail::Attempt([&] {
    const Channel* ch = Find(channel);
    if (!ch) return kBadFileNumber;
    if (record < 1) return kBadRecordNumber;
    if (data.size() > static_cast<size_t>(ch->length)) return kBadRecordLength;
    if (int fault = Injected(FileOp::Write, ch->name)) return fault;
    std::string bytes(data);
    bytes.resize(static_cast<size_t>(ch->length), '\0');
    return WriteAt(*ch, record, bytes);
  });
}

void WriteRecords(int channel, int first, std::string_view bytes) {
  detail::Attempt([&] {
    const Channel* ch = Find(channel);
    if (!ch) return kBadFileNumber;
    if (first < 1) return kBadRecordNumber;
    if (bytes.size() % static_cast<size_t>(ch->length) != 0) return kBadRecordLength;
    if (bytes.empty()) return 0;
    if (int fault = Injected(FileOp::Write, ch->name)) return fault;
    return WriteAt(*ch, first, bytes);
  });
}

int32_t FileLength(int channel) {
  int32_t length = 0;
  detail::Attempt([&] {
    const Channel* ch = Find(channel);
    if (!ch) return kBadFileNumber;
    if (int fault = Injected(FileOp::Length, ch->name)) return fault;
    if (ch->mirror->valid) {
      length = static_cast<int32_t>(ch->mirror->bytes.size());
      return 0;
    }
    struct stat st {};
    if (::fstat(ch->fd, &st) != 0) return FileErrorCode(errno, FileOp::Length);
    length = st.st_size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(st.st_size);
    return 0;
  });
  return length;
}

void CutFile(int channel, int records) {
  detail::Attempt([&] {
    const Channel* ch = Find(channel);
    if (!ch) return kBadFileNumber;
    if (records < 0) return kBadRecordNumber;
    if (int fault = Injected(FileOp::Write, ch->name)) return fault;
    struct stat st {};
    if (::fstat(ch->fd, &st) != 0) return FileErrorCode(errno, FileOp::Length);
    const off_t length = static_cast<off_t>(records) * ch->length;
    if (st.st_size <= length) return 0;
    if (::ftruncate(ch->fd, length) != 0) return FileErrorCode(errno, FileOp::Write);
    DropMirror(*ch->mirror);
    Changed();
    return 0;
  });
}

void CloseFile(int channel) {
  auto it = Channels().find(channel);
  if (it == Channels().end()) return;
  ::close(it->second.fd);
  Channels().erase(it);
}

void CloseAllFiles() {
  for (auto& [number, ch] : Channels()) ::close(ch.fd);
  Channels().clear();
}

bool ChannelOpen(int channel) { return Find(channel) != nullptr; }

uint64_t ChannelVersion(int channel) {
  const Channel* ch = Find(channel);
  if (!ch || !ch->mirror->valid || TheBackend().FaultsArmed()) return 0;
  // Every change takes a new number from the clock, above all before it.
  return std::max(ch->opened, ch->mirror->written);
}

void DeleteFile(const std::string& name) {
  detail::Attempt([&] {
    if (BadFileName(name)) return kBadName;
    if (int fault = Injected(FileOp::Delete, name)) return fault;
    struct stat st {};
    if (::stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return kAccess;
    if (OpenOnAChannel(name)) return kFileAlreadyOpen;
    if (::unlink(name.c_str()) != 0) return FileErrorCode(errno, FileOp::Delete);
    Changed();
    return 0;
  });
}

// The target must not exist: the system's rename would silently replace it.
void RenameFile(const std::string& oldName, const std::string& newName) {
  detail::Attempt([&] {
    if (BadFileName(oldName) || BadFileName(newName)) return kBadName;
    if (int fault = Injected(FileOp::Rename, oldName)) return fault;
    struct stat st {};
    if (::lstat(oldName.c_str(), &st) != 0) return FileErrorCode(errno, FileOp::Rename);
    if (OpenOnAChannel(oldName) || OpenOnAChannel(newName)) return kFileAlreadyOpen;
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, oldName.c_str(), AT_FDCWD, newName.c_str(), RENAME_NOREPLACE) == 0) {
      Changed();
      return 0;
    }
    if (errno == ENOENT) return kPathNotFound;  // the file exists, so the target's folder does not
    if (errno != EINVAL && errno != ENOSYS) return FileErrorCode(errno, FileOp::Rename);
#endif
    // A system or file system without no-replace renames: test, then rename.
    if (::lstat(newName.c_str(), &st) == 0) return kFileExists;
    if (::rename(oldName.c_str(), newName.c_str()) != 0) return FileErrorCode(errno, FileOp::Rename);
    Changed();
    return 0;
  });
}

void SyncFile(int channel) {
  detail::Attempt([&] {
    const Channel* ch = Find(channel);
    if (!ch) return kBadFileNumber;
    if (int fault = Injected(FileOp::Sync, ch->name)) return fault;
    if (::fsync(ch->fd) != 0 && errno != EINVAL && errno != EROFS && errno != EBADF)
      return FileErrorCode(errno, FileOp::Write);
    Changed();
    return 0;
  });
}

void SyncFolderOf(const std::string& fileName) {
  const size_t slash = fileName.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : fileName.substr(0, slash);
  detail::Attempt([&] {
    if (int fault = Injected(FileOp::Sync, folder)) return fault;
    // A folder that cannot be opened or forced (some file systems refuse)
    // is left to the system: the data of the files has reached the disk.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
      (void)::fsync(fd);
      ::close(fd);
    }
    return 0;
  });
}

bool ChannelWritable(int channel) {
  const Channel* ch = Find(channel);
  return ch && (::fcntl(ch->fd, F_GETFL) & O_ACCMODE) != O_RDONLY;
}

void RequireWritable(int channel) {
  detail::Attempt([&] {
    const Channel* ch = Find(channel);
    if (!ch) return kBadFileNumber;
    if (int fault = Injected(FileOp::Inspect, ch->name)) return fault;
    if (!ChannelWritable(channel)) return kPermission;
    // Protected since it was opened: the learner's choice counts from then on.
    struct stat st {};
    if (::fstat(ch->fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0) return kPermission;
    return 0;
  });
}

FileFacts InspectFile(const std::string& name) {
  FileFacts facts;
  detail::Attempt([&] {
    facts = FileFacts{};
    if (BadFileName(name)) return kBadName;
    if (int fault = Injected(FileOp::Inspect, name)) return fault;
    struct stat st {};
    if (::lstat(name.c_str(), &st) != 0) {
      if (errno == ENOTDIR) {
        facts.folderMissing = true;
        return 0;
      }
      if (errno != ENOENT) return FileErrorCode(errno, FileOp::Open);
      const size_t slash = name.rfind('/');
      if (slash != std::string::npos && slash > 0) {
        struct stat folder {};
        facts.folderMissing = ::stat(name.substr(0, slash).c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode);
      }
      return 0;
    }
    facts.link = S_ISLNK(st.st_mode);
    if (::stat(name.c_str(), &st) != 0) {
      if (errno == ENOENT || errno == ENOTDIR) return 0;  // a link that leads nowhere
      return FileErrorCode(errno, FileOp::Open);
    }
    facts.exists = true;
    facts.regular = S_ISREG(st.st_mode);
    facts.size = static_cast<int64_t>(st.st_size);
    return 0;
  });
  return facts;
}

}  // namespace morv
