// The romanization charts: fourteen pages of letters, stacks, prefix
// combinations, finals and vowel pairs, each item drawn in Tibetan script
// with its readings below it.
//
// A page is laid out first (which items, where, with which texts) and then
// drawn, so that the layout of every page can be checked without a screen.
#pragma once

#include <string>
#include <vector>

#include "script/Glyphs.h"
#include "ui/Channels.h"

namespace morv {

struct ChartPageRecord {
  std::string title;  // trailing blanks removed
  int first = 0;
  int end = 0;
};

ChartPageRecord ReadChartPage(int page);
// The stack number of slot record k, or 0 when the record holds no usable
// number (or k is below 1).
int ReadChartSlot(int k);

enum class ChartKind { Stack, Vowel, Prefix, Final, DoubleVowel };
ChartKind ChartKindOf(const ChartPageRecord& page);

struct ChartItem {
  int counter = 0;    // the page's item counter once this item is counted
  int line = 0;       // 0 for the first line of items
  int leadStack = 0;  // final and vowel-pair items: the a-chen drawn first
  GlyphRecord leadGlyph;
  char leadVowel = 'a';
  int stack = 0;
  GlyphRecord glyph;
  char vowel = 'a';
  std::string wylie;  // shown on stack pages only
  std::string phonetic;
  int textColumn = 0, wylieRow = 0, phoneticRow = 0;
};

struct ChartLayout {
  ChartKind kind = ChartKind::Stack;
  bool showWylie = true;
  bool vowelNote = false;  // the long-vowel note follows the last vowel
  std::vector<ChartItem> items;
};

// firstOpening: the page shown when the viewer opens, laid out as a stack
// page whose counter starts at 0 (so it holds one item more than when it is
// shown again).
ChartLayout LayOutChartPage(const ChartPageRecord& page, bool firstOpening);

}  // namespace morv
