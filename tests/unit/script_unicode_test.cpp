// The converter between the romanized code and Unicode Tibetan: the
// spelling of stacks, the tsheg, and the refusals.
#include <gtest/gtest.h>

#include "script/StackTable.h"
#include "script/Unicode.h"

namespace morv {
namespace {

TEST(UnicodeTest, ToUnicode) {
  const struct { std::string_view code, utf8; } cases[] = {
      {"bo+d'ska+d", "བོད་སྐད་"},
      {"bo+d'ska+d'", "བོད་སྐད་"},
      {"ka+i", "ཀའི་"},
      {"O", "ཨོ་"},
      {"o+d", "འོད་"},
      {"ka:", "ཀཱ་"},
      {"ki:", "ཀཱི་"},
      {"I:", "ཨཱི་"},
      {"g+yu", "གཡུ་"},
      {"gyu", "གྱུ་"},
      {"rky", "རྐྱ་"},
      {"\xF5shr", "ཤྲ་"},
      {"Tu", "ཊུ་"},
      {"tu", "ཏུ་"},
      {"bh", "བྷ་"},
      {"grw", "གྲྭ་"},
      {"tsha", "ཚ་"},
      {"f", "ཕ༹་"},
      {"", ""},
  };
  for (const auto& c : cases) {
    const UnicodeResult r = ToUnicode(c.code);
    EXPECT_TRUE(r.ok) << c.code << ": " << r.reason;
    EXPECT_EQ(r.text, c.utf8) << c.code;
  }
}

TEST(UnicodeTest, ToUnicodeRefuses) {
  for (std::string_view code : {"kk", "k:+k::", "+k", "k''g", "k+", "kh+q"})
    EXPECT_FALSE(ToUnicode(code).ok) << code;
}

TEST(UnicodeTest, FromUnicode) {
  const struct { std::string_view utf8, code; } cases[] = {
      {"བོད་སྐད", "bo+d'sk+d"},
      {"བོད་སྐད་", "bo+d'sk+d"},
      {"བོད༌སྐད", "bo+d'sk+d"},  // the non-breaking tsheg
      {"ཀའི", "k+i"},
      {"ཨོ", "O"},
      {"འོད", "o+d"},
      {"ཀཱ", "ka:"},
      {"ཀཱི", "ki:"},
      {"ཀཱི", "ki:"},  // the precomposed long i
      {"ཨཱ", "A:"},
      {"གཡུ", "g+yu"},
      {"གྱུ", "gyu"},
      {"ཚ", "tsh"},
      {"ཙྷ", ""},     // ts with subjoined h is no stack, not tsh
      {"ཤྲ", "shr"},
      {"ཕ༹", "f"},
      {"དབའས", "d+b+a+s"},
  };
  for (const auto& c : cases) {
    const UnicodeResult r = FromUnicode(c.utf8);
    if (c.code.empty()) {
      EXPECT_FALSE(r.ok) << c.utf8;
      continue;
    }
    EXPECT_TRUE(r.ok) << c.utf8 << ": " << r.reason;
    EXPECT_EQ(r.text, c.code) << c.utf8;
  }
}

TEST(UnicodeTest, FromUnicodeRefusesWithAReason) {
  const struct { std::string_view utf8, reason; } cases[] = {
      {"པདྨ", "a stack that is not in the table"},
      {"ཀ།", "U+0F0D is not a letter the romanized code can write"},
      {"ka", "U+006B is not a letter the romanized code can write"},
      {"་ཀ", "a tsheg without a syllable before it"},
      {"ཀ་་ཁ", "a tsheg without a syllable before it"},
      {"འཱ", "a long vowel on the a-chung, which has no long form"},
      {"ཀྱཱ", "a long vowel on a stack that has no long form"},
      {"ཀིུ", "a sign after the vowel (U+0F74) the code cannot write"},
      {"\xE0\xBD", "the text is not UTF-8"},
      {"\xFF", "the text is not UTF-8"},
  };
  for (const auto& c : cases) {
    const UnicodeResult r = FromUnicode(c.utf8);
    EXPECT_FALSE(r.ok) << c.utf8;
    EXPECT_EQ(r.reason, c.reason) << c.utf8;
  }
}

// Every stack of the table, with every vowel, converts and comes back.
TEST(UnicodeTest, EveryStackRoundTrips) {
  for (int n = 1; n <= 168; ++n) {
    std::string name(WithoutMark(StackTable[n - 1].name));
    const bool isLong = name.back() == ':';
    if (isLong) name.pop_back();
    for (char v : std::string_view("aieou")) {
      std::string code;
      if (name == "a" || name == "A") {
        if (isLong && name == "a") continue;
        code = std::string(1, name == "A" ? static_cast<char>(v - 'a' + 'A') : v);
        if (isLong) code += ':';
      } else {
        code = name;
        if (isLong) code += std::string(1, v) + ":";
        else if (v != 'a') code += v;
      }
      const UnicodeResult u = ToUnicode(code);
      ASSERT_TRUE(u.ok) << code;
      const UnicodeResult back = FromUnicode(u.text);
      EXPECT_TRUE(back.ok) << code << ": " << back.reason;
      EXPECT_EQ(back.text, code) << n;
    }
  }
}

}  // namespace
}  // namespace morv
