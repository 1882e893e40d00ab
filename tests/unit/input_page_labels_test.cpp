// The labels of the input-method page stand level with the drawings they
// name: each example is drawn alone with the shipped font, at the pen
// position the page uses, and at least half of its label's text row (7 of
// its 14 pixel lines) must hold some of the drawing. A font whose letters sit
// higher or lower, or a page edited out of line, shows here.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/DataFiles.h"
#include "platform/Platform.h"
#include "script/Glyphs.h"
#include "support/ProgramTest.h"
#include "unit/script_glyph_fixture.h"

namespace morv::test {
namespace {

struct Stack {
  const char* pen;  // empty: the mark follows where the pen stopped
  int stack;        // 0: a tsheg, -1: a shad
  char vowel;
};

struct Example {
  const char* label;
  std::vector<Stack> drawing;
};

const Example kExamples[] = {
    {"gyo  =", {{"BM303,25", 38, 'o'}}},
    {"g yo  =", {{"BM517,25", 3, 'a'}, {"BM532,25", 24, 'o'}}},
    {"ska d  =",
     {{"BM130,95", 15, 'o'},
      {"BM145,95", 11, 'a'},
      {"", 0, 0},
      {"BM166,95", 141, 'a'},
      {"BM181,95", 11, 'a'},
      {"", -1, 0}}},
    {"typed  A  =", {{"BM229,142", 30, 'a'}}},
    {"typed  a  =", {{"BM469,142", 23, 'a'}}},
    {"t =", {{"BM430,170", 9, 'a'}}},
    {"T =", {{"BM517,170", 31, 'a'}}},
    {"lha'sa", {{"BM513,193", 140, 'a'}, {"", 0, 0}, {"BM534,193", 28, 'a'}, {"", -1, 0}}},
    {"bu  =", {{"BM325,255", 15, 'u'}}},
};

// The row (from 1) of the page's line holding the text, or 0.
int RowOf(const std::string& label) {
  std::ifstream in(LocateDataFile("input.ord"), std::ios::binary);
  const std::string page((std::istreambuf_iterator<char>(in)), {});
  int row = 1;
  for (size_t start = 0; start < page.size(); ++row) {
    size_t end = page.find("\r\n", start);
    if (end == std::string::npos) end = page.size();
    if (page.substr(start, end - start).find(label) != std::string::npos) return row;
    start = end + 2;
  }
  return 0;
}

class InputPageLabels : public ProgramTest {};

TEST_F(InputPageLabels, EachLabelStandsLevelWithItsDrawing) {
  OpenShippedFonts();
  for (const Example& example : kExamples) {
    SetGraphicsScreen();
    ClearScreen();
    DrawCommands("C7");
    for (const Stack& s : example.drawing) {
      if (*s.pen) DrawCommands(s.pen);
      if (s.stack > 0) DrawStack(ReadGlyph(s.stack), s.vowel);
      if (s.stack == 0) DrawTsheg();
      if (s.stack < 0) DrawShad();
    }
    int top = kScreenHeight, bottom = -1;
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x)
        if (console().Pixel(x, y)) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    ASSERT_GE(bottom, 0) << example.label << " draws nothing";
    const int row = RowOf(example.label);
    ASSERT_NE(row, 0) << "no label " << example.label << " on the page";
    const int level = std::min(bottom, 14 * row - 1) - std::max(top, 14 * (row - 1)) + 1;
    EXPECT_GE(level, 7) << example.label << ": drawn from y " << top << " to " << bottom << ", label on row " << row
                        << " (y " << 14 * (row - 1) << " to " << 14 * row - 1 << ")";
  }
}

}  // namespace
}  // namespace morv::test
