// The Amdo phonetic tables. In the phonetic code the bytes 156 (raised v) and
// 171 (raised m) are single bytes; the mark on rows 34 and 54 (byte 245 before
// the prefix b) only keeps those rows out of the drill's Amdo reading.
#include "script/AmdoTables.h"

namespace morv {

namespace {

#define V156 "\x9C"
#define M171 "\xAB"
#define MARK245 "\xF5"

constexpr std::array<PrefixRow, 103> kPrefixRows = {{
    // prefix g, rows 1 to 11
    {"g", "c", "#c"},
    {"g", "ny", "#ny"},
    {"g", "t", "#t"},
    {"g", "d", "#d"},
    {"g", "n", "#n"},
    {"g", "ts", "#ts"},
    {"g", "zh", "X"},
    {"g", "z", "z"},
    {"g", "y", "#y"},
    {"g", "sh", "x"},
    {"g", "s", "S"},
    // prefix d, rows 12 to 26
    {"d", "k", "#k"},
    {"d", "g", "g"},
    {"d", "ng", "&ng"},
    {"d", "p", "#w"},
    {"d", "b", "W"},
    {"d", "m", "#m"},
    {"d", "ky", "#c"},
    {"d", "kr", "#t@"},
    {"d", "gy", "#j"},
    {"d", "gr", "#d@"},
    {"d", "py", "#x"},
    {"d", "pr", "#t@"},
    {"d", "by", "#x"},
    {"d", "br", "#d@"},
    {"d", "my", "#ny"},
    // prefix b, rows 27 to 69
    {"b", "k", "k$"},
    {"b", "ky", V156 "c"},
    {"b", "kr", V156 "t@"},
    {"b", "kl", "#l"},
    {"b", "g", V156 "g"},
    {"b", "gy", V156 "c"},
    {"b", "gr", V156 "d@"},
    {MARK245 "b", "c", V156 "c"},
    {"b", "t", V156 "t"},
    {"b", "d", V156 "d"},
    {"b", "ts", V156 "ts"},
    {"b", "zh", V156 "X"},
    {"b", "z", V156 "z"},
    {"b", "zl", "@d"},
    {"b", "rl", "@l"},
    {"b", "sh", V156 "x"},
    {"b", "s", V156 "S"},
    {"b", "sr", V156 "S"},
    {"b", "sl", "/l"},
    {"b", "rk", "=k"},
    {"b", "rky", V156 "j"},
    {"b", "sk", "=k"},
    {"b", "sky", "=c"},
    {"b", "skr", "=t@"},
    {"b", "rg", "@g"},
    {"b", "rgy", "@j"},
    {"b", "sg", "@g"},
    {MARK245 "b", "sgr", "@t@"},
    {"b", "sgy", "@c"},
    {"b", "rng", "@ng"},
    {"b", "sng", "@ng"},
    {"b", "rj", "@j"},
    {"b", "rny", "=ny"},
    {"b", "sny", "=ny"},
    {"b", "rt", "=t"},
    {"b", "lt", "=t"},
    {"b", "st", "=t"},
    {"b", "rd", "@d"},
    {"b", "ld", "@d"},
    {"b", "rn", "@n"},
    {"b", "sn", "@n"},
    {"b", "rts", "=ts"},
    {"b", "rdz", "@dz"},
    // prefix m, rows 70 to 84
    {"m", "kh", M171 "kh"},
    {"m", "khy", M171 "ch"},
    {"m", "khr", M171 "th@"},
    {"m", "g", M171 "g"},
    {"m", "gy", M171 "c"},
    {"m", "gr", M171 "t@"},
    {"m", "ng", M171 "ng"},
    {"m", "ch", M171 "ch"},
    {"m", "j", M171 "j"},
    {"m", "ny", M171 "ny"},
    {"m", "th", M171 "th"},
    {"m", "d", M171 "d"},
    {"m", "n", M171 "n"},
    {"m", "tsh", M171 "tsh"},
    {"m", "dz", M171 "dz"},
    // prefix a (a-chung), rows 85 to 103
    {"a", "kh", "?kh"},
    {"a", "khy", "?ch"},
    {"a", "khr", "?th@"},
    {"a", "g", "?g"},
    {"a", "gy", "?j"},
    {"a", "gr", "?d@"},
    {"a", "ch", "?ch"},
    {"a", "j", "?j"},
    {"a", "th", "?th"},
    {"a", "d", "?d"},
    {"a", "dr", "?d@"},
    {"a", "ph", M171 "ph"},
    {"a", "phy", M171 "x"},
    {"a", "phr", "?th@"},
    {"a", "b", M171 "b"},
    {"a", "by", M171 "x"},
    {"a", "br", "?d@"},
    {"a", "tsh", "?tsh"},
    {"a", "dz", "?dz"},
}};

constexpr std::array<FinalRow, 50> kFinalRows = {{
    {"g", "a", "EK"},   {"g", "i", "Euxh"}, {"g", "u", "Euxh"}, {"g", "e", "EK"},   {"g", "o", "oK"},
    {"ng", "a", "ang"}, {"ng", "i", "ang"}, {"ng", "u", "ong"}, {"ng", "e", "ang"}, {"ng", "o", "ong"},
    {"d", "a", "et"},   {"d", "i", "Et"},   {"d", "u", "Et"},   {"d", "e", "it"},   {"d", "o", "ot"},
    {"n", "a", "an"},   {"n", "i", "En"},   {"n", "u", "En"},   {"n", "e", "in"},   {"n", "o", "on"},
    {"b", "a", "ev"},   {"b", "i", "Ev"},   {"b", "u", "Ev"},   {"b", "e", "iv"},   {"b", "o", "ov"},
    {"m", "a", "am"},   {"m", "i", "Em"},   {"m", "u", "Em"},   {"m", "e", "im"},   {"m", "o", "om"},
    {"r", "a", "er"},   {"r", "i", "Er"},   {"r", "u", "Er"},   {"r", "e", "ir"},   {"r", "o", "or"},
    {"l", "a", "el"},   {"l", "i", "El"},   {"l", "u", "El"},   {"l", "e", "il"},   {"l", "o", "ol"},
    {"s", "a", "i"},    {"s", "i", "iX"},   {"s", "u", "iX"},   {"s", "e", "i"},    {"s", "o", "oi"},
    {"a", "a", "a"},    {"a", "i", "E"},    {"a", "u", "E"},    {"a", "e", "i"},    {"a", "o", "o"},
}};

constexpr std::array<DoubleVowelRow, 15> kDoubleVowelRows = {{
    {"a", "i", "i"},
    {"a", "u", "E"},
    {"a", "o", "ao"},
    {"i", "i", "iX"},
    {"i", "u", "u"},
    {"i", "o", "Eo"},
    {"u", "i", "i"},
    {"u", "u", "u"},
    {"u", "o", "Eo"},
    {"e", "i", "ii"},
    {"e", "u", "iE"},
    {"e", "o", "io"},
    {"o", "i", "oi"},
    {"o", "u", "oE"},
    {"o", "o", "oo"},
}};

#undef V156
#undef M171
#undef MARK245

constexpr bool FinalOrderHolds() {
  constexpr std::string_view finals[] = {"g", "ng", "d", "n", "b", "m", "r", "l", "s", "a"};
  constexpr std::string_view vowels[] = {"a", "i", "u", "e", "o"};
  for (size_t f = 0; f < 10; ++f)
    for (size_t v = 0; v < 5; ++v) {
      const auto& row = kFinalRows[5 * f + v];
      if (row.final != finals[f] || row.vowel != vowels[v]) return false;
    }
  return true;
}

constexpr bool PrefixGroupsHold() {
  // First and last row of each prefix group: g 1-11, d 12-26, b 27-69,
  // m 70-84, a 85-103 (row numbers are index + 1).
  constexpr struct {
    size_t first, last;
    std::string_view prefix;
  } groups[] = {{1, 11, "g"}, {12, 26, "d"}, {27, 69, "b"}, {70, 84, "m"}, {85, 103, "a"}};
  for (const auto& g : groups)
    for (size_t row = g.first; row <= g.last; ++row) {
      std::string_view p = kPrefixRows[row - 1].prefix;
      if (row == 34 || row == 54) {
        if (p.size() != 2 || p[0] != '\xF5' || p.substr(1) != g.prefix) return false;
      } else if (p != g.prefix) {
        return false;
      }
    }
  return true;
}

constexpr bool NoPairTwice() {
  for (size_t i = 0; i < kPrefixRows.size(); ++i)
    for (size_t j = i + 1; j < kPrefixRows.size(); ++j) {
      auto strip = [](std::string_view s) { return !s.empty() && s[0] == '\xF5' ? s.substr(1) : s; };
      if (strip(kPrefixRows[i].prefix) == strip(kPrefixRows[j].prefix) && kPrefixRows[i].root == kPrefixRows[j].root)
        return false;
    }
  return true;
}

static_assert(kPrefixRows.size() == 103);
static_assert(kFinalRows.size() == 50);
static_assert(kDoubleVowelRows.size() == 15);
static_assert(PrefixGroupsHold(), "prefix groups occupy their rows");
static_assert(NoPairTwice(), "no (prefix, root) pair occurs twice");
static_assert(FinalOrderHolds(), "row = 5 * (final index - 1) + vowel index");
static_assert(kPrefixRows[33].root == "c" && kPrefixRows[53].root == "sgr");

}  // namespace

const std::array<PrefixRow, 103> PrefixTable = kPrefixRows;

// Onsets by analogy with the rows beside them: b with st and rts is "=t" and
// "=ts", b with rd and ld is "@d"; m with d is "{171}d" and the a-chung with
// dr is "?d@", so m with dr (mdron, guest) is "{171}d@".
const std::array<PrefixRow, 3> AddedPrefixTable = {{
    {"b", "sd", "@d"},
    {"b", "sts", "=ts"},
    {"m", "dr",
     "\xAB"
     "d@"},
}};
const std::array<FinalRow, 50> FinalTable = kFinalRows;
const std::array<DoubleVowelRow, 15> DoubleVowelTable = kDoubleVowelRows;

}  // namespace morv
