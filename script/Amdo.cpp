// The Amdo lookups. Each scan counts the rows it reads against the caller's
// bound; reading beyond the last row of a table is an internal error handed
// to the recovery as code 4, which during an analysis run unwinds to the
// run's failure step. Should the recovery go on instead, the lookup fails.
#include "script/Amdo.h"

#include "frame/ProgramState.h"
#include "platform/Recovery.h"
#include "script/AmdoTables.h"
#include "script/Glyphs.h"
#include "script/StackTable.h"

namespace morv {

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsVowelLetter(char c) {
  c = Lower(c);
  return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

// Rows are numbered from 1; startRow below 1 counts as row 1.
template <typename Table, typename Match>
std::optional<size_t> Scan(const Table& table, size_t rows, int startRow, int bound, Match match) {
  G().analysisFailed = 0;
  Program().script.lastRowsRead = 0;
  size_t index = startRow < 1 ? 0 : static_cast<size_t>(startRow - 1);
  for (int count = 0;; ++index) {
    if (count + 1 > bound) break;
    if (index >= rows) {
      RecoverFromError(4);
      break;
    }
    ++count;
    Program().script.lastRowsRead = count;
    if (match(table[index])) return index;
  }
  G().analysisFailed = 1;
  return std::nullopt;
}

}  // namespace

std::string AmdoVowel(std::string_view vowel) {
  if (vowel == "i" || vowel == "u") return "E";
  if (vowel == "e") return "i";
  return std::string(vowel);
}

void StripVowel(std::string& unit, int16_t& keep) {
  if (unit.size() <= 1) return;
  const char last = Lower(unit.back());
  if (IsVowelLetter(last)) {
    unit.pop_back();
  } else if (last == ':') {
    const char before = Lower(unit[unit.size() - 2]);
    if (IsVowelLetter(before) && !(IsVowelLetter(unit[0]) && keep != 0))
      unit.replace(unit.size() - 2, 2, ":");
  }
  keep = 0;
}

std::optional<StackLookup> LookUpStack(std::string_view name) {
  if (!name.empty() && name.back() == ':') return LookUpStack(name, 79, 40);
  return LookUpStack(name, 1, 168);
}

std::optional<StackLookup> LookUpStack(std::string_view name, int startRow, int bound) {
  if (name.size() == 1 && IsVowelLetter(name[0])) {
    G().analysisFailed = 0;
    Program().script.lastRowsRead = 0;
    return StackLookup{};
  }
  // The end row is not a stack: the scan stops before it.
  auto found = Scan(StackTable, StackTable.size() - 1, startRow, bound,
                    [&](const StackRow& row) { return WithoutMark(row.name) == name; });
  if (!found) return std::nullopt;
  const int16_t number = StackTable[*found].number;
  return StackLookup{number, ReadGlyph(number).onset};
}

std::optional<std::string> LookUpPrefixRule(std::string_view prefix, std::string_view root,
                                            int startRow, int bound) {
  auto found = Scan(PrefixTable, PrefixTable.size(), startRow, bound, [&](const PrefixRow& row) {
    return WithoutMark(row.prefix) == prefix && row.root == root;
  });
  if (!found) return std::nullopt;
  return std::string(PrefixTable[*found].onset);
}

std::optional<std::string> LookUpAddedPrefixRule(std::string_view prefix, std::string_view root) {
  for (const auto& row : AddedPrefixTable)
    if (row.prefix == prefix && row.root == root) {
      G().analysisFailed = 0;
      return std::string(row.onset);
    }
  G().analysisFailed = 1;
  return std::nullopt;
}

std::optional<std::string> LookUpFinalRule(std::string_view final, std::string_view vowel,
                                           int startRow, int bound) {
  if (final.size() == 1 && IsVowelLetter(final[0])) final = "a";
  auto found = Scan(FinalTable, FinalTable.size(), startRow, bound, [&](const FinalRow& row) {
    return WithoutMark(row.final) == final && row.vowel == vowel;
  });
  if (!found) return std::nullopt;
  return std::string(FinalTable[*found].rhyme);
}

std::optional<std::string> LookUpDoubleVowel(std::string_view first, std::string_view second) {
  for (const auto& row : DoubleVowelTable)
    if (row.first == first && row.second == second) return std::string(row.reading);
  return std::nullopt;
}

std::string DisplayPrefix(std::string& name, std::string_view mode) {
  if (!name.empty() && (name[0] == '!' || name[0] == '*' || name[0] == '\xF5')) name.erase(0, 1);
  if (mode == "++") return name;
  if (!name.empty() && Lower(name[0]) == 'a') return std::string(CurrentAchungMark());
  return name;
}

}  // namespace morv
