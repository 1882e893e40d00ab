// Reads answered from the in-memory copy of a file: they must give exactly
// what the file holds after any write through any channel on it, including a
// write that failed half-way, and files too large for a copy must read the
// same way from the disk.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/Recovery.h"
#include "support/ProgramTest.h"

namespace morv {
namespace {

using test::ProgramTest;

using FileMirror = ProgramTest;

// Two channels on one file (under two names, one a hard link): each write is
// seen at once through the other, whichever channel read first, and so is the
// length the copy answers.
TEST_F(FileMirror, WritesThroughAnyChannelAreSeenByTheOthers) {
  WriteFile("g.ord", "aaaabbbb");
  ASSERT_EQ(::link("g.ord", "link.ord"), 0);
  OpenRecordFile("g.ord", 7, 4);
  OpenRecordFile("link.ord", 3, 4);
  EXPECT_EQ(ReadRecord(7, 2), "bbbb");
  WriteRecord(3, 2, "cc");
  EXPECT_EQ(ReadRecord(7, 2), std::string("cc\0\0", 4));
  WriteRecord(3, 4, "dddd");  // the file grows past a gap
  EXPECT_EQ(FileLength(7), 16);
  EXPECT_EQ(ReadRecord(7, 3), std::string(4, '\0'));
  EXPECT_EQ(ReadRecord(7, 4), "dddd");
  WriteRecord(7, 1, "eeee");
  EXPECT_EQ(ReadRecord(3, 1), "eeee");
  EXPECT_EQ(ReadFile("g.ord"), std::string("eeeecc\0\0\0\0\0\0dddd", 16));
  // A channel opened later shares the copy the first ones keep up to date.
  OpenRecordFile("g.ord", 9, 4);
  WriteRecord(9, 2, "ffff");
  EXPECT_EQ(ReadRecord(7, 2), "ffff");
  EXPECT_EQ(ReadRecord(3, 2), "ffff");
}

// A file opened again after it was closed is read afresh, so a change made
// while no channel had it open is seen.
TEST_F(FileMirror, ReopenedFileIsReadAgain) {
  WriteFile("g.ord", "aaaa");
  OpenRecordFile("g.ord", 7, 4);
  EXPECT_EQ(ReadRecord(7, 1), "aaaa");
  CloseFile(7);
  WriteFile("g.ord", "zzzz");
  OpenRecordFile("g.ord", 7, 4);
  EXPECT_EQ(ReadRecord(7, 1), "zzzz");
}

// A write that stops at the file size limit leaves the bytes it managed to
// write inside the old file; the next read must show them, not the copy of
// the file from before the write.
TEST_F(FileMirror, HalfDoneWriteIsReadFromTheFile) {
  GoOnAfterErrors();
  WriteFile("g.ord", "aaaabb");
  OpenRecordFile("g.ord", 7, 4);
  EXPECT_EQ(ReadRecord(7, 2), std::string("bb\0\0", 4));
  rlimit before{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit small = before;
  small.rlim_cur = 7;
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  WriteRecord(7, 2, "cccc");
  ::setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(errorCodes, std::vector<int>{61});
  const std::string onDisk = ReadFile("g.ord");
  EXPECT_EQ(onDisk, "aaaacc") << "the appended byte is taken off again";
  EXPECT_EQ(FileLength(7), 6);
  EXPECT_EQ(ReadRecord(7, 2), std::string("cc\0\0", 4));
}

// Beyond the size kept in memory the records come from the disk, with the
// same zeros past the end.
TEST_F(FileMirror, LargeFileReadsRecordByRecord) {
  const int length = 1000, records = 8500;  // 8.5 MB, past a full word file's 4.4 MB
  std::string contents;
  for (int n = 0; n < records; ++n) contents += std::string(length, static_cast<char>('a' + n % 26));
  WriteFile("big.tib", contents);
  OpenRecordFile("big.tib", 2, length);
  OpenRecordFile("big.tib", 4, length);
  EXPECT_EQ(ReadRecord(2, records), std::string(length, static_cast<char>('a' + (records - 1) % 26)));
  EXPECT_EQ(ReadRecord(2, records + 1), std::string(length, '\0'));
  WriteRecord(4, 3, "new");
  std::string expected = "new";
  expected.resize(length, '\0');
  EXPECT_EQ(ReadRecord(2, 3), expected);
  // A small file that grows past the size kept in memory goes on reading right.
  WriteFile("grow.tib", "x");
  OpenRecordFile("grow.tib", 5, length);
  EXPECT_EQ(ReadRecord(5, 1).substr(0, 2), std::string("x\0", 2));
  WriteRecord(5, records + 200, "far");
  EXPECT_EQ(ReadRecord(5, records + 200).substr(0, 4), std::string("far\0", 4));
  EXPECT_EQ(ReadRecord(5, 1).substr(0, 2), std::string("x\0", 2));
}

TEST_F(FileMirror, ReadIntoTheCallersBuffer) {
  GoOnAfterErrors();
  WriteFile("g.ord", "abcdefgh");
  OpenRecordFile("g.ord", 7, 4);
  struct Case {
    const char* name;
    int channel, record;
    size_t size;
    std::string expected;
    std::vector<int> errorCodes;
  } cases[] = {
      {"part of a record", 7, 2, 2, "ef", {}},
      {"a whole record", 7, 2, 4, "efgh", {}},
      {"more than a record: zeros after it", 7, 1, 6, std::string("abcd\0\0", 6), {}},
      {"past the end of the file", 7, 3, 4, std::string(4, '\0'), {}},
      {"a closed channel", 6, 1, 3, std::string(3, '\0'), {52}},
      {"record 0", 7, 0, 3, std::string(3, '\0'), {63}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errorCodes.clear();
    std::string out(c.size, '?');
    ReadRecordInto(c.channel, c.record, out);
    EXPECT_EQ(out, c.expected);
    EXPECT_EQ(errorCodes, c.errorCodes);
  }
  // The copy in memory does not hide a fault the back-end injects.
  errorCodes.clear();
  keys.InjectFault(57, FileOp::Read, "g.ord");
  EXPECT_EQ(ReadRecord(7, 1), std::string(4, '\0'));
  EXPECT_EQ(errorCodes, std::vector<int>{57});
}

}  // namespace
}  // namespace morv
