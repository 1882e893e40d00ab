// The romanization chart viewer.
//
// Each page is one record of the page file (channel 12): a title that names
// the kind of page, and the first and end values of its item counter. Stack
// pages walk StackTable, prefix pages PrefixTable, final pages FinalTable and
// the vowel-pair page DoubleVowelTable; the prefix and final pages take the
// stack they draw from the slot file (channel 13), one record per item.
//
// The viewer opens on page 1 with its counter at 0, so the test against the
// end value lets one more consonant through than when page 1 is shown again
// after PgUp from page 2; learners have always seen the Sanskrit SH at the end
// of the first page, so that is kept.
//
// A page ends when its counter reaches the end value, and also when its table
// has no further row or no line of items would fit on the screen: the prefix
// page of the a-chung ends after the last PrefixTable row instead of reading
// past it, and a damaged page file cannot run the layout off its tables or
// off the screen. Turning pages is a loop, not a call per page.
#include "script/Charts.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <utility>

#include "platform/Platform.h"
#include "platform/Strings.h"
#include "script/Activities.h"
#include "script/Amdo.h"
#include "script/AmdoTables.h"
#include "script/StackTable.h"
#include "ui/EditField.h"
#include "ui/Keys.h"
#include "ui/Widgets.h"

namespace morv {

namespace {

constexpr int kPages = 14;
constexpr int kACHen = 30;

struct LayoutValues {
  int perLine;
  int columnStep;
  int firstColumn;
  int firstTextRow;
};

LayoutValues ValuesOf(ChartKind kind) {
  switch (kind) {
    case ChartKind::Stack:
    case ChartKind::Vowel: return {8, 10, 5, 2};
    case ChartKind::Prefix: return {8, 10, 5, 1};
    default: return {5, 12, 7, 1};
  }
}

int RowsOf(ChartKind kind) {
  switch (kind) {
    case ChartKind::Prefix: return static_cast<int>(PrefixTable.size());
    case ChartKind::Final: return static_cast<int>(FinalTable.size());
    case ChartKind::DoubleVowel: return static_cast<int>(DoubleVowelTable.size());
    default: return kStackCount;
  }
}

// A stored single-precision number rounded to a whole one; a value that is no
// plausible number of this program (not finite, beyond 16 bits) reads as 0.
int WholeNumber(const std::string& record, size_t offset) {
  uint32_t bits = 0;
  for (int i = 3; i >= 0; --i) bits = (bits << 8) | static_cast<unsigned char>(record[offset + static_cast<size_t>(i)]);
  const float value = std::bit_cast<float>(bits);
  if (!std::isfinite(value) || std::fabs(value) > 32767.0f) return 0;
  return static_cast<int>(std::nearbyint(value));
}

// Stack numbers outside the table draw nothing, so a damaged slot file shows
// a gap instead of stopping the viewer.
GlyphRecord GlyphOf(int stack) {
  if (stack < 1 || stack > kStackCount) return {};
  return ReadGlyph(stack);
}

char VowelOfCounter(int counter) {
  switch (counter) {
    case 31: return 'i';
    case 32: return 'u';
    case 33: return 'e';
    default: return 'o';
  }
}

// Wylie and phonetic text of a-chen with each vowel on the vowel page.
std::pair<std::string, std::string> VowelTexts(char vowel) {
  switch (vowel) {
    case 'i': return {"I", "E"};
    case 'u': return {"U", "E"};
    case 'e': return {"E", "i"};
    default: return {"O", "o"};
  }
}

// What step 1 of every item prepares from the table row (and the slot file).
struct Prepared {
  int stack = 0;
  char vowel = 'a';
  int leadStack = 0;
  char leadVowel = 'a';
  std::string phonetic;
};

Prepared Prepare(ChartKind kind, int row, int counter) {
  Prepared p;
  switch (kind) {
    case ChartKind::Stack: p.stack = StackTable[static_cast<size_t>(row - 1)].number; break;
    case ChartKind::Prefix: {
      const PrefixRow& r = PrefixTable[static_cast<size_t>(row - 1)];
      p.stack = ReadChartSlot(counter);
      p.phonetic = std::string(r.onset) + "a";
      break;
    }
    case ChartKind::Final: {
      const FinalRow& r = FinalTable[static_cast<size_t>(row - 1)];
      p.leadStack = kACHen;
      p.leadVowel = r.vowel[0];
      p.stack = ReadChartSlot(counter);
      p.phonetic = std::string(r.rhyme);
      break;
    }
    case ChartKind::DoubleVowel: {
      const DoubleVowelRow& r = DoubleVowelTable[static_cast<size_t>(row - 1)];
      p.leadStack = kACHen;
      p.leadVowel = r.first[0];
      p.stack = kACHen;
      p.vowel = r.second[0];
      p.phonetic = std::string(r.reading);
      break;
    }
    case ChartKind::Vowel: break;
  }
  return p;
}

void DrawVowelNote() {
  MoveCursor(8, 4);
  PrintText("can be placed under any of the consonants, except for   and   ,", false);
  MoveCursor(10, 1);
  PrintText("to produce a long vowel (used in tibetanized Sanskrit).", false);
  MoveCursor(13, 15);
  PrintText("Example:", false);
  MoveCursor(12, 29);
  PrintText("EE", false);
  SetColour(2);
  MoveCursor(14, 29);
  PrintText("ii", false);
  // The a-chung that opens the sentence, the a-chung and wa of its blanks,
  // and the example a-chen with the long e.
  DrawCommands("BM2,97");
  DrawStack(ReadGlyph(23), 'a');
  DrawCommands("BM455,97");
  DrawStack(ReadGlyph(23), 'a');
  DrawCommands("BM500,97");
  DrawStack(ReadGlyph(20), 'a');
  DrawCommands("BM200,170");
  DrawStack(ReadGlyph(113), 'e');
}

void DrawChartItems(const ChartLayout& layout) {
  int line = 0;
  for (const ChartItem& item : layout.items) {
    if (item.line != line) {
      line = item.line;
      DrawCommands("BM10,40");
      for (int i = 0; i < line; ++i) DrawCommands("BD57");
    }
    if (item.leadStack != 0) DrawStack(item.leadGlyph, item.leadVowel);
    DrawStack(item.glyph, item.vowel);
    DrawCommands("BR66");
    if (layout.showWylie) {
      MoveCursor(item.wylieRow, item.textColumn);
      PrintText(item.wylie, false);
    }
    SetColour(2);
    MoveCursor(item.phoneticRow, item.textColumn);
    PrintPhonetic(item.phonetic);
    SetColour(7);
  }
  if (layout.vowelNote) DrawVowelNote();
}

// The letter of the prefix whose combinations the page shows.
int PrefixLetterStack(int first) {
  switch (first) {
    case 1: return 3;    // g
    case 12: return 11;  // d
    case 27: return 15;  // b
    case 70: return 16;  // m
    default: return 23;  // a-chung
  }
}

void ShowChartPage(int page) {
  ClearScreen();
  DrawCommands("BM10,40");
  SetColour(12);
  const ChartPageRecord record = ReadChartPage(page);
  PrintCentred(1, record.title);
  const ChartKind kind = ChartKindOf(record);
  if (kind == ChartKind::Prefix) {
    DrawCommands("C12 BM355,1");
    DrawStack(ReadGlyph(PrefixLetterStack(record.first)), 'a');
  }
  if (kind == ChartKind::Stack || kind == ChartKind::Vowel) {
    SetColour(7);
    DrawCommands("C7");
  } else {
    DrawCommands("BM10,40 C7");
  }
  DrawChartItems(LayOutChartPage(record, false));
}

// Shows the arrow of the page and waits for a key that turns it; returns the
// page to show next, or 0 for Esc.
int NextPage(int page) {
  for (;;) {
    SetColour(7);
    MoveCursor(1, 78);
    PrintText(std::string(1, static_cast<char>(page == 1 ? 25 : page == kPages ? 24 : 18)), false);
    const int16_t key = WaitKey();
    if (key == kEsc) return 0;
    if ((key == kPgUp && page == 1) || (key == kPgDn && page == kPages)) {
      Beep();
      continue;
    }
    if (key == kPgUp) return page - 1;
    if (key == kPgDn) return page + 1;
  }
}

}  // namespace

ChartPageRecord ReadChartPage(int page) {
  std::string record = ReadRecord(kChartPageChannel, page);
  record.resize(28, '\0');
  ChartPageRecord p;
  p.title = record.substr(0, 20);
  p.title.resize(WithoutTrailingPadding(p.title).size());
  p.first = WholeNumber(record, 20);
  p.end = WholeNumber(record, 24);
  return p;
}

int ReadChartSlot(int k) {
  if (k < 1) return 0;
  std::string record = ReadRecord(kChartSlotChannel, k);
  record.resize(4, '\0');
  return WholeNumber(record, 0);
}

ChartKind ChartKindOf(const ChartPageRecord& page) {
  if (page.title == "Prefix") return ChartKind::Prefix;
  const std::string head = page.title.substr(0, 6);
  if (head == "Suffix") return ChartKind::Final;
  if (head == "Double") return ChartKind::DoubleVowel;
  return page.first == 30 ? ChartKind::Vowel : ChartKind::Stack;
}

namespace {

// Where the walk through a page's table starts.
struct PageStart {
  int counter;         // the item counter before the first item
  int row;             // the last table row read
  bool firstItemRead;  // shown again, a stack page has read its first row
};

PageStart StartOfPage(ChartKind kind, const ChartPageRecord& page, bool firstOpening) {
  switch (kind) {
    case ChartKind::Stack: return firstOpening ? PageStart{0, 0, false} : PageStart{page.first, page.first - 1, true};
    case ChartKind::Prefix: return {page.first, page.first > 1 ? page.first - 1 : 0, false};
    case ChartKind::Final: return {page.first + 103, page.first == 31 ? 25 : 0, false};
    default: return {page.first, 0, false};
  }
}

// What one item shows: its stack (or the vowel on a-chen), its glyphs and
// its Wylie and phonetic texts; where it stands is the page's to say.
ChartItem ItemOf(ChartKind kind, int counter, const Prepared& next) {
  ChartItem item;
  item.counter = counter;
  if (kind == ChartKind::Vowel) {
    item.stack = kACHen;
    item.vowel = VowelOfCounter(counter);
    std::tie(item.wylie, item.phonetic) = VowelTexts(item.vowel);
  } else {
    item.stack = next.stack;
    item.vowel = next.vowel;
    item.leadStack = next.leadStack;
    item.leadVowel = next.leadVowel;
    item.phonetic = next.phonetic;
  }
  item.glyph = GlyphOf(item.stack);
  if (item.leadStack != 0) item.leadGlyph = GlyphOf(item.leadStack);
  if (kind == ChartKind::Stack) {
    std::string name = item.glyph.name;
    const bool carrier = name == "a" || name == "A";
    item.phonetic = carrier ? "a" : item.glyph.onset + "a";
    if (!carrier) name += "a";
    item.wylie = DisplayPrefix(name, "++");
  }
  return item;
}

}  // namespace

ChartLayout LayOutChartPage(const ChartPageRecord& page, bool firstOpening) {
  ChartLayout layout;
  const ChartKind kind = firstOpening ? ChartKind::Stack : ChartKindOf(page);
  layout.kind = kind;
  layout.showWylie = kind == ChartKind::Stack || kind == ChartKind::Vowel;
  const LayoutValues values = ValuesOf(kind);
  const int rows = RowsOf(kind);

  auto [counter, row, firstItemRead] = StartOfPage(kind, page, firstOpening);

  int position = 0, line = 0, column = values.firstColumn, textRow = values.firstTextRow;
  for (;;) {
    Prepared next;
    if (kind != ChartKind::Vowel) {
      ++row;
      if (row < 1 || row > rows) break;  // the table has no further row
      next = Prepare(kind, row, counter);
    }
    if (!firstItemRead && counter == page.end) break;
    firstItemRead = false;
    ++counter;
    ++position;
    if (position == values.perLine + 1) {
      ++line;
      position = 1;
      column = values.firstColumn;
      textRow += 4;
    }
    if (textRow + 3 > 25) break;  // no room for another line of items

    ChartItem item = ItemOf(kind, counter, next);
    item.line = line;
    item.textColumn = column;
    item.wylieRow = textRow + 1;
    item.phoneticRow = textRow + 3;
    layout.items.push_back(std::move(item));
    column += values.columnStep;
    if (kind == ChartKind::Vowel && counter == 34) {
      layout.vowelNote = true;
      break;
    }
  }
  return layout;
}

void ShowRomanizationCharts() {
  DrawCommands("BM10,40 C7");
  SetColour(12);
  const ChartPageRecord first = ReadChartPage(1);
  PrintCentred(1, first.title);
  SetColour(7);
  DrawChartItems(LayOutChartPage(first, true));
  for (int page = 1;;) {
    page = NextPage(page);
    if (page == 0) return;
    ShowChartPage(page);
  }
}

}  // namespace morv
