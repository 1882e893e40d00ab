// The character font: the pictures the program prints must be there, and the
// line pieces must meet their neighbours so that frames close.
#include <gtest/gtest.h>

#include "platform/Cp437Font.h"

namespace morv {
namespace {

bool Lit(int ch, int x, int y) { return kCp437Font[ch][y] & (0x80 >> x); }

bool Blank(int ch) {
  for (int y = 0; y < 14; ++y)
    if (kCp437Font[ch][y]) return false;
  return true;
}

TEST(Cp437Font, PicturesThePrintsNeedAreDrawn) {
  for (int ch : {16, 24, 25, 178, 179, 191, 192, 196, 217, 218, int{'A'}, int{'z'}, int{'0'}, int{'~'}})
    EXPECT_FALSE(Blank(ch)) << "byte " << ch;
  for (int ch : {0, 32, 255}) EXPECT_TRUE(Blank(ch)) << "byte " << ch;
}

TEST(Cp437Font, ShadesDarkenFromLightToDark) {
  auto ink = [](int ch) {
    int n = 0;
    for (int y = 0; y < 14; ++y)
      for (int x = 0; x < 8; ++x) n += Lit(ch, x, y);
    return n;
  };
  EXPECT_LT(ink(176), ink(177));
  EXPECT_LT(ink(177), ink(178));
  EXPECT_LT(ink(178), ink(219));
  EXPECT_EQ(ink(219), 8 * 14);
}

TEST(Cp437Font, CapitalALooksLikeAnA) {
  const int a = 'A';
  // Apex in the middle of the top, two legs down to the baseline, a bar between.
  EXPECT_FALSE(Lit(a, 0, 1));
  EXPECT_TRUE(Lit(a, 3, 2) || Lit(a, 4, 2));
  EXPECT_TRUE(Lit(a, 0, 10) && Lit(a, 6, 10));
  EXPECT_FALSE(Lit(a, 3, 10));
  int barRow = -1;
  for (int y = 5; y < 10; ++y)
    if (Lit(a, 0, y) && Lit(a, 2, y) && Lit(a, 3, y) && Lit(a, 4, y) && Lit(a, 6, y)) barRow = y;
  EXPECT_GE(barRow, 0) << "no cross bar";
  for (int y = 12; y < 14; ++y) EXPECT_EQ(kCp437Font[a][y], 0) << "row " << y;
}

// Which edges of the cell a line piece reaches, and it must reach them on the
// same column as the vertical bar and the same row as the horizontal bar.
TEST(Cp437Font, LinePiecesJoinTheirNeighbours) {
  int column = -1, row = -1;
  for (int x = 0; x < 8; ++x)
    if (Lit(179, x, 0) && column < 0) column = x;
  for (int y = 0; y < 14; ++y)
    if (Lit(196, 0, y) && row < 0) row = y;
  ASSERT_GE(column, 0);
  ASSERT_GE(row, 0);

  struct Piece {
    int ch;
    bool up, down, left, right;
  };
  const Piece pieces[] = {
      {179, true, true, false, false}, {196, false, false, true, true}, {218, false, true, false, true},
      {191, false, true, true, false}, {192, true, false, false, true}, {217, true, false, true, false},
  };
  for (const Piece& p : pieces) {
    SCOPED_TRACE(p.ch);
    EXPECT_EQ(Lit(p.ch, column, 0), p.up);
    EXPECT_EQ(Lit(p.ch, column, 13), p.down);
    EXPECT_EQ(Lit(p.ch, 0, row), p.left);
    EXPECT_EQ(Lit(p.ch, 7, row), p.right);
  }
}

TEST(Cp437Font, ArrowsAndTrianglePointTheirWay) {
  auto count = [](int ch, int fromY, int toY) {
    int n = 0;
    for (int y = fromY; y < toY; ++y)
      for (int x = 0; x < 8; ++x) n += Lit(ch, x, y);
    return n;
  };
  auto width = [](int ch, int y) {
    int n = 0;
    for (int x = 0; x < 8; ++x) n += Lit(ch, x, y);
    return n;
  };
  int widestUp = 0, widestDown = 0;
  for (int y = 0; y < 14; ++y) {
    if (width(24, y) > width(24, widestUp)) widestUp = y;
    if (width(25, y) > width(25, widestDown)) widestDown = y;
  }
  EXPECT_LT(widestUp, widestDown) << "the up arrow's head is above the down arrow's";
  // The triangle is solid and points right: more ink on the left half.
  int left = 0, right = 0;
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < 8; ++x) (x < 4 ? left : right) += Lit(16, x, y);
  EXPECT_GT(left, right);
  EXPECT_GT(count(16, 0, 14), 20) << "a solid triangle, not an arrow";
}

}  // namespace
}  // namespace morv
