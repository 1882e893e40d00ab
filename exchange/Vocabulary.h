// A whole database in memory, for export and import: the words in file order
// and the headlines in theirs. At most 32,767 of each, 4.4 MB of words.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "database/DatabaseFiles.h"

namespace morv::exchange {

using morv::kMostRecords;  // database/DatabaseFiles.h

struct Vocabulary {
  std::vector<WordRecord> words;
  std::vector<HeadlineRecord> headlines;
};

// A headline with its words, the form an import or a source builds.
struct Lesson {
  std::string title;
  std::vector<WordRecord> words;
};

// The lessons of a sound vocabulary, in order, and back: the words of lesson
// after lesson, each headline's range its own words (0 and 0 for none).
std::vector<Lesson> LessonsOf(const Vocabulary& v);
Vocabulary FromLessons(std::vector<Lesson> lessons);

// The loaded database (channels 1 and 3).
Vocabulary ReadLoadedDatabase();
// The same read from the two files' bytes: the records the lengths count,
// bytes past the end reading as 0.
Vocabulary VocabularyOfFiles(std::string_view words, std::string_view headlines);

// Record `n` (from 1) of a file of `length`-byte records, where it lies; one
// cut short by the file's end is copied to `padded` and filled out with zero
// bytes. VocabularyOfFiles and the export of a database's files read each
// record so.
inline std::string_view RecordAt(std::string_view file, int n, size_t length, std::string& padded) {
  const size_t at = static_cast<size_t>(n - 1) * length;
  const std::string_view bytes = at < file.size() ? file.substr(at, length) : std::string_view();
  if (bytes.size() == length) return bytes;
  padded.assign(bytes);
  padded.resize(length, '\0');
  return padded;
}

// The two files' bytes.
std::string WordFileBytes(const Vocabulary& v);
std::string HeadlineFileBytes(const Vocabulary& v);

}  // namespace morv::exchange
