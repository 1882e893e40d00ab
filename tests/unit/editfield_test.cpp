// The text entry editor: which keys each mode accepts, the text it returns,
// the echo of phonetic symbols, and the composer's erase band.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/Platform.h"
#include "support/ProgramTest.h"
#include "ui/EditField.h"
#include "ui/ProgramState.h"

namespace morv {
namespace {

class EditFieldTest : public test::ProgramTest {
 protected:
  // Keys by their script names, separated by blanks.
  void PressAll(std::string_view names) {
    std::istringstream in{std::string(names)};
    for (std::string name; in >> name;) Press(name);
  }
  // Runs EditField; false when it was still waiting after the last key.
  bool Edit(int16_t mode, int16_t requireText = 0) {
    code = mode;
    return RunUntilIdle([&] { EditField(code, text, requireText); });
  }
  int16_t code = 0;
  std::string text;
};

struct KeyCase {
  const char* what;
  int16_t mode, requireText;
  const char* keys;
  int16_t code;
  std::string text;
};

TEST_F(EditFieldTest, ModesAcceptRefuseAndEndAsTheirKeysSay) {
  const std::string sixtySeven(67, 'k');
  const std::string typed67 = [&] {
    std::string s;
    for (int i = 0; i < 67; ++i) s += "k ";
    return s;
  }();
  const KeyCase cases[] = {
      {"Space and apostrophe first do nothing; a second separator is refused", 9, 0, "Space ' k a Space Space Enter",
       13, "ka+"},
      {"apostrophe then Space keeps one apostrophe", 9, 0, "k a ' Space Enter", 13, "ka'"},
      {"Backspace at the start is ignored", 9, 0, "Backspace k Backspace Backspace a Enter", 13, "a"},
      {"Space is a plain character outside mode 9", 10, 0, "Space a Enter", 13, " a"},
      {"extended keys are ignored in line entry", 10, 0, "F1 Up Home a Enter", 13, "a"},
      {"Delete without the composer is ignored", 9, 0, "a Delete Enter", 13, "a"},
      {"Esc ends with what was typed", 15, 0, "a b Esc", 27, "ab"},
      {"composer: apostrophe with nothing typed waits, after a letter it ends", 11, 0, "' k '", 39, "k"},
      {"composer with deletion: apostrophe ends at once", 25, 0, "'", 39, ""},
      {"composer: Space with nothing typed waits, after a letter it ends", 11, 0, "Space k Space", 32, "k"},
      {"mode 16 waits through Esc and Enter for r or f", 16, 0, "Esc Enter x f", 102, ""},
      {"mode 16 upper-case R", 16, 0, "R", 82, ""},
      {"mode 23 ignores 5 and Enter", 23, 0, "5 Enter 3", 51, ""},
      {"mode 23 ends on Esc", 23, 0, "Esc", 27, ""},
      {"mode 19 refuses the full stop and a ninth character", 19, 0, "a b . c d e f g h i Enter", 13, "abcdefgh"},
      {"Enter on an empty text is refused when text is required", 5, 1, "Enter x Enter", 13, "x"},
      {"Enter on an empty text is accepted otherwise", 5, 0, "Enter", 13, ""},
      {"mode 15 stops at 40 columns", 15, 0,
       "a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a b Enter", 13,
       std::string(40, 'a')},
      {"mode 9 takes a Space past the maximum, then nothing", 9, 0, "", 13, sixtySeven + "+"},
      {"mode 0 returns the first key", 0, 0, "Space", 32, ""},
      {"mode 12 returns the first key", 12, 0, "y", 121, ""},
      {"mode 40 returns an extended key", 40, 0, "PgDn", -81, ""},
      {"an unknown mode behaves as mode 0", 77, 0, "Delete", -83, ""},
      {"symbol keys store their codes in phonetic entry", 6, 0, "F9 Alt+E F2 Enter", 13, "&E?"},
      {"symbol keys are ignored without phonetic entry", 3, 0, "F1 a Alt+E Enter", 13, "a"},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.keys[0] == '\0') {  // the long mode 9 case
      PressAll(typed67);
      PressAll("Space x Enter");
    } else {
      PressAll(c.keys);
    }
    ASSERT_TRUE(Edit(c.mode, c.requireText)) << "still waiting";
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(keys.Bells(), 0) << "refusals are silent while the sound is off";
  }
}

TEST_F(EditFieldTest, OnlyTheFullStopOfADatabaseNameBeeps) {
  TheGlobals().SoundOn = 1;
  PressAll(". Space Enter");
  ASSERT_TRUE(Edit(19));
  EXPECT_EQ(keys.Bells(), 1);
  EXPECT_EQ(text, " ");

  PressAll("Space ' Backspace Enter x Enter");
  ASSERT_TRUE(Edit(9, 1));
  EXPECT_EQ(text, "x");
  EXPECT_EQ(keys.Bells(), 1) << "the refused separators, Backspace and Enter are silent";
}

TEST_F(EditFieldTest, LineEntryEchoesAtItsStartCellAndBackspaceBlanks) {
  PressAll("a b c Backspace");
  EXPECT_FALSE(Edit(15));
  EXPECT_EQ(Text(4, 13, 3), "ab ");
  EXPECT_EQ(CursorRow(), 4);
  EXPECT_EQ(CursorColumn(), 15);
  PressAll("k a Space");
  EXPECT_FALSE(Edit(9));
  EXPECT_EQ(Text(4, 12, 3), "ka ");
}

TEST_F(EditFieldTest, PhoneticSymbolsFillTheFieldByTheirColumns) {
  // 19 of 20 columns used: the three-column F9 is refused, the one-column F1 fills the field.
  for (int i = 0; i < 19; ++i) Press("a");
  PressAll("F9 F1 b Enter");
  ASSERT_TRUE(Edit(6));
  EXPECT_EQ(text, std::string(19, 'a') + static_cast<char>(171));
  EXPECT_EQ(Text(8, 48, 1), "m");  // raised: on the row above the entry row 9
  EXPECT_EQ(Text(8, 29, 19), std::string(19, ' '));
}

TEST_F(EditFieldTest, BackspaceBlanksTheCellsOfTheRemovedSymbol) {
  PressAll("a F9");
  EXPECT_FALSE(Edit(4));  // entry row 10, start column 12
  EXPECT_EQ(Text(9, 13, 3), "hng");
  EXPECT_EQ(Text(10, 12, 4), "a   ");
  Press("Backspace");
  Press("b");
  EXPECT_FALSE(Edit(4));  // a fresh call: the old echo stays where it was
  // Within one call: F9 then Backspace then a letter.
  TheConsole() = Console{};
  PressAll("F9 Backspace Alt+E");
  EXPECT_FALSE(Edit(6));
  EXPECT_EQ(Text(8, 29, 3), "   ");
  EXPECT_EQ(Text(9, 29, 1), "e");  // the marked letter takes the freed place
  EXPECT_EQ(static_cast<unsigned char>(Text(10, 29, 1)[0]), 238);
  PressAll("Alt+E Backspace");
  TheConsole() = Console{};
  EXPECT_FALSE(Edit(6));
  EXPECT_EQ(Text(9, 29, 1), " ");
  EXPECT_EQ(Text(10, 29, 1), " ");
  EXPECT_EQ(CursorColumn(), 29);
}

// A key such as "?" or "E" typed as itself stores the same byte as a
// symbol key; Backspace must take back the one column it took, not the
// symbol's, or the count runs below zero and the next Backspace has nothing
// left to remove.
TEST_F(EditFieldTest, BackspaceTakesBackWhatAPlainKeyTyped) {
  PressAll("? E Backspace Backspace Backspace a Enter");
  ASSERT_TRUE(Edit(6));  // entry row 9, start column 29
  EXPECT_EQ(text, "a");
  EXPECT_EQ(Text(9, 28, 3), " a ");
  EXPECT_EQ(Text(8, 28, 3), "   ");
  EXPECT_EQ(CursorColumn(), 30);
}

TEST_F(EditFieldTest, ComposerDeleteErasesABandLeftOfThePen) {
  struct Band {
    int16_t mode;
    int left;  // the band's left column relative to the pen; it always ends at pen - 4
  };
  for (const Band b : {Band{25, -14}, Band{26, -7}, Band{27, -15}}) {
    SCOPED_TRACE(b.mode);
    TheConsole() = Console{};
    SetGraphicsScreen();
    for (int y = 80; y < 140; ++y)
      for (int x = 70; x < 110; ++x) TheConsole().Pixel(x, y) = 15;
    DrawCommands("BM100,100");
    Press("Delete");
    ASSERT_TRUE(Edit(b.mode));
    EXPECT_EQ(code, -83);
    EXPECT_EQ(text, "''");
    const Console& c = TheConsole();
    for (int x = 70; x < 110; ++x) {
      const bool inBand = x >= 100 + b.left && x <= 96;
      EXPECT_EQ(c.Pixel(x, 92), inBand ? 0 : 15) << "x " << x;
      EXPECT_EQ(c.Pixel(x, 128), inBand ? 0 : 15) << "x " << x;
      EXPECT_EQ(c.Pixel(x, 91), 15) << "x " << x;
      EXPECT_EQ(c.Pixel(x, 129), 15) << "x " << x;
    }
    EXPECT_EQ(c.PenX(), 100 + b.left);
    EXPECT_EQ(c.PenY(), 100);
    EXPECT_EQ(c.drawColour, 7);
  }
}

TEST_F(EditFieldTest, PrintPhoneticRaisesAndMarksLikeTheEcho) {
  SetTextScreen();
  MoveCursor(10, 5);
  PrintPhonetic("");
  EXPECT_EQ(CursorColumn(), 5);
  PrintPhonetic(std::string("a?E") + static_cast<char>(156));
  EXPECT_EQ(Text(9, 5, 5), " ng v");
  EXPECT_EQ(Text(10, 5, 5), "a  e ");
  EXPECT_EQ(Text(11, 5, 5), "   ^ ");
  EXPECT_EQ(CursorRow(), 10);
  EXPECT_EQ(CursorColumn(), 10);
}

TEST(KeyResult, CharactersArePositiveAndExtendedKeysNegative) {
  EXPECT_EQ(KeyResultOf("\r"), 13);
  EXPECT_EQ(KeyResultOf(std::string(1, static_cast<char>(171))), 171);
  EXPECT_EQ(KeyResultOf(std::string("\0I", 2)), -73);
  EXPECT_EQ(KeyResultOf(std::string("\0;", 2)), -59);
}

}  // namespace
}  // namespace morv
