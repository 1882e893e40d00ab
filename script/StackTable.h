// The letter-stack table, the walk that splits a romanized word into letter
// units, and Turrell Wylie output.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morv {

struct StackRow {
  std::string_view name;  // may begin with a mark: "!", "*" or the byte 245
  int16_t number;
};

// The letter stacks the program knows; their glyph records are numbered alike.
inline constexpr int kStackCount = 168;

// Rows 1 to 168 at indexes 0 to 167, the end row ("-", 0) at index 168.
extern const std::array<StackRow, kStackCount + 1> StackTable;

// The name without one leading mark.
std::string_view WithoutMark(std::string_view name);

int16_t FindStack(std::string_view name, bool longSearch);

// The same scan without the error recovery: 0 when no row matches.
int16_t FindStackOrZero(std::string_view name, bool longSearch);

struct StackUnit {
  int16_t stack = 0;
  char vowel = 'a';    // always lower case
  char separator = 0;  // '+', '\'' or 0 for the last unit of the word
};

// Reads the units of a word one at a time, as the drawing consumes them.
class UnitReader {
 public:
  // A quiet reader gives stack 0 for a unit no row matches instead of
  // raising the internal error.
  explicit UnitReader(std::string_view word, bool quiet = false);
  bool Next(StackUnit& unit);

 private:
  std::string word_;
  size_t p_ = 0;
  bool quiet_ = false;
};

// The unit of `word` (its mark already taken off) from `p` on, as a quiet
// reader reads it, `p` moved past it; false at the end of the word.
bool NextUnit(std::string_view word, size_t& p, StackUnit& unit);

// The stack of one unit (a text without "+" or "'") as a quiet reader reads
// it: its number, 0 for none of the table, or nothing when the unit holds no
// letter at all.
std::optional<int16_t> StackOfUnit(std::string_view unit);

// The word in Turrell Wylie, with the a-chung written as `achungMark` ("'",
// "v" or empty).
std::string WylieText(std::string_view word, std::string_view achungMark);
// The same, appended to `out`.
void AppendWylieText(std::string& out, std::string_view word, std::string_view achungMark);

// The a-chung as Wylie output writes it: the option's mark in edition 1.3,
// always the apostrophe in edition 1.2.
std::string_view CurrentAchungMark();

}  // namespace morv
