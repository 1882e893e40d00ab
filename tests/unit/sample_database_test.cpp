// The sample database that ships in data/: its files must hold exactly the
// lessons and words of data/sample-vocabulary.txt (so they are rebuilt when
// the source changes), keep every invariant of a database the program writes,
// and contain only words that the word entry form itself would store: typed
// as they stand, each passes the syllable analysis and comes back unchanged.
// Their spelling is held against the syllables the Tibetan hunspell
// dictionary accepts (tests/data/hunspell-bo-syllables.txt).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "database/DatabaseFiles.h"
#include "input/Analysis.h"
#include "input/InputState.h"
#include "input/TypedText.h"
#include "platform/DataFiles.h"
#include "platform/Platform.h"
#include "program/Program.h"
#include "script/Unicode.h"
#include "support/ProgramTest.h"
#include "ui/ProgramState.h"

namespace morv {
namespace {

std::string SourceFile(const std::string& name) {
  std::ifstream in(std::string(MORVANTE_SOURCE_DIR) + "/data/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Lesson {
  std::string title;
  std::vector<WordRecord> words;
};

// The vocabulary source: "= Title" starts a lesson, "code<TAB>English" is a
// word, "#" lines and empty lines are skipped.
std::vector<Lesson> ReadVocabulary() {
  std::vector<Lesson> lessons;
  std::istringstream in(SourceFile("sample-vocabulary.txt"));
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line.rfind("= ", 0) == 0) {
      lessons.push_back({line.substr(2), {}});
    } else {
      size_t tab = line.find('\t');
      EXPECT_NE(tab, std::string::npos) << line;
      EXPECT_FALSE(lessons.empty()) << line;
      if (tab == std::string::npos || lessons.empty()) continue;
      lessons.back().words.push_back({line.substr(0, tab), line.substr(tab + 1)});
    }
  }
  return lessons;
}

constexpr const char* kRebuild = "rebuild with: morvante-tool make-database data/sample-vocabulary.txt data/sample";

TEST(SampleDatabase, HoldsTheVocabularySourceAndKeepsTheInvariants) {
  const std::string words = SourceFile("sample.tib"), headlines = SourceFile("sample.tih");
  std::vector<std::string> headlineRecords;
  for (size_t at = 0; at + kHeadlineRecordLength <= headlines.size(); at += kHeadlineRecordLength)
    headlineRecords.push_back(headlines.substr(at, kHeadlineRecordLength));
  EXPECT_TRUE(DatabaseBreaches(int64_t(words.size()), int64_t(headlines.size()), headlineRecords).empty());

  const std::vector<Lesson> lessons = ReadVocabulary();
  ASSERT_EQ(headlineRecords.size(), lessons.size()) << kRebuild;
  ASSERT_EQ(words.size() % kWordRecordLength, 0u);
  int expectedFirst = 1;
  for (size_t h = 0; h < lessons.size(); ++h) {
    SCOPED_TRACE(lessons[h].title);
    const HeadlineRecord stored = DecodeHeadline(headlineRecords[h]);
    EXPECT_EQ(stored.title, lessons[h].title) << kRebuild;
    EXPECT_EQ(stored.firstWord, expectedFirst) << kRebuild;
    ASSERT_EQ(stored.lastWord - stored.firstWord + 1, int(lessons[h].words.size())) << kRebuild;
    for (size_t i = 0; i < lessons[h].words.size(); ++i) {
      const size_t at = size_t(stored.firstWord - 1 + int(i)) * kWordRecordLength;
      ASSERT_LE(at + kWordRecordLength, words.size());
      const std::string record = words.substr(at, kWordRecordLength);
      // Fields are blank-padded, never zero-filled.
      EXPECT_EQ(record.find('\0'), std::string::npos);
      const WordRecord word = DecodeWord(record);
      EXPECT_EQ(word.tibetan, lessons[h].words[i].tibetan) << kRebuild;
      EXPECT_EQ(word.english, lessons[h].words[i].english) << kRebuild;
    }
    expectedFirst += int(lessons[h].words.size());
  }
  EXPECT_EQ(size_t(expectedFirst - 1) * kWordRecordLength, words.size()) << kRebuild;
}

TEST(SampleDatabase, SpellsEverySyllableAsTheDictionaryDoes) {
  std::ifstream in(std::string(MORVANTE_SOURCE_DIR) + "/tests/data/hunspell-bo-syllables.txt");
  std::set<std::string> known;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') known.insert(line);
  ASSERT_FALSE(known.empty());
  const std::string tsheg = "\xE0\xBC\x8B";  // U+0F0B, after every syllable
  for (const Lesson& lesson : ReadVocabulary())
    for (const WordRecord& word : lesson.words) {
      const UnicodeResult tibetan = ToUnicode(word.tibetan);
      ASSERT_TRUE(tibetan.ok) << word.tibetan << ": " << tibetan.reason;
      size_t from = 0;
      for (size_t at; (at = tibetan.text.find(tsheg, from)) != std::string::npos; from = at + tsheg.size())
        EXPECT_TRUE(known.count(tibetan.text.substr(from, at - from)))
            << word.tibetan << " (" << word.english << "): " << tibetan.text.substr(from, at - from);
      EXPECT_EQ(from, tibetan.text.size()) << word.tibetan;
    }
}

class SampleWords : public test::ProgramTest {};

TEST_F(SampleWords, AreStoredAsTheWordFormWouldStoreThem) {
  ArmErrorRecovery();
  const std::string glyphs = LocateDataFile("lista.ord");
  ASSERT_FALSE(glyphs.empty());
  SetGraphicsScreen();
  OpenRecordFile(glyphs, 7, 34);
  for (const Lesson& lesson : ReadVocabulary())
    for (const WordRecord& word : lesson.words) {
      SCOPED_TRACE(word.tibetan + " (" + word.english + ")");
      const TypedWord typed = ConvertTypedText(word.tibetan);
      ASSERT_FALSE(typed.refused);
      const AnalysisResult analysis = AnalyseWord(typed.code, AnalysisContext::WordForm);
      ASSERT_TRUE(analysis.passed) << analysis.message;
      EXPECT_EQ(analysis.normalizedCode, word.tibetan);
    }
}

}  // namespace
}  // namespace morv
