// The lookups and small operations the syllable analysis assembles an Amdo
// transcription from. Every lookup scans its built-in table from a start row,
// counting the rows it reads, and fails once the count would pass the bound;
// the first matching row wins. A failed lookup returns nothing and changes
// nothing else. The texts found are views of the built-in tables.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morv {

struct StackLookup {
  int16_t number = 0;  // 0 for a bare vowel, which reads no row
  std::string onset;
};

// "a" -> "a", "i" and "u" -> "E", "e" -> "i", "o" -> "o"; anything else
// (the a-chen "A") unchanged.
std::string AmdoVowel(std::string_view vowel);
char AmdoVowel(char vowel);

// Bounds as the analysis uses them: rows 1 to 168, or rows 79 to 118 for a
// name ending in ":".
std::optional<StackLookup> LookUpStack(std::string_view name);
std::optional<StackLookup> LookUpStack(std::string_view name, int startRow, int bound);

std::optional<std::string_view> LookUpPrefixRule(std::string_view prefix, std::string_view root, int startRow = 1,
                                                 int bound = 103);

// The onset of a classical prefix combination that PrefixTable lacks (b with
// sd, b with sts, m with dr); rows 1 to 103 stay as they are because the drill, the
// charts and the chart slot file number them.
std::optional<std::string_view> LookUpAddedPrefixRule(std::string_view prefix, std::string_view root);

std::optional<std::string_view> LookUpFinalRule(std::string_view final, std::string_view vowel, int startRow = 1,
                                                int bound = 50);

// The reading of the vowel pair (first, second), or nothing.
std::optional<std::string_view> LookUpDoubleVowel(std::string_view first, std::string_view second);

// The display form of a table name; the mark is removed from the caller's
// copy too. Mode "++" shows stack names as they are; any other mode shows a
// prefix a-chung as the a-chung mark.
std::string DisplayPrefix(std::string& name, std::string_view mode);

}  // namespace morv
