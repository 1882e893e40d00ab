// The built-in tables of the Amdo phonetic transcription: the onsets of a
// prefix with its root, the rhymes of a vowel with its final letter, and the
// reading of two vowels in a row. Rows are numbered from 1 at index 0; the
// drill, the charts and the chart slot file number PrefixTable by row, so its
// order is fixed.
#pragma once

#include <array>
#include <string_view>

namespace morv {

struct PrefixRow {
  std::string_view prefix;  // may begin with the mark byte 245 (rows 34, 54)
  std::string_view root;    // a stack name without mark
  std::string_view onset;   // phonetic code
};

struct FinalRow {
  std::string_view final;  // g ng d n b m r l s a
  std::string_view vowel;  // a i u e o
  std::string_view rhyme;
};

struct DoubleVowelRow {
  std::string_view first;
  std::string_view second;
  std::string_view reading;
};

extern const std::array<PrefixRow, 103> PrefixTable;
extern const std::array<FinalRow, 50> FinalTable;
extern const std::array<DoubleVowelRow, 15> DoubleVowelTable;

// Classical prefix combinations PrefixTable lacks, known to the analysis
// only. They are kept apart so that rows 1 to 103 keep their numbers.
extern const std::array<PrefixRow, 3> AddedPrefixTable;

}  // namespace morv
