// The alphabet drill: one stack or small syllable at a time, drawn in Tibetan
// script, read back by the learner in Wylie or in Amdo phonetics, until Esc.
//
// Every item comes from counted table rows, so no lookup can miss: the
// single stacks from StackTable ranges, the syllables from the rows of
// PrefixTable and FinalTable. In the Amdo reading the PrefixTable rows whose
// prefix carries the mark byte 245 do not count, because their reading is
// not the one the table gives. The turns are one loop; the only state between
// them is the generator, seeded once from the clock when the drill starts,
// so a fixed clock gives a fixed sequence of items.
#include "script/Drill.h"

#include <array>
#include <cctype>

#include "platform/Platform.h"
#include "platform/Strings.h"
#include "script/Activities.h"
#include "script/Amdo.h"
#include "script/AmdoTables.h"
#include "script/StackTable.h"
#include "ui/EditField.h"
#include "ui/Keys.h"
#include "ui/ProgramState.h"
#include "ui/Widgets.h"

namespace morv {

namespace {

constexpr int kFinalsAsked = 45;  // FinalTable rows of the finals g to s

struct StackRange {
  int count;
  int firstRow;
};

// Groups 1 to 5, Classical and Amdo reading: the marked rows at the end of a
// range (rare and Sanskrit stacks) are asked only where a reading exists.
StackRange StackRangeOf(int group, bool amdo) {
  switch (group) {
    case 3: return {amdo ? 33 : 32, 119};
    case 4: return {amdo ? 42 : 34, 36};
    case 5: return {amdo ? 15 : 13, 153};
    default: return {30, 1};
  }
}

// The group a turn of the whole alphabet asks: each of 2 to 8 with odds 2 in 14.
int WholeAlphabetGroup(int t) {
  if (t > 12) return 2;
  if (t > 10) return 3;
  if (t > 8) return 4;
  if (t > 6) return 5;
  if (t > 4) return 6;
  if (t > 2) return 7;
  return 8;
}

bool IsCarrier(std::string_view name) { return name == "a" || name == "A"; }

// The n-th PrefixTable row that counts in this reading.
const PrefixRow& CountingPrefixRow(int n, bool amdo) {
  const char mark = amdo ? '\xF5' : '*';
  int counted = 0;
  for (const PrefixRow& row : PrefixTable) {
    if (!row.prefix.empty() && row.prefix[0] == mark) continue;
    if (++counted == n) return row;
  }
  return PrefixTable.back();  // n never exceeds the count of its reading
}

// A root that needs the closing a-chung when it stands alone after a prefix
// with the vowel a (two letters that would otherwise read as root and final).
bool TakesFinalAchung(std::string_view root) {
  static constexpr std::array<std::string_view, 11> kRoots = {"kh", "ng",  "ch", "ny", "th", "ph",
                                                              "ts", "tsh", "dz", "zh", "sh"};
  if (root.size() == 1) return true;
  for (std::string_view r : kRoots)
    if (root == r) return true;
  return false;
}

// Wylie of a prefix and its root: the prefix as the drill shows it (a-chung
// as the chosen mark), and the full stop that keeps g.y apart from gy.
std::string PrefixAndRoot(std::string& prefix, std::string_view root) {
  std::string wylie = DisplayPrefix(prefix, "+");
  if (prefix == "g" && root == "y") wylie += '.';
  wylie += root;
  return wylie;
}

}  // namespace

int PickFrom(int n) { return 1 + Program().random.Below(n); }

std::string PickPostSuffix(std::string_view /*final*/, const DrillPick& pick) { return pick(10) < 5 ? "s" : ""; }

DrillItem BuildDrillItem(int group, int readingMode, const DrillPick& pick) {
  const bool amdo = readingMode == 2;
  DrillItem item;
  if (group == 9) group = WholeAlphabetGroup(pick(14));
  item.group = group;

  std::string vowel = "a";
  if ((group >= 2 && group <= 5) || group == 7) {
    static constexpr std::array<const char*, 5> kVowels = {"a", "i", "e", "o", "u"};
    vowel = kVowels[static_cast<size_t>(pick(5) - 1)];
  }
  const std::string phoneticVowel = AmdoVowel(vowel);

  if (group <= 5) {
    const StackRange range = StackRangeOf(group, amdo);
    item.stack = range.firstRow - 1 + pick(range.count);
    item.glyph = ReadGlyph(item.stack);
    item.vowel = vowel[0];
    const std::string name(WithoutMark(item.glyph.name));
    if (IsCarrier(name)) {
      item.wylie = name == "A" ? std::string(1, Upper(vowel[0])) : vowel;
      item.phonetic = phoneticVowel;
    } else {
      item.wylie = name + vowel;
      item.phonetic = item.glyph.onset + phoneticVowel;
    }
    return item;
  }

  if (group == 6) {
    const FinalRow& row = FinalTable[static_cast<size_t>(pick(kFinalsAsked) - 1)];
    const std::string v(row.vowel);
    const GlyphRecord glyph = ReadGlyph(pick(30));
    const std::string name(WithoutMark(glyph.name));
    const std::string post = PickPostSuffix(row.final, pick);
    item.word = name + v + "+" + std::string(row.final);
    if (!post.empty()) item.word += "+" + post;
    if (IsCarrier(name)) {
      item.wylie = std::string(CurrentAchungMark()) + (name == "A" ? std::string(1, Upper(v[0])) : v);
      item.phonetic = std::string(row.rhyme);
    } else {
      item.wylie = name + v;
      item.phonetic = glyph.onset + std::string(row.rhyme);
    }
    item.wylie += std::string(row.final) + post;
    return item;
  }

  const PrefixRow& prefixRow = CountingPrefixRow(pick(amdo ? 101 : 103), amdo);
  std::string prefix(prefixRow.prefix);
  const std::string root(prefixRow.root);
  item.wylie = PrefixAndRoot(prefix, root);  // also drops the prefix's mark
  item.word = prefix + "+" + root;
  item.phonetic = std::string(prefixRow.onset);

  if (group == 7) {
    item.wylie += vowel;
    item.word += vowel;
    item.phonetic += phoneticVowel;
    if (vowel == "a" && TakesFinalAchung(root)) {
      item.word += "+a";
      item.wylie += CurrentAchungMark();
    }
    return item;
  }

  const FinalRow& row = FinalTable[static_cast<size_t>(pick(kFinalsAsked) - 1)];
  item.word += std::string(row.vowel) + "+" + std::string(row.final);
  item.wylie += std::string(row.vowel) + std::string(row.final);
  const std::string post = PickPostSuffix(row.final, pick);
  if (!post.empty()) {
    item.word += "+" + post;
    item.wylie += post;
  }
  item.phonetic += std::string(row.rhyme);
  return item;
}

void RunAlphabetDrill() {
  const Globals& g = TheGlobals();
  const int group = g.DrillGroup;  // a turn of the whole alphabet leaves it as it was
  const bool amdo = g.ReadingMode == 2;

  SetGraphicsScreen();
  ClearScreen();
  SetColour(7, 0);
  DrawCommands("C7");
  DrawBox(1, 10, 3, 70);
  PrintCentred(2, g.DrillTitle);
  if (amdo) ShowFunctionKeyHelp();
  SeedFromClock();

  for (;;) {
    const DrillItem item = BuildDrillItem(group, g.ReadingMode);

    DrawCommands("BM120,113");
    MoveCursor(9, 25);
    if (item.word.empty())
      DrawStack(item.glyph, item.vowel);
    else
      DrawTibetanWord(item.word);
    PrintText(" = ", true);

    int16_t code = amdo ? kModeDrillPhonetic : kModeDrillAnswer;
    std::string answer;
    EditField(code, answer, 0);
    if (code == kEsc) return;

    const std::string& expected = amdo ? item.phonetic : item.wylie;
    if (answer != expected) {
      MoveCursor(12, 23);
      Beep();
      if (amdo)
        PrintPhonetic(expected);
      else
        PrintText(expected, true);
      if (WaitKey() == kEsc) return;
    }
    ClearWorkArea(1);
  }
}

}  // namespace morv
