// The letter-stack table and the lookup of a stack by name.
//
// A stack's number is its row and also the record number of its glyph in the
// glyph file, so the rows are never reordered. A name may carry one leading
// mark ("!" Sanskrit and long-vowel letters, "*" rare stacks, the byte 245 on
// row 55) which only the drill and charts care about; every comparison strips
// it first.
#include "script/StackTable.h"

#include <algorithm>
#include <cstdint>

#include "platform/FileErrors.h"
#include "platform/Recovery.h"
#include "platform/Strings.h"

namespace morv {

namespace {

// The mark byte of row 55, kept as one byte in a string literal.
#define MARK245 "\xF5"

constexpr std::array<StackRow, kStackCount + 1> kStackRows = {{
    // Consonants
    {"k", 1},
    {"kh", 2},
    {"g", 3},
    {"ng", 4},
    {"c", 5},
    {"ch", 6},
    {"j", 7},
    {"ny", 8},
    {"t", 9},
    {"th", 10},
    {"d", 11},
    {"n", 12},
    {"p", 13},
    {"ph", 14},
    {"b", 15},
    {"m", 16},
    {"ts", 17},
    {"tsh", 18},
    {"dz", 19},
    {"w", 20},
    {"zh", 21},
    {"z", 22},
    {"a", 23},
    {"y", 24},
    {"r", 25},
    {"l", 26},
    {"sh", 27},
    {"s", 28},
    {"h", 29},
    {"A", 30},
    // Sanskrit retroflex letters
    {"!T", 31},
    {"!TH", 32},
    {"!D", 33},
    {"!N", 34},
    {"!SH", 35},
    // ya below
    {"ky", 36},
    {"khy", 37},
    {"gy", 38},
    {"py", 39},
    {"phy", 40},
    {"by", 41},
    {"my", 42},
    // ra below
    {"kr", 43},
    {"khr", 44},
    {"gr", 45},
    {"grw", 46},
    {"tr", 47},
    {"thr", 48},
    {"dr", 49},
    {"drw", 50},
    {"pr", 51},
    {"phr", 52},
    {"br", 53},
    {"mr", 54},
    {MARK245 "shr", 55},
    {"sr", 56},
    {"hr", 57},
    // la below
    {"kl", 58},
    {"gl", 59},
    {"bl", 60},
    {"rl", 61},
    {"sl", 62},
    {"zl", 63},
    // wa below
    {"kw", 64},
    {"khw", 65},
    {"gw", 66},
    {"cw", 67},
    {"*nyw", 68},
    {"*tw", 69},
    {"dw", 70},
    {"*tshw", 71},
    {"tsw", 72},
    {"*zhw", 73},
    {"*zw", 74},
    {"*rw", 75},
    {"*lw", 76},
    {"*shw", 77},
    {"*hw", 78},
    // Sanskrit stacks
    {"!bh", 79},
    {"!Tw", 80},
    {"!THr", 81},
    {"!THy", 82},
    {"!Ny", 83},
    {"!SHy", 84},
    {"!nr", 85},
    // Long-vowel letters
    {"!k:", 86},
    {"!kh:", 87},
    {"!g:", 88},
    {"!ng:", 89},
    {"!c:", 90},
    {"!ch:", 91},
    {"!j:", 92},
    {"!ny:", 93},
    {"!t:", 94},
    {"!th:", 95},
    {"!d:", 96},
    {"!n:", 97},
    {"!p:", 98},
    {"!ph:", 99},
    {"!b:", 100},
    {"!m:", 101},
    {"!ts:", 102},
    {"!tsh:", 103},
    {"!dz:", 104},
    {"!zh:", 105},
    {"!z:", 106},
    {"!y:", 107},
    {"!r:", 108},
    {"!l:", 109},
    {"!sh:", 110},
    {"!s:", 111},
    {"!h:", 112},
    {"!A:", 113},
    {"!T:", 114},
    {"!TH:", 115},
    {"!D:", 116},
    {"!N:", 117},
    {"!SH:", 118},
    // ra above
    {"rk", 119},
    {"rg", 120},
    {"rng", 121},
    {"rj", 122},
    {"rny", 123},
    {"rt", 124},
    {"rd", 125},
    {"rn", 126},
    {"rb", 127},
    {"rm", 128},
    {"rts", 129},
    {"rdz", 130},
    // la above
    {"lk", 131},
    {"lg", 132},
    {"lng", 133},
    {"lc", 134},
    {"lj", 135},
    {"lt", 136},
    {"ld", 137},
    {"lp", 138},
    {"lb", 139},
    {"lh", 140},
    // sa above
    {"sk", 141},
    {"sg", 142},
    {"sng", 143},
    {"sny", 144},
    {"st", 145},
    {"sd", 146},
    {"*sn", 147},
    {"sp", 148},
    {"sb", 149},
    {"sm", 150},
    {"sts", 151},
    {"!rT", 152},
    // Folded and stacked
    {"rky", 153},
    {"rgy", 154},
    {"rmy", 155},
    {"*rtsw", 156},
    {"skr", 157},
    {"sgr", 158},
    {"spr", 159},
    {"sbr", 160},
    {"smr", 161},
    {"sky", 162},
    {"sgy", 163},
    {"spy", 164},
    {"sby", 165},
    {"smy", 166},
    {"*f", 167},
    {"!snr", 168},
    // End row
    {"-", 0},
}};

#undef MARK245

constexpr bool NumbersArePositions() {
  for (size_t i = 0; i < kStackCount; ++i)
    if (kStackRows[i].number != static_cast<int16_t>(i + 1)) return false;
  return kStackRows[kStackCount].number == 0 && kStackRows[kStackCount].name == "-";
}
static_assert(kStackRows.size() == kStackCount + 1, "the stacks and the end row");
static_assert(NumbersArePositions(), "a stack's number is its row");
static_assert(kStackRows[54].name.size() == 4 && kStackRows[54].name[0] == '\xF5',
              "row 55 carries the mark byte 245 as a single byte");

constexpr bool NamesFit() {
  for (const auto& row : kStackRows)
    if (row.name.empty() || row.name.size() > 5) return false;
  return true;
}
static_assert(NamesFit(), "names are 1 to 5 characters, mark included");

}  // namespace

const std::array<StackRow, kStackCount + 1> StackTable = kStackRows;

std::string_view WithoutMark(std::string_view name) {
  if (!name.empty() && (name[0] == '!' || name[0] == '*' || name[0] == '\xF5')) name.remove_prefix(1);
  return name;
}

namespace {

// The stack names packed into keys (no name is longer than 5 bytes) in an
// open-addressed table that holds, for each name, the first row from a start
// row that carries it: the same answer as the scan from that row, since
// drawing looks up every letter unit of every word on a page.
constexpr uint64_t NameKey(std::string_view name) {
  uint64_t key = uint64_t{name.size()} << 56;
  for (size_t i = 0; i < name.size(); ++i) key |= uint64_t{static_cast<unsigned char>(name[i])} << (8 * i);
  return key;
}

constexpr std::string_view Unmarked(std::string_view name) {
  return name[0] == '!' || name[0] == '*' || name[0] == '\xF5' ? name.substr(1) : name;
}

struct NameSlot {
  uint64_t key = 0;  // 0 for an empty slot (every key holds its length)
  int16_t number = 0;
};

constexpr size_t kNameSlots = 512;

constexpr size_t FirstSlot(uint64_t key) { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 55); }

constexpr std::array<NameSlot, kNameSlots> NameIndex(size_t startRow) {
  std::array<NameSlot, kNameSlots> index{};
  for (size_t i = startRow; i < kStackCount; ++i) {
    const uint64_t key = NameKey(Unmarked(kStackRows[i].name));
    size_t slot = FirstSlot(key);
    while (index[slot].key != 0 && index[slot].key != key) slot = (slot + 1) % kNameSlots;
    if (index[slot].key == 0) index[slot] = {key, kStackRows[i].number};
  }
  return index;
}

constexpr auto kNamesFromFirstRow = NameIndex(0), kNamesFromLongRows = NameIndex(78);

}  // namespace

int16_t FindStackOrZero(std::string_view name, bool longSearch) {
  if (name.empty() || name.size() > 5) return 0;
  const auto& index = longSearch ? kNamesFromLongRows : kNamesFromFirstRow;
  const uint64_t key = NameKey(name);
  for (size_t slot = FirstSlot(key); index[slot].key != 0; slot = (slot + 1) % kNameSlots)
    if (index[slot].key == key) return index[slot].number;
  return 0;
}

int16_t FindStack(std::string_view name, bool longSearch) {
  if (const int16_t number = FindStackOrZero(name, longSearch)) return number;
  // Past the end row: words reach here only after the syllable check, so a
  // miss is an internal error for the recovery. Should the recovery go on
  // (or ask for a retry, which would only fail again) the unit counts as no
  // stack.
  RecoverFromError(kTableExhausted);
  return 0;
}

UnitReader::UnitReader(std::string_view word, bool quiet) : word_(WithoutMark(word)), quiet_(quiet) {}

namespace {

// The next unit of `word` from `p` on.
// An empty unit (a leading "+", two separators in a row) is skipped: the
// editor never produces one, and a damaged word file must not stop drawing.
// No stack name is longer than 5 bytes, so of a longer unit only enough is
// kept to miss every row.
bool ReadUnit(std::string_view word, size_t& p, bool quiet, StackUnit& unit) {
  while (p < word.size()) {
    char s[8];
    size_t n = 0;
    auto put = [&](char c) {
      if (n < sizeof s) s[n] = c;
      ++n;
    };
    char v = 'a';
    bool searchLong = false;
    char separator = 0;
    while (p < word.size()) {
      const char x = word[p++];
      const char low = Lower(x);
      if (low == '\'' || low == '+') {
        separator = low;
        break;
      }
      bool eligible = false;
      if (IsVowelLetter(low)) {
        v = low;
        if (n == 0)
          put(x < 90 ? 'A' : 'a');
        else
          eligible = true;
      } else {
        put(x);
      }
      if (p >= word.size()) break;
      if (eligible && (word[p] == v || word[p] == ':')) {
        ++p;
        put(':');
        searchLong = true;
      }
    }
    if (n == 0) continue;
    const std::string_view name(s, std::min(n, sizeof s));
    unit.stack = quiet ? FindStackOrZero(name, searchLong) : FindStack(name, searchLong);
    unit.vowel = v;
    unit.separator = separator;
    return true;
  }
  return false;
}

}  // namespace

bool UnitReader::Next(StackUnit& unit) { return ReadUnit(word_, p_, quiet_, unit); }

bool NextUnit(std::string_view word, size_t& p, StackUnit& unit) { return ReadUnit(word, p, true, unit); }

std::optional<int16_t> StackOfUnit(std::string_view unit) {
  size_t p = 0;
  StackUnit read;
  if (!ReadUnit(WithoutMark(unit), p, true, read)) return std::nullopt;
  return read.stack;
}

}  // namespace morv
