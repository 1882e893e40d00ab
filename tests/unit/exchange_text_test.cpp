// The pieces of the exchange formats that need no database: records read and
// written, texts between code page 437 and UTF-8, the Amdo reading in plain
// letters, Anki's HTML fields.
#include <gtest/gtest.h>

#include "exchange/FieldText.h"
#include "exchange/Table.h"
#include "platform/Cp437.h"

namespace morv::exchange {
namespace {

std::vector<std::string> Fields(const Row& row) { return {row.fields.begin(), row.fields.end()}; }

TEST(ExchangeTable, RecordsComeBackFieldForField) {
  const std::vector<std::vector<std::string>> records = {
      {"plain", "two words", ""},
      {"a,comma", "a \"quote\"", "a\ttab"},
      {"#not a comment", "line\nbreak", "end"},
  };
  for (Format format : {Format::Tsv, Format::Csv, Format::Anki}) {
    std::string text;
    for (const auto& r : records) text += RecordLine(r, SeparatorOf(format));
    const Table table = ReadTable(text, format);
    ASSERT_EQ(table.rows.size(), records.size()) << text;
    for (size_t i = 0; i < records.size(); ++i) EXPECT_EQ(Fields(table.rows[i]), records[i]) << text;
    EXPECT_EQ(table.rows[2].line, 3);
  }
}

TEST(ExchangeTable, QuotesOnlyWhereAFieldNeedsThem) {
  EXPECT_EQ(RecordLine({"a", "b c", "d"}, ','), "a,b c,d\n");
  EXPECT_EQ(RecordLine({"a,b", "say \"hi\""}, ','), "\"a,b\",\"say \"\"hi\"\"\"\n");
  EXPECT_EQ(RecordLine({"a,b"}, '\t'), "a,b\n");
  EXPECT_EQ(RecordLine({"#1", "#2"}, '\t'), "\"#1\"\t#2\n");
}

TEST(ExchangeTable, ReadsWhatSpreadsheetsAndAnkiWrite) {
  struct Case {
    const char* what;
    std::string text;
    char separator;
    std::vector<std::vector<std::string>> rows;
    std::vector<int> lines;
  };
  const Case cases[] = {
      {"byte-order mark, CR LF, blank line",
       "\xEF\xBB\xBF"
       "a,b\r\n\r\nc,d\r\n",
       ',',
       {{"a", "b"}, {"c", "d"}},
       {1, 3}},
      {"a tab before any comma", "a\tb,c\n", '\t', {{"a", "b,c"}}, {1}},
      {"comment lines", "# note\na\tb\n# more\nc\td", '\t', {{"a", "b"}, {"c", "d"}}, {2, 4}},
      {"Anki's separator by name", "#separator:Semicolon\n#html:false\na;b\n", ';', {{"a", "b"}}, {3}},
      {"Anki's separator as a character", "#separator:|\na|b\n", '|', {{"a", "b"}}, {2}},
      {"a quote inside an unquoted field stays", "say \"x\",y\n", ',', {{"say \"x\"", "y"}}, {1}},
      {"text after a closing quote stays in the field", "\"a,\"b \"c\",d\n", ',', {{"a,b \"c\"", "d"}}, {1}},
      {"a quoted line break counts its line", "\"a\nb\",c\nd,e\n", ',', {{"a\nb", "c"}, {"d", "e"}}, {1, 3}},
      {"CR-only line ends, header lines too", "#separator:tab\ra\tb\rc\td\r", '\t', {{"a", "b"}, {"c", "d"}}, {2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Table table = ReadTable(c.text, std::nullopt);
    EXPECT_EQ(table.separator, c.separator);
    ASSERT_EQ(table.rows.size(), c.rows.size());
    for (size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(Fields(table.rows[i]), c.rows[i]);
      EXPECT_EQ(table.rows[i].line, c.lines[i]);
    }
  }
}

TEST(ExchangeTable, AnkiHeaderLines) {
  const Table t = ReadTable(
      "#separator:tab\n#html:true\n#columns:Front\tBack\tTags\n#tags column:3\n#deck column:4\n"
      "#notetype column:5\n#guid column:6\n#deck:Tibetan\na\tb\tc\td\te\tf\n",
      std::nullopt);
  EXPECT_TRUE(t.anki);
  EXPECT_TRUE(t.header.html);
  EXPECT_EQ(t.header.columns, (std::vector<std::string>{"Front", "Back", "Tags"}));
  EXPECT_EQ(t.header.tagsColumn, 3);
  EXPECT_EQ(t.header.deckColumn, 4);
  EXPECT_EQ(t.header.notetypeColumn, 5);
  EXPECT_EQ(t.header.guidColumn, 6);
  EXPECT_EQ(t.header.deck, "Tibetan");
  ASSERT_EQ(t.rows.size(), 1u);
  EXPECT_EQ(t.rows[0].line, 9);
}

TEST(ExchangeTable, AQuoteNeverClosedIsNamed) {
  const Table t = ReadTable("a,b\n\"c,d\ne,f\n", std::nullopt);
  EXPECT_EQ(t.openQuoteLine, 2);
}

TEST(ExchangeText, CodePageBothWays) {
  std::string bytes, reason;
  ASSERT_TRUE(ToCodePage("caf\xC3\xA9 \xC2\xBD", bytes, reason));
  EXPECT_EQ(bytes, "caf\x82 \xAB");
  struct Refused {
    std::string text;
    std::string reason;
  };
  // Only the shortest form of a character of Unicode is UTF-8: an overlong
  // C1 81 is no "A", nor E0 80 AF a "/".
  for (const Refused& r :
       {Refused{"a\tb", "U+0009"}, Refused{"\xE2\x80\x99", "U+2019"}, Refused{"\xC3", "not UTF-8"},
        Refused{"\xFF", "not UTF-8"}, Refused{"\xC1\x81", "not UTF-8"}, Refused{"\xC0\xA0", "not UTF-8"},
        Refused{"\xE0\x80\xAF", "not UTF-8"}, Refused{"\xF0\x80\x80\xC1", "not UTF-8"},
        Refused{"\xED\xA0\x80", "not UTF-8"}, Refused{"\xF4\x90\x80\x80", "not UTF-8"}, Refused{"\x80", "not UTF-8"},
        Refused{"\xC3x", "not UTF-8"}}) {
    EXPECT_FALSE(ToCodePage(r.text, bytes, reason)) << r.text;
    EXPECT_NE(reason.find(r.reason), std::string::npos) << reason;
    if (r.reason == "not UTF-8") {
      EXPECT_NE(Utf8Problem("ok\n" + r.text), "") << r.text;
    }
  }
  EXPECT_EQ(Utf8Problem("ok\nnot \xC1\x81 A"),
            "line 2: the byte C1 begins no character of UTF-8 (a file in another "
            "encoding, or damaged)");
  // Lines counted past runs of ASCII and of Tibetan read in steps.
  EXPECT_EQ(Utf8Problem("a long first line\n\xE0\xBD\x80\xE0\xBD\x81 second line\nthen \xE0\x80\xAF"),
            "line 3: the byte E0 begins no character of UTF-8 (a file in another encoding, or damaged)");
  EXPECT_EQ(Utf8Problem("\xF0\x9F\x98\x80 \xE0\xBD\x80 \xC3\xA9 \xF4\x8F\xBF\xBF"), "");
  // Every byte but 0 (a blank on the screen) goes out as its character and
  // comes back as itself.
  for (int b = 1; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    ASSERT_TRUE(ToCodePage(Cp437ToUtf8(byte), bytes, reason)) << b;
    EXPECT_EQ(bytes, byte) << b;
  }
}

TEST(ExchangeText, AmdoSymbolsInPlainLetters) {
  EXPECT_EQ(AmdoInPlainLetters(std::string("\xAB") + "kha ?d@a =ts"), "[m]kha [ng]d[r]a [sh]ts");
  EXPECT_EQ(AmdoInPlainLetters(std::string("\x9C") + "XEuxh lEK"), "[v]XEuxh lEK");
  EXPECT_EQ(AmdoInPlainLetters("#l !a &a /l $a"), "[h]l [hg]a [hng]a [hl]l [w]a");
}

TEST(ExchangeText, AnkiHtmlAsText) {
  EXPECT_EQ(HtmlToText("<b>tea</b>&nbsp;&amp; water<br>&#x263A;&#65;"),
            "tea & water \xE2\x98\xBA"
            "A");
  EXPECT_EQ(HtmlToText("a < b &unknown;"), "a < b &unknown;");
}

}  // namespace
}  // namespace morv::exchange
