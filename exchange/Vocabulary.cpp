#include "exchange/Vocabulary.h"

#include <iterator>
#include <utility>

#include "platform/Platform.h"

namespace morv::exchange {

std::vector<Lesson> LessonsOf(const Vocabulary& v) {
  std::vector<Lesson> lessons;
  for (const HeadlineRecord& h : v.headlines) {
    Lesson l{h.title, {}};
    for (int n = h.firstWord; n > 0 && n <= h.lastWord && n <= static_cast<int>(v.words.size()); ++n)
      l.words.push_back(v.words[static_cast<size_t>(n - 1)]);
    lessons.push_back(std::move(l));
  }
  return lessons;
}

Vocabulary FromLessons(std::vector<Lesson> lessons) {
  Vocabulary v;
  size_t words = 0;
  for (const Lesson& l : lessons) words += l.words.size();
  v.words.reserve(words);
  v.headlines.reserve(lessons.size());
  for (Lesson& l : lessons) {
    HeadlineRecord h{std::move(l.title), 0, 0};
    if (!l.words.empty()) {
      h.firstWord = static_cast<int16_t>(v.words.size() + 1);
      h.lastWord = static_cast<int16_t>(v.words.size() + l.words.size());
    }
    v.words.insert(v.words.end(), std::make_move_iterator(l.words.begin()), std::make_move_iterator(l.words.end()));
    v.headlines.push_back(std::move(h));
  }
  return v;
}

Vocabulary ReadLoadedDatabase() {
  Vocabulary v;
  const int16_t words = CountWords(), headlines = CountHeadlines();
  // Each file in one read: a full word file is 32,767 records.
  const std::string wordBytes = words > 0 ? ReadRecords(kWordChannel, 1, words) : std::string();
  v.words.reserve(static_cast<size_t>(words));
  for (size_t at = 0; at < wordBytes.size(); at += kWordRecordLength)
    v.words.push_back(DecodeWord(std::string_view(wordBytes).substr(at, kWordRecordLength)));
  const std::string headlineBytes = headlines > 0 ? ReadRecords(kHeadlineChannel, 1, headlines) : std::string();
  for (size_t at = 0; at < headlineBytes.size(); at += kHeadlineRecordLength)
    v.headlines.push_back(DecodeHeadline(std::string_view(headlineBytes).substr(at, kHeadlineRecordLength)));
  return v;
}

Vocabulary VocabularyOfFiles(std::string_view words, std::string_view headlines) {
  std::string padded;
  Vocabulary v;
  const int16_t wordCount = RecordCount(static_cast<int64_t>(words.size()), kWordRecordLength);
  const int16_t headlineCount = RecordCount(static_cast<int64_t>(headlines.size()), kHeadlineRecordLength);
  v.words.reserve(static_cast<size_t>(wordCount));
  for (int n = 1; n <= wordCount; ++n) v.words.push_back(DecodeWord(RecordAt(words, n, kWordRecordLength, padded)));
  for (int n = 1; n <= headlineCount; ++n)
    v.headlines.push_back(DecodeHeadline(RecordAt(headlines, n, kHeadlineRecordLength, padded)));
  return v;
}

std::string WordFileBytes(const Vocabulary& v) {
  std::string bytes;
  bytes.reserve(v.words.size() * kWordRecordLength);
  for (const WordRecord& w : v.words) bytes += EncodeWord(w);
  return bytes;
}

std::string HeadlineFileBytes(const Vocabulary& v) {
  std::string bytes;
  for (const HeadlineRecord& h : v.headlines) bytes += EncodeHeadline(h);
  return bytes;
}

}  // namespace morv::exchange
