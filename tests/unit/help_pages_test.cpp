// The help pages are shown by a console-style text printer that wraps after
// column 80 and scrolls when a line feed reaches row 25, with page arrows
// printed over columns 78 of rows 1 and 24, and on the input-method page
// Tibetan examples drawn over fixed pixel positions. These tests keep the
// shipped page files inside those limits, so an edit to a page cannot push
// text under a drawing or off the screen.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string DataFile(const std::string& name) {
  std::ifstream in(std::string(MORVANTE_SOURCE_DIR) + "/data/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Splits on CR LF; a bare CR or LF is reported as a failure.
std::vector<std::string> PageLines(const std::string& name) {
  std::string text = DataFile(name);
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      lines.push_back(line);
      line.clear();
      ++i;
    } else {
      EXPECT_TRUE(c != '\r' && c != '\n') << name << ": bare line end in line " << lines.size() + 1;
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

char CellOf(const std::vector<std::string>& lines, int row, int column) {
  if (row > int(lines.size())) return ' ';
  const std::string& l = lines[row - 1];
  return column > int(l.size()) ? ' ' : l[column - 1];
}

TEST(HelpPages, FitTheScreenAndLeaveTheArrowCellsFree) {
  for (const char* name : {"first1.ord", "first2.ord", "transc1.ord", "transc2.ord", "transc3.ord", "input.ord"}) {
    SCOPED_TRACE(name);
    std::vector<std::string> lines = PageLines(name);
    ASSERT_FALSE(lines.empty());
    // A 25th line would scroll the page's first row away.
    EXPECT_LE(lines.size(), 24u);
    for (size_t i = 0; i < lines.size(); ++i) {
      // 80 characters before CR LF would wrap and leave an empty row.
      EXPECT_LE(lines[i].size(), 79u) << "line " << i + 1;
      for (unsigned char c : lines[i]) EXPECT_TRUE(c >= 32 && c < 127) << "line " << i + 1 << " holds byte " << int(c);
    }
    for (int row : {1, 24})
      for (int column = 77; column <= 79; ++column)
        EXPECT_EQ(CellOf(lines, row, column), ' ') << "row " << row << ", column " << column;
  }
}

// The examples of the input-method page: pen position, whether a vowel sign
// stands above the head line, and the width drawn from the pen (a stack's 15
// columns, more where a tsheg or shad follows it).
struct Drawing {
  int x, y;
  bool signAbove;
  int width;
};
constexpr Drawing kInputPageDrawings[] = {
    {303, 25, true, 16},   {517, 25, false, 15},  {532, 25, true, 13},   {130, 95, true, 15},   {145, 95, false, 23},
    {166, 95, false, 15},  {181, 95, false, 21},  {229, 142, false, 16}, {469, 142, false, 15}, {430, 170, false, 15},
    {517, 170, false, 15}, {513, 193, false, 22}, {534, 193, false, 21}, {325, 255, false, 15},
};

TEST(HelpPages, InputPageLeavesTheCellsOfItsDrawingsBlank) {
  std::vector<std::string> lines = PageLines("input.ord");
  std::set<std::pair<int, int>> covered;
  for (const Drawing& d : kInputPageDrawings) {
    int top = d.signAbove ? d.y - 8 : d.y;
    int bottom = d.y + 30;  // letters hang below the head line
    for (int row = top / 14 + 1; row <= bottom / 14 + 1; ++row)
      for (int column = d.x / 8 + 1; column <= (d.x + d.width) / 8 + 1; ++column) covered.insert({row, column});
  }
  for (auto [row, column] : covered)
    EXPECT_EQ(CellOf(lines, row, column), ' ') << "row " << row << ", column " << column;
}

}  // namespace
