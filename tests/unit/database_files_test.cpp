// The word and headline files byte for byte, the counts, the invariant check,
// and the journal's own bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include "database/DatabaseFiles.h"
#include "database/Journal.h"
#include "platform/Platform.h"
#include "program/Program.h"
#include "ui/ProgramState.h"
#include "unit/database_fixture.h"

namespace morv {
namespace {

std::string Hex(std::string_view bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

TEST(DatabaseLayout, RecordNumbersAreLittleEndianSinglePrecision) {
  struct Case {
    int16_t n;
    const char* hex;
  };
  for (const Case& c : {Case{0, "00000000"}, Case{1, "0000803F"}, Case{2, "00000040"}, Case{134, "00000643"},
                        Case{32767, "00FEFF46"}}) {
    EXPECT_EQ(Hex(EncodeRecordNumber(c.n)), c.hex) << c.n;
    EXPECT_EQ(RecordNumberOf(DecodeRecordNumber(EncodeRecordNumber(c.n))), c.n);
  }
}

TEST(DatabaseLayout, StoredNumbersRoundToTheNearestWithHalvesToEven) {
  struct Case {
    float stored;
    int16_t used;
  };
  for (const Case& c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{1.49f, 1}, Case{-0.4f, 0}, Case{1e9f, 32767},
                        Case{-1e9f, -32768}, Case{std::numeric_limits<float>::quiet_NaN(), 0}})
    EXPECT_EQ(RecordNumberOf(c.stored), c.used) << c.stored;
}

TEST(DatabaseLayout, WordRecordsAreTwoBlankPaddedFieldsOf67Bytes) {
  const std::string english67(67, 'x');
  const std::string bytes = EncodeWord({"bo+d'ska+d", english67});
  ASSERT_EQ(bytes.size(), 134u);
  EXPECT_EQ(bytes.substr(0, 10), "bo+d'ska+d");
  EXPECT_EQ(bytes.substr(10, 57), std::string(57, ' '));
  EXPECT_EQ(bytes.substr(67), english67);
  EXPECT_EQ(DecodeWord(bytes).english, english67);

  // Longer texts are cut; trailing blanks never survive a read.
  const WordRecord back = DecodeWord(EncodeWord({"ka", "tea  " + std::string(70, 'y')}));
  EXPECT_EQ(back.english, "tea  " + std::string(62, 'y'));
  EXPECT_EQ(DecodeWord(EncodeWord({"ka   ", "water   "})).english, "water");
  EXPECT_EQ(DecodeWord(EncodeWord({"ka   ", "water   "})).tibetan, "ka");
}

TEST(DatabaseLayout, HeadlineRecordsHoldATitleAndTwoNumbers) {
  const std::string title40(40, 'T');
  const std::string bytes = EncodeHeadline({title40, 3, 7});
  ASSERT_EQ(bytes.size(), 48u);
  EXPECT_EQ(bytes.substr(0, 40), title40);
  EXPECT_EQ(Hex(bytes.substr(40)), "000040400000E040");
  const HeadlineRecord back = DecodeHeadline(bytes);
  EXPECT_EQ(back.title, title40);
  EXPECT_EQ(back.firstWord, 3);
  EXPECT_EQ(back.lastWord, 7);
  // A new headline: blank-padded title, eight zero bytes.
  EXPECT_EQ(Hex(EncodeHeadline({"Lesson 1", 0, 0}).substr(40)), "0000000000000000");
  EXPECT_EQ(EncodeHeadline({"Lesson 1", 0, 0}).substr(8, 32), std::string(32, ' '));
}

TEST(DatabaseLayout, CountsComeFromTheLengthRoundedHalfToEven) {
  struct Case {
    int64_t length;
    int recordLength;
    int16_t count;
  };
  for (const Case& c : {Case{0, 134, 0}, Case{134, 134, 1}, Case{66, 134, 0}, Case{67, 134, 0}, Case{68, 134, 1},
                        Case{201, 134, 2}, Case{335, 134, 2}, Case{96, 48, 2}, Case{int64_t(40000) * 134, 134, 32767}})
    EXPECT_EQ(RecordCount(c.length, c.recordLength), c.count) << c.length << "/" << c.recordLength;
}

TEST(DatabaseLayout, AuxiliaryNamesReplaceTheLastCharacter) {
  EXPECT_EQ(TemporaryName("words.tib"), "words.tit");
  EXPECT_EQ(TemporaryName("words.tih"), "words.tit");
  EXPECT_EQ(JournalName("sub/words.tib"), "sub/words.tij");
  EXPECT_EQ(BaseNameOf("sub/words.tib"), "sub/words");
}

// ---- The invariant check -------------------------------------------------------

std::vector<std::string> Records(const std::string& headlines) {
  const std::string bytes = test::HeadlineBytesOf(headlines);
  std::vector<std::string> out;
  for (size_t at = 0; at < bytes.size(); at += 48) out.push_back(bytes.substr(at, 48));
  return out;
}

TEST(DatabaseInvariants, EachKindOfBreachIsFound) {
  struct Case {
    const char* what;
    int64_t words;
    std::string headlines;
    const char* expected;  // a piece of the one breach reported, or "" for none
  };
  const Case cases[] = {
      {"empty database", 0, "", ""},
      {"sound, with empty headlines between", 5, "a:1-2 b:0-0 c:3-5 d:0-0", ""},
      {"words but no headlines", 2, "", "words 1 to 2 belong to no headline"},
      {"a gap between ranges", 5, "a:1-2 c:4-5", "words 3 to 3 belong to no headline"},
      {"words left over at the end", 5, "a:1-3", "words 4 to 5 belong to no headline"},
      {"not starting at 1", 3, "a:2-3", "words 1 to 1 belong to no headline"},
      {"overlapping", 4, "a:1-3 b:3-4", "overlapping or out of order"},
      {"out of order", 4, "a:3-4 b:1-2", "overlapping or out of order"},
      {"past the end", 3, "a:1-4", "past the last word 3"},
      {"backwards", 3, "a:3-1", "runs backwards"},
      {"one end 0", 3, "a:0-3", "has one end 0"},
  };
  for (const Case& c : cases) {
    const auto records = Records(c.headlines);
    const auto breaches = DatabaseBreaches(c.words * 134, static_cast<int64_t>(records.size()) * 48, records);
    if (std::string(c.expected).empty()) {
      EXPECT_TRUE(breaches.empty()) << c.what << ": " << (breaches.empty() ? "" : breaches[0]);
    } else {
      bool found = false;
      for (const std::string& b : breaches) found = found || b.find(c.expected) != std::string::npos;
      EXPECT_TRUE(found) << c.what << ": " << (breaches.empty() ? "nothing found" : breaches[0]);
    }
  }
}

TEST(DatabaseInvariants, NumbersThatAreNotWholeAndLengthsThatAreNotRecordsAreBreaches) {
  std::string record = EncodeHeadline({"a", 1, 2});
  const float fraction = 1.5f;
  record.replace(40, 4, EncodeRecordNumber(0));
  std::memcpy(record.data() + 40, &fraction, 4);  // little-endian machines only, as the tests run
  auto breaches = DatabaseBreaches(2 * 134, 48, {record});
  ASSERT_FALSE(breaches.empty());
  EXPECT_NE(breaches[0].find("first word 1.5 is not a whole record number"), std::string::npos) << breaches[0];

  record.replace(40, 4, "\xff\xff\xff\xff");  // a NaN
  breaches = DatabaseBreaches(2 * 134, 48, {record});
  ASSERT_FALSE(breaches.empty());
  EXPECT_NE(breaches[0].find("first word is not a number"), std::string::npos) << breaches[0];

  breaches = DatabaseBreaches(2 * 134 + 5, 48 + 1, Records("a:1-2"));
  ASSERT_EQ(breaches.size(), 2u);
  EXPECT_NE(breaches[0].find("word file: length 273"), std::string::npos);
  EXPECT_NE(breaches[1].find("headline file: length 49"), std::string::npos);
}

// ---- The journal's bytes ----------------------------------------------------------

TEST(DatabaseJournal, DecodesOnlyAWholeUntouchedJournal) {
  const std::vector<RecordWrite> writes = {{kWordChannel, 5, EncodeWord({"ka", "one"})},
                                           {kHeadlineChannel, 2, EncodeHeadline({"b", 5, 5})}};
  const std::vector<std::string> journal = EncodeJournal(CopyChange::InsertWord, writes);
  ASSERT_EQ(journal.size(), 3u);

  CopyChange copy = CopyChange::None;
  std::vector<RecordWrite> back;
  ASSERT_TRUE(DecodeJournal(journal, copy, back));
  EXPECT_EQ(copy, CopyChange::InsertWord);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].channel, kWordChannel);
  EXPECT_EQ(back[0].record, 5);
  EXPECT_EQ(back[0].bytes, writes[0].bytes);
  EXPECT_EQ(back[1].bytes, writes[1].bytes);

  struct Damage {
    const char* what;
    size_t record, byte;  // record SIZE_MAX: drop the last record
  };
  for (const Damage& d :
       {Damage{"blank first record", 0, SIZE_MAX - 1}, Damage{"header byte", 0, 10}, Damage{"entry data", 2, 30},
        Damage{"entry number", 1, 1}, Damage{"missing last entry", SIZE_MAX, 0}}) {
    std::vector<std::string> damaged = journal;
    if (d.record == SIZE_MAX)
      damaged.pop_back();
    else if (d.byte == SIZE_MAX - 1)
      damaged[0].assign(kJournalRecordLength, '\0');
    else
      damaged[d.record][d.byte] ^= 0x40;
    EXPECT_FALSE(DecodeJournal(damaged, copy, back)) << d.what;
  }
}

// ---- The probe and the opening ------------------------------------------------------

class DatabaseOpening : public test::ProgramTest {};

TEST_F(DatabaseOpening, CreatesMissingFilesEmptyAndRefusesANameOfZeroBytes) {
  ASSERT_TRUE(OpenDatabase("new"));
  EXPECT_EQ(CountWords(), 0);
  EXPECT_EQ(CountHeadlines(), 0);
  EXPECT_TRUE(std::filesystem::exists("new.tib"));
  EXPECT_TRUE(std::filesystem::exists("new.tih"));
  CloseAllFiles();
  EXPECT_FALSE(OpenDatabase(std::string(3, '\0')));
  EXPECT_FALSE(OpenDatabase(""));
  EXPECT_FALSE(ChannelOpen(kWordChannel));
}

TEST_F(DatabaseOpening, TheProbeLeavesNothingAndReportsAWriteProtectedDisk) {
  ArmErrorRecovery();
  EXPECT_TRUE(ProbeWritable());
  EXPECT_FALSE(std::filesystem::exists(kProbeName));
  keys.InjectFault(70, FileOp::Open, kProbeName);
  TheGlobals().LastFileError = 0;
  EXPECT_FALSE(ProbeWritable());
  EXPECT_EQ(TheGlobals().LastFileError, 70);
  EXPECT_EQ(Text(4, 2, 43), "ERROR: Permission Denied (write protect on)");
  EXPECT_FALSE(std::filesystem::exists(kProbeName));
}

TEST_F(DatabaseOpening, RecordsWrittenReadBackWithoutTrailingBlanks) {
  ASSERT_TRUE(OpenDatabase("db"));
  WriteRecord(kWordChannel, 1,
              EncodeWord({"ka", "a translation of exactly sixty-seven characters, padded to the end!"}));
  WriteRecord(kHeadlineChannel, 1, EncodeHeadline({std::string(40, 'h'), 1, 1}));
  EXPECT_EQ(CountWords(), 1);
  EXPECT_EQ(ReadWord(1).english, "a translation of exactly sixty-seven characters, padded to the end!");
  EXPECT_EQ(ReadHeadline(1).title, std::string(40, 'h'));
  EXPECT_EQ(ReadHeadline(2).firstWord, 0);  // past the end: zeros
}

}  // namespace
}  // namespace morv
