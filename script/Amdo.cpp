// The Amdo lookups. Each lookup is a scan from the caller's start row that
// counts the rows it reads against the caller's bound, the first matching
// row winning (answered from an index of the rows, with the scan's result); reading beyond the last row of a table is
// an internal error handed to the recovery as code 4, which during an analysis run unwinds to the run's failure step.
// Should the recovery go on instead, the lookup fails.
#include "script/Amdo.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/FileErrors.h"
#include "platform/Platform.h"
#include "platform/Recovery.h"
#include "platform/Strings.h"
#include "script/AmdoTables.h"
#include "script/ScriptState.h"
#include "script/StackTable.h"
#include "ui/Channels.h"
#include "ui/ProgramState.h"

namespace morv {

namespace {

// The rows of a table that carry each key (a name, or two names joined by a
// zero byte), in table order. A lookup then gives exactly what the linear
// scan from the start row gives: the first matching row at or after it,
// provided the scan reaches it within the bound, with the same count of rows
// read and the same failures. Every key of the tables is at most 6 bytes, so
// a key is packed into one number (its bytes and its length); a longer one
// matches no row.
using Key = uint64_t;
constexpr Key kNoKey = ~Key{0};

Key PackKey(std::string_view a) {
  if (a.size() > 7) return kNoKey;
  Key key = Key{a.size()} << 56;
  for (size_t i = 0; i < a.size(); ++i) key |= Key{static_cast<unsigned char>(a[i])} << (8 * i);
  return key;
}

// The same number as packing a, a zero byte and b.
Key PackKey(std::string_view a, std::string_view b) {
  const size_t n = a.size() + b.size() + 1;
  if (n > 7) return kNoKey;
  Key key = Key{n} << 56;
  for (size_t i = 0; i < a.size(); ++i) key |= Key{static_cast<unsigned char>(a[i])} << (8 * i);
  for (size_t i = 0; i < b.size(); ++i) key |= Key{static_cast<unsigned char>(b[i])} << (8 * (a.size() + 1 + i));
  return key;
}

// An open-addressed hash of the keys; each slot names its key's rows, kept in
// table order in one array.
class RowIndex {
 public:
  void Add(Key key, size_t row) { pending_.push_back({key, static_cast<uint8_t>(row)}); }

  // Called once, after the last Add.
  void Build() {
    std::stable_sort(pending_.begin(), pending_.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (size_t i = 0; i < pending_.size();) {
      const Key key = pending_[i].first;
      Slot& slot = slots_[FreeSlot(key)];
      slot.key = key;
      slot.first = static_cast<uint16_t>(rows_.size());
      for (; i < pending_.size() && pending_[i].first == key; ++i) rows_.push_back(pending_[i].second);
      slot.count = static_cast<uint16_t>(rows_.size() - slot.first);
    }
    pending_.clear();
  }

  std::span<const uint8_t> Find(Key key) const {
    if (key == kNoKey) return {};
    for (size_t i = Hash(key);; i = (i + 1) % kSlots) {
      const Slot& slot = slots_[i];
      if (slot.key == key) return std::span<const uint8_t>(rows_).subspan(slot.first, slot.count);
      if (slot.key == kNoKey) return {};
    }
  }

 private:
  // More than twice the largest table, so that a probe soon meets an empty slot.
  static constexpr size_t kSlots = 512;
  struct Slot {
    Key key = kNoKey;
    uint16_t first = 0, count = 0;
  };
  static size_t Hash(Key key) { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 55); }
  size_t FreeSlot(Key key) const {
    size_t i = Hash(key);
    while (slots_[i].key != kNoKey) i = (i + 1) % kSlots;
    return i;
  }

  std::array<Slot, kSlots> slots_{};
  std::vector<uint8_t> rows_;
  std::vector<std::pair<Key, uint8_t>> pending_;
};

const RowIndex& StackIndex() {
  static const RowIndex index = [] {
    RowIndex m;
    for (size_t i = 0; i < kStackCount; ++i) m.Add(PackKey(WithoutMark(StackTable[i].name)), i);
    m.Build();
    return m;
  }();
  return index;
}

const RowIndex& PrefixIndex() {
  static const RowIndex index = [] {
    RowIndex m;
    for (size_t i = 0; i < PrefixTable.size(); ++i)
      m.Add(PackKey(WithoutMark(PrefixTable[i].prefix), PrefixTable[i].root), i);
    m.Build();
    return m;
  }();
  return index;
}

const RowIndex& FinalIndex() {
  static const RowIndex index = [] {
    RowIndex m;
    for (size_t i = 0; i < FinalTable.size(); ++i)
      m.Add(PackKey(WithoutMark(FinalTable[i].final), FinalTable[i].vowel), i);
    m.Build();
    return m;
  }();
  return index;
}

// Rows are numbered from 1; startRow below 1 counts as row 1. Reading past
// the last row (the bound not yet reached) is the internal error.
std::optional<size_t> Scan(const RowIndex& index, Key key, size_t rows, int startRow, int bound) {
  const size_t first = startRow < 1 ? 0 : static_cast<size_t>(startRow - 1);
  const size_t limit = bound < 0 ? 0 : static_cast<size_t>(bound);
  for (uint8_t row : index.Find(key)) {
    if (row < first) continue;
    if (row - first < limit) {
      Program().Part<ScriptState>().lastRowsRead = static_cast<int>(row - first + 1);
      return row;
    }
    break;
  }
  const size_t left = first < rows ? rows - first : 0;
  Program().Part<ScriptState>().lastRowsRead = static_cast<int>(std::min(left, limit));
  if (limit > left) RecoverFromError(kTableExhausted);
  return std::nullopt;
}

}  // namespace

char AmdoVowel(char vowel) {
  if (vowel == 'i' || vowel == 'u') return 'E';
  if (vowel == 'e') return 'i';
  return vowel;
}

std::string AmdoVowel(std::string_view vowel) {
  return vowel.size() == 1 ? std::string(1, AmdoVowel(vowel[0])) : std::string(vowel);
}

std::optional<StackLookup> LookUpStack(std::string_view name) {
  if (!name.empty() && name.back() == ':') return LookUpStack(name, 79, 40);
  return LookUpStack(name, 1, kStackCount);
}

std::optional<StackLookup> LookUpStack(std::string_view name, int startRow, int bound) {
  if (name.size() == 1 && IsVowelLetter(name[0])) {
    Program().Part<ScriptState>().lastRowsRead = 0;
    return StackLookup{};
  }
  // The end row is not a stack: the scan stops before it.
  auto found = Scan(StackIndex(), PackKey(name), kStackCount, startRow, bound);
  if (!found) return std::nullopt;
  const int16_t number = StackTable[*found].number;
  // The stack's glyph record; only its onset field (bytes 14 to 17, trailing
  // blanks and zero bytes removed, as ReadGlyph reads it) is needed here.
  char record[18];
  ReadRecordInto(kGlyphChannel, number, record);
  const std::string_view onset = WithoutTrailingPadding(std::string_view(record + 14, 4));
  return StackLookup{number, std::string(onset)};
}

std::optional<std::string_view> LookUpPrefixRule(std::string_view prefix, std::string_view root, int startRow,
                                                 int bound) {
  auto found = Scan(PrefixIndex(), PackKey(prefix, root), PrefixTable.size(), startRow, bound);
  if (!found) return std::nullopt;
  return PrefixTable[*found].onset;
}

std::optional<std::string_view> LookUpAddedPrefixRule(std::string_view prefix, std::string_view root) {
  for (const auto& row : AddedPrefixTable)
    if (row.prefix == prefix && row.root == root) return row.onset;
  return std::nullopt;
}

std::optional<std::string_view> LookUpFinalRule(std::string_view final, std::string_view vowel, int startRow,
                                                int bound) {
  if (final.size() == 1 && IsVowelLetter(final[0])) final = "a";
  auto found = Scan(FinalIndex(), PackKey(final, vowel), FinalTable.size(), startRow, bound);
  if (!found) return std::nullopt;
  return FinalTable[*found].rhyme;
}

std::optional<std::string_view> LookUpDoubleVowel(std::string_view first, std::string_view second) {
  for (const auto& row : DoubleVowelTable)
    if (row.first == first && row.second == second) return row.reading;
  return std::nullopt;
}

std::string DisplayPrefix(std::string& name, std::string_view mode) {
  if (!name.empty() && (name[0] == '!' || name[0] == '*' || name[0] == '\xF5')) name.erase(0, 1);
  if (mode == "++") return name;
  if (!name.empty() && Lower(name[0]) == 'a') return std::string(CurrentAchungMark());
  return name;
}

}  // namespace morv
