// The converter between the romanized code and Unicode Tibetan: the
// spelling of stacks, the tsheg, and the refusals.
#include <gtest/gtest.h>

#include "script/StackTable.h"
#include "script/Unicode.h"

namespace morv {
namespace {

TEST(UnicodeTest, ToUnicode) {
  const struct {
    std::string_view code, utf8;
  } cases[] = {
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
      {"f", "ཧྥ་"},  // ha over pha, as the glyph is drawn
      {"fo", "ཧྥོ་"},
      {"", ""},
  };
  for (const auto& c : cases) {
    const UnicodeResult r = ToUnicode(c.code);
    EXPECT_TRUE(r.ok) << c.code << ": " << r.reason;
    EXPECT_EQ(r.text, c.utf8) << c.code;
  }
}

TEST(UnicodeTest, ToUnicodeRefuses) {
  for (std::string_view code : {"kk", "k:+k::", "+k", "k''g", "k+", "kh+q"}) EXPECT_FALSE(ToUnicode(code).ok) << code;
}

TEST(UnicodeTest, FromUnicode) {
  const struct {
    std::string_view utf8, code;
  } cases[] = {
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
      {"ཙྷ", ""},  // ts with subjoined h is no stack, not tsh
      {"ཤྲ", "shr"},
      {"ཕ༹", "f"},
      {"ཧྥ", "f"},                    // both spellings of the f stack
      {"\u0F55\u0F39\u0F7C", "fo"},  // the tsa-phru before the vowel sign ...
      {"\u0F55\u0F7C\u0F39", "fo"},  // ... and after it, as NFD orders them
      {"དབའས", "d+b+a+s"},
      // precomposed letters and vowels, decomposed before reading
      {"\u0F57", "bh"},
      {"\u0F56\u0FB7", "bh"},
      {"\u0F40\u0F75", "ku:"},
      {"\u0F40\u0F72\u0F71", "ki:"},  // the signs in either order
      // the shad and the other punctuation between words end the syllable
      {"བོད་སྐད།", "bo+d'sk+d"},
      {"ཀ། ཁ", "k'kh"},
      {"ཀ་། །ཁ་", "k'kh"},
      {"༄༅། །བོད།", "bo+d"},
      {"ཀ༎ཁ", "k'kh"},
      {"༼ཀ༽", "k"},
      {"ཀ ཁ", "k'kh"},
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
  const struct {
    std::string_view utf8, reason;
  } cases[] = {
      {"པདྨ", "the stack དྨ (U+0F51 U+0FA8) is not in the table"},
      {"ཀ༡", "U+0F21 is not a letter the romanized code can write"},
      {"ཀ\n", "U+000A is not a letter the romanized code can write"},
      {"\u0F40\u0F81", "a sign after the vowel (U+0F80) the code cannot write"},  // long reversed i
      {"ཀ༹", "the stack ཀ༹ (U+0F40 U+0F39) is not in the table"},
      {"།་ཀ", "a tsheg without a syllable before it"},
      {"། །", "no letter between the marks"},
      {"ka", "U+006B is not a letter the romanized code can write"},
      {"་ཀ", "a tsheg without a syllable before it"},
      {"ཀ་་ཁ", "a tsheg without a syllable before it"},
      {"འཱ", "a long vowel on the a-chung, which has no long form"},
      {"ཀྱཱ", "a long vowel on a stack that has no long form"},
      {"ཀིུ", "a sign after the vowel (U+0F74) the code cannot write"},
      {"\xE0\xBD", "the text is not UTF-8"},
      {"\xFF", "the text is not UTF-8"},
      {"\xED\xA0\x80", "the text is not UTF-8"},  // a surrogate
      {"\xC0\x80", "the text is not UTF-8"},      // an overlong zero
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
        if (isLong)
          code += std::string(1, v) + ":";
        else if (v != 'a')
          code += v;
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
