// Record files on channels: record layout, reads past the end, zero-filled
// writes, the error errorCodes the system's failures become, injected faults and
// the recovery's continuations (Retry, GoOn, Unwind) seen from an operation.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/FileErrors.h"
#include "platform/Platform.h"
#include "platform/Recovery.h"
#include "support/ProgramTest.h"

namespace morv {
namespace {

using test::ProgramTest;

using Files = ProgramTest;

TEST_F(Files, RecordsSitAtTheirOffsets) {
  OpenRecordFile("w.tib", 1, 4);
  WriteRecord(1, 2, "bbbb");
  WriteRecord(1, 1, "aaaa");
  WriteRecord(1, 3, "cc");
  EXPECT_EQ(FileLength(1), 12);
  EXPECT_EQ(ReadFile("w.tib"), std::string("aaaabbbbcc\0\0", 12));
  EXPECT_EQ(ReadRecord(1, 2), "bbbb");
}

// The settings record: 55 bytes written on a 134-byte channel.
TEST_F(Files, ShortBufferIsZeroFilledToTheRecordLength) {
  OpenRecordFile("DefDatb.tib", 8, 134);
  WriteRecord(8, 1, std::string(55, 'x'));
  CloseFile(8);
  const std::string bytes = ReadFile("DefDatb.tib");
  ASSERT_EQ(bytes.size(), 134u);
  EXPECT_EQ(bytes.substr(0, 55), std::string(55, 'x'));
  EXPECT_EQ(bytes.substr(55), std::string(79, '\0'));
}

TEST_F(Files, ReadsBeyondTheEndAreZeros) {
  struct Case {
    const char* name;
    std::string contents;
    int length, record;
    std::string expected;
  } cases[] = {
      {"record 1 of an empty file", "", 134, 1, std::string(134, '\0')},
      {"record 2 of a one-record file", std::string(134, 'a'), 134, 2, std::string(134, '\0')},
      {"record partly past the end", "abcdef", 4, 2, std::string("ef\0\0", 4)},
      {"far past the end", "abcd", 4, 1000, std::string(4, '\0')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("f.tib", c.contents);
    OpenRecordFile("f.tib", 2, c.length);
    EXPECT_EQ(ReadRecord(2, c.record), c.expected);
    CloseFile(2);
    EXPECT_EQ(ReadFile("f.tib"), c.contents) << "reading never changes the file";
  }
}

TEST_F(Files, OpenCreatesAMissingFileEmpty) {
  OpenRecordFile("new.tih", 3, 48);
  EXPECT_TRUE(ChannelOpen(3));
  EXPECT_EQ(FileLength(3), 0);
  CloseFile(3);
  EXPECT_FALSE(ChannelOpen(3));
  OpenRecordFile("new.tih", 3, 48);  // a closed channel opens again
  EXPECT_TRUE(ChannelOpen(3));
  CloseAllFiles();
  EXPECT_FALSE(ChannelOpen(3));
}

TEST_F(Files, DeleteAndRename) {
  WriteFile("a.tib", "A");
  RenameFile("a.tib", "b.tib");
  EXPECT_EQ(ReadFile("b.tib"), "A");
  DeleteFile("b.tib");
  struct stat st {};
  EXPECT_NE(::stat("b.tib", &st), 0);
}

// What each failing operation reports, from the conditions a program meets.
TEST_F(Files, FailuresReportTheirCodes) {
  GoOnAfterErrors();
  WriteFile("exists.tib", "x");
  WriteFile("other.tib", "y");
  ::mkdir("folder", 0777);
  struct Case {
    const char* name;
    std::function<void()> call;
    int code;
  } cases[] = {
      {"read on a closed channel", [] { ReadRecord(4, 1); }, 52},
      {"write on a closed channel", [] { WriteRecord(4, 1, "x"); }, 52},
      {"length of a closed channel", [] { FileLength(4); }, 52},
      {"delete a missing file", [] { DeleteFile("missing.tib"); }, 53},
      {"rename a missing file", [] { RenameFile("missing.tib", "x.tib"); }, 53},
      {"rename onto an existing file", [] { RenameFile("exists.tib", "other.tib"); }, 58},
      {"open in a missing folder", [] { OpenRecordFile("nofolder/x.tib", 5, 10); }, 76},
      {"rename into a missing folder", [] { RenameFile("exists.tib", "nofolder/x.tib"); }, 76},
      {"open a folder", [] { OpenRecordFile("folder", 5, 10); }, 75},
      {"delete a folder", [] { DeleteFile("folder"); }, 75},
      {"open an empty name", [] { OpenRecordFile("", 5, 10); }, 64},
      {"open a wildcard name", [] { OpenRecordFile("a*.tib", 5, 10); }, 64},
      {"delete a name with a control byte", [] { DeleteFile("a\x01.tib"); }, 64},
      {"rename to a bad name", [] { RenameFile("exists.tib", "a|b"); }, 64},
      {"open a name too long", [] { OpenRecordFile(std::string(300, 'n'), 5, 10); }, 64},
      {"channel 0", [] { OpenRecordFile("x.tib", 0, 10); }, 52},
      {"record length 0", [] { OpenRecordFile("x.tib", 5, 0); }, 59},
      {"record 0", [] { OpenRecordFile("x.tib", 6, 10), ReadRecord(6, 0); }, 63},
      {"buffer longer than the record", [] { WriteRecord(6, 1, std::string(11, 'x')); }, 59},
      {"channel already open", [] { OpenRecordFile("y.tib", 6, 10); }, 55},
      {"delete a file open on a channel", [] { DeleteFile("x.tib"); }, 55},
      {"rename a file open on a channel", [] { RenameFile("x.tib", "z.tib"); }, 55},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errorCodes.clear();
    c.call();
    ASSERT_EQ(errorCodes.size(), 1u);
    EXPECT_EQ(errorCodes[0], c.code);
  }
  EXPECT_EQ(ReadFile("other.tib"), "y") << "a refused rename replaces nothing";
  EXPECT_EQ(ReadFile("x.tib"), "") << "a refused write writes nothing";
}

// Opens, reads and writes the read-only file "ro.ord"; what happened, in words.
std::string ReadOnlyCase(std::vector<int>& errorCodes) {
  errorCodes.clear();
  OpenRecordFile("ro.ord", 7, 4);
  std::string seen = errorCodes.empty() ? "opened" : "open refused";
  seen += ", read " + ReadRecord(7, 1);
  WriteRecord(7, 1, "zzzz");
  seen += errorCodes == std::vector<int>{70} ? ", write refused with 70" : ", write not refused with 70";
  CloseFile(7);
  std::ifstream in("ro.ord", std::ios::binary);
  std::string bytes(std::istreambuf_iterator<char>(in), {});
  return seen + ", file " + bytes;
}

// Runs `body` in a child process as the unprivileged user "nobody" and
// returns what it returned, or why it could not run.
std::string AsNobody(const std::function<std::string()>& body) {
  const passwd* nobody = ::getpwnam("nobody");
  if (!nobody) return "no user nobody";
  int out[2];
  if (::pipe(out) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(out[0]);
    std::string result = "cannot become nobody";
    if (::setgid(nobody->pw_gid) == 0 && ::setuid(nobody->pw_uid) == 0) result = body();
    (void)!::write(out[1], result.data(), result.size());
    ::_exit(0);
  }
  ::close(out[1]);
  std::string result;
  char buffer[256];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) result.append(buffer, static_cast<size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return result;
}

// Root writes through the permission bits, so the program refuses to write a
// file without them itself; an unprivileged user meets the system's refusal.
// Run as root, the case runs both ways.
TEST_F(Files, ReadOnlyFileOpensForReadingAndRefusesWrites) {
  WriteFile("ro.ord", "abcd");
  ::chmod("ro.ord", 0444);
  GoOnAfterErrors();
  const std::string expected = "opened, read abcd, write refused with 70, file abcd";
  EXPECT_EQ(ReadOnlyCase(errorCodes), expected);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chmod(dir().c_str(), 0755), 0);
    EXPECT_EQ(AsNobody([this] { return ReadOnlyCase(errorCodes); }), expected) << "as an unprivileged user";
  }
}

// The table in RecordFiles.cpp, for the conditions a test cannot easily create.
TEST(FileErrorCodes, MapSystemErrors) {
  struct Case {
    int err;
    FileOp op;
    int code;
  } cases[] = {
      {ENOENT, FileOp::Open, 76},  {ENOENT, FileOp::Delete, 53},  {ENOENT, FileOp::Rename, 53},
      {ENOTDIR, FileOp::Open, 76}, {EEXIST, FileOp::Rename, 58},  {ENOSPC, FileOp::Write, 61},
      {EDQUOT, FileOp::Write, 61}, {EFBIG, FileOp::Write, 61},    {ENAMETOOLONG, FileOp::Open, 64},
      {EMFILE, FileOp::Open, 67},  {EACCES, FileOp::Open, 70},    {EROFS, FileOp::Write, 70},
      {EPERM, FileOp::Delete, 70}, {ENOMEDIUM, FileOp::Open, 71}, {ENXIO, FileOp::Read, 71},
      {EIO, FileOp::Open, 71},     {EIO, FileOp::Read, 57},       {EXDEV, FileOp::Rename, 74},
      {EISDIR, FileOp::Open, 75},  {ELOOP, FileOp::Open, 75},
  };
  for (const Case& c : cases) EXPECT_EQ(FileErrorCode(c.err, c.op), c.code) << "errno " << c.err;
}

TEST_F(Files, InjectedFaultHitsTheNamedFileOnce) {
  GoOnAfterErrors();
  keys.InjectFault(70, FileOp::Write, "DEFDATB.TIB");
  OpenRecordFile("w.tib", 1, 4);
  OpenRecordFile("DefDatb.tib", 8, 4);
  WriteRecord(1, 1, "ok");  // another file: no fault
  EXPECT_TRUE(errorCodes.empty());
  WriteRecord(8, 1, "no");
  EXPECT_EQ(errorCodes, std::vector<int>{70});
  EXPECT_EQ(FileLength(8), 0) << "the failed write had no effect";
  WriteRecord(8, 1, "ok");  // the fault is used up
  EXPECT_EQ(FileLength(8), 4);
  EXPECT_EQ(errorCodes.size(), 1u);
}

TEST_F(Files, RetryRunsTheOperationAgain) {
  keys.InjectFault(71, FileOp::Open, "a.tib");
  keys.InjectFault(71, FileOp::Open, "a.tib");
  int calls = 0;
  SetErrorHandler([&](int code) {
    EXPECT_EQ(code, 71);
    ++calls;
    return Recovery::Retry;
  });
  OpenRecordFile("a.tib", 1, 10);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(ChannelOpen(1));
}

TEST_F(Files, GoOnLeavesTheOperationUndone) {
  GoOnAfterErrors();
  keys.InjectFault(71, FileOp::Open, "a.tib");
  keys.InjectFault(71, FileOp::Read, "b.tib");
  OpenRecordFile("a.tib", 1, 10);
  EXPECT_FALSE(ChannelOpen(1));
  WriteFile("b.tib", "0123456789");
  OpenRecordFile("b.tib", 2, 10);
  EXPECT_EQ(ReadRecord(2, 1), std::string(10, '\0')) << "a failed read gives zeros";
  keys.InjectFault(53, FileOp::Delete, "b.tib");
  CloseFile(2);
  DeleteFile("b.tib");
  EXPECT_EQ(ReadFile("b.tib"), "0123456789");
  EXPECT_EQ(errorCodes, (std::vector<int>{71, 71, 53}));
}

TEST_F(Files, UnwindLeavesTheOperation) {
  keys.InjectFault(64, FileOp::Open, "bad.tib");
  SetErrorHandler([](int code) -> Recovery { throw Unwind{Unwind::Target::DatabasePrompt, code}; });
  try {
    OpenRecordFile("bad.tib", 1, 10);
    ADD_FAILURE() << "no unwind";
  } catch (const Unwind& u) {
    EXPECT_EQ(u.target, Unwind::Target::DatabasePrompt);
    EXPECT_EQ(u.code, 64);
  }
  EXPECT_FALSE(ChannelOpen(1));
}

TEST_F(Files, DefaultHandlerIsFatal) {
  try {
    ReadRecord(9, 1);
    ADD_FAILURE() << "no unwind";
  } catch (const Unwind& u) {
    EXPECT_EQ(u.target, Unwind::Target::Fatal);
    EXPECT_EQ(u.code, 52);
  }
}

TEST_F(Files, RenameDoesNotTouchTheTargetOnRefusal) {
  GoOnAfterErrors();
  keys.InjectFault(70, FileOp::Rename, "a.tib");
  WriteFile("a.tib", "A");
  RenameFile("a.tib", "b.tib");
  EXPECT_EQ(errorCodes, std::vector<int>{70});
  EXPECT_EQ(ReadFile("a.tib"), "A");
}

}  // namespace
}  // namespace morv
