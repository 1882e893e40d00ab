// Reading and writing records. The reader is lenient where spreadsheets are
// (a quote inside an unquoted field is kept as a character), strict only
// where a wrong guess would move text from one field to another.
#include "exchange/Table.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/Strings.h"

namespace morv::exchange {

namespace {

std::string Lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = Lower(c);
  return out;
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Anki's names for separators, or one literal character.
std::optional<char> SeparatorNamed(std::string_view value) {
  const std::string v = Lowered(Trimmed(value));
  if (v == "tab" || value == "\t") return '\t';
  if (v == "comma") return ',';
  if (v == "semicolon") return ';';
  if (v == "space") return ' ';
  if (v == "pipe") return '|';
  if (v == "colon") return ':';
  if (value.size() == 1) return value[0];
  return std::nullopt;
}

int ColumnNumber(std::string_view value) {
  int n = 0;
  for (char c : Trimmed(value)) {
    if (c < '0' || c > '9' || n > 1000) return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

// A "#key:value" header line; false when the line is none (a comment).
bool ReadHeaderLine(std::string_view line, AnkiHeader& header, std::vector<std::string>& rawColumns) {
  const size_t colon = line.find(':');
  if (line.empty() || line[0] != '#' || colon == std::string_view::npos) return false;
  const std::string key = Lowered(Trimmed(line.substr(1, colon - 1)));
  const std::string_view value = line.substr(colon + 1);
  if (key == "separator") {
    header.separator = SeparatorNamed(value);
  } else if (key == "html") {
    header.html = Lowered(Trimmed(value)) == "true";
  } else if (key == "columns") {
    rawColumns = {std::string(value)};
  } else if (key == "tags column") {
    header.tagsColumn = ColumnNumber(value);
  } else if (key == "deck column") {
    header.deckColumn = ColumnNumber(value);
  } else if (key == "notetype column") {
    header.notetypeColumn = ColumnNumber(value);
  } else if (key == "guid column") {
    header.guidColumn = ColumnNumber(value);
  } else if (key == "deck") {
    header.deck = std::string(Trimmed(value));
  } else if (key != "tags" && key != "notetype" && key != "if matches" && key != "match scope") {
    return false;
  }
  return true;
}

std::vector<std::string> SplitPlain(std::string_view text, char separator) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == separator) {
      out.emplace_back(Trimmed(text.substr(start, i - start)));
      start = i + 1;
    }
  return out;
}

}  // namespace

std::optional<Format> FormatNamed(std::string_view name) {
  if (name == "tsv") return Format::Tsv;
  if (name == "csv") return Format::Csv;
  if (name == "anki") return Format::Anki;
  return std::nullopt;
}

char SeparatorOf(Format format) { return format == Format::Csv ? ',' : '\t'; }

void QuoteField(std::string& out, size_t start, char separator, bool first) {
  // A field that holds a quote or a line end is quoted, whatever the separator.
  static constexpr std::array<bool, 256> kQuoted = [] {
    std::array<bool, 256> quoted{};
    for (const unsigned char c : {'"', '\n', '\r'}) quoted[c] = true;
    return quoted;
  }();
  bool quote = first && start < out.size() && out[start] == '#';
  for (size_t k = start; k < out.size() && !quote; ++k) {
    const char c = out[k];
    quote = c == separator || kQuoted[static_cast<unsigned char>(c)];
  }
  if (!quote) return;
  const std::string field = out.substr(start);
  out.resize(start);
  out += '"';
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void AppendRecordLine(std::string& out, const std::vector<std::string>& fields, char separator) {
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += separator;
    const size_t start = out.size();
    out += fields[i];
    QuoteField(out, start, separator, i == 0);
  }
  out += '\n';
}

std::string RecordLine(const std::vector<std::string>& fields, char separator) {
  std::string line;
  AppendRecordLine(line, fields, separator);
  return line;
}

namespace {

// Line ends of every kind (CR LF, and the lone CR of older Macs and some
// Anki exports) read as LF; no field the program stores can hold a CR. The
// text itself when it has no CR, else the text rewritten into `buffer`.
std::string_view WithLineFeeds(std::string_view text, std::string& buffer) {
  if (text.find('\r') == std::string_view::npos) return text;
  buffer.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r')
      buffer += text[i];
    else if (i + 1 >= text.size() || text[i + 1] != '\n')
      buffer += '\n';
  }
  return buffer;
}

// Where the next `a` or `b` stands in `text` from `from` on, else its
// size: eight bytes a step while neither is among them.
size_t NextOf(std::string_view text, size_t from, char a, char b) {
  constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
  const uint64_t wa = kOnes * static_cast<unsigned char>(a), wb = kOnes * static_cast<unsigned char>(b);
  size_t i = from;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t w = 0;
    std::memcpy(&w, text.data() + i, 8);
    const uint64_t xa = w ^ wa, xb = w ^ wb;  // a zero byte where a or b stands
    // The lowest bit set stands in the first such byte (the bytes the text
    // holds come first in a little-endian word, as the x86 has them).
    if (const uint64_t found = (((xa - kOnes) & ~xa) | ((xb - kOnes) & ~xb)) & kHighs; found != 0) {
      if constexpr (std::endian::native == std::endian::little)
        return i + static_cast<size_t>(std::countr_zero(found)) / 8;
      break;
    }
  }
  while (i < text.size() && text[i] != a && text[i] != b) ++i;
  return i;
}

// How often `c` stands in `text` from `from` on.
size_t Count(std::string_view text, size_t from, char c) {
  size_t n = 0;
  for (size_t at = from; at < text.size(); ++at, ++n) {
    const void* next = std::memchr(text.data() + at, c, text.size() - at);
    if (!next) break;
    at = static_cast<size_t>(static_cast<const char*>(next) - text.data());
  }
  return n;
}

// The first separator outside quotes in the first record of `records`, 0
// when it has none.
char FirstSeparator(std::string_view records) {
  bool quoted = false;
  for (const char c : records) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n') break;
    if (c == '\t' || c == ',') return c;
  }
  return 0;
}

// The fields of the record that starts at text[p] (line `line`) added to
// `cells`, with p and line moved past it. A plain field is seen where it lies. A field in double quotes may
// hold the separator, line breaks and doubled quotes, and is built in
// `storage`; one whose closing quote never comes runs to the end of the
// text, and `openQuoteLine` is set to the line where the record began. The
// text's line ends are all LF by now.
void ReadFields(std::string_view text, char sep, size_t& p, int& line, int& openQuoteLine,
                std::vector<std::string_view>& cells, std::deque<std::string>& storage) {
  const int start = line;
  for (;;) {
    if (p < text.size() && text[p] == '"') {
      std::string& field = storage.emplace_back();
      for (++p;;) {
        if (p >= text.size()) {
          openQuoteLine = start;
          cells.push_back(field);
          return;
        }
        const char c = text[p++];
        if (c == '"') {
          if (p >= text.size() || text[p] != '"') break;
          field += '"';
          ++p;
        } else {
          if (c == '\n') ++line;
          // The quoted characters up to the next quote or line end at once.
          const size_t end = NextOf(text, p, '"', '\n');
          field += c;
          field.append(text.substr(p, end - p));
          p = end;
        }
      }
      // Characters after the closing quote belong to the field (a quote
      // among them is one of them).
      const size_t end = NextOf(text, p, sep, '\n');
      field.append(text.substr(p, end - p));
      p = end;
      cells.push_back(field);
    } else {
      // The plain characters up to the next separator or line end (a quote
      // after the first character of a field is one of them).
      const size_t end = NextOf(text, p, sep, '\n');
      cells.push_back(text.substr(p, end - p));
      p = end;
    }
    if (p >= text.size()) return;
    if (text[p++] != sep) {  // the line end
      ++line;
      return;
    }
  }
}

}  // namespace

Table ReadTable(std::string_view text, std::optional<Format> format) {
  Table table;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::string& lineFeeds = table.storage.emplace_back();
  text = WithLineFeeds(text, lineFeeds);
  size_t p = 0;
  int line = 1;
  std::vector<std::string> rawColumns;
  // The header: "#key:value" lines before the first record.
  while (p < text.size() && text[p] == '#') {
    size_t end = text.find('\n', p);
    if (end == std::string_view::npos) end = text.size();
    std::string_view l = text.substr(p, end - p);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    if (ReadHeaderLine(l, table.header, rawColumns)) table.anki = true;
    p = end + 1;
    ++line;
  }
  if (table.header.separator) {
    table.separator = *table.header.separator;
  } else if (format) {
    table.separator = SeparatorOf(*format);
  } else if (const char found = FirstSeparator(p < text.size() ? text.substr(p) : std::string_view())) {
    table.separator = found;
  }
  if (!rawColumns.empty()) table.header.columns = SplitPlain(rawColumns[0], table.separator);

  const char sep = table.separator;
  // No record has more cells than separators and a line end: with room for
  // them all the cells never move, and each row sees its own at once.
  const size_t lines = Count(text, p, '\n') + 1;
  table.cells.reserve(Count(text, p, sep) + lines);
  table.rows.reserve(lines);
  while (p < text.size()) {
    // Comment and blank lines.
    if (text[p] == '#' || text[p] == '\n') {
      size_t end = text.find('\n', p);
      p = end == std::string_view::npos ? text.size() : end + 1;
      ++line;
      continue;
    }
    const size_t first = table.cells.size();
    const int start = line;
    ReadFields(text, sep, p, line, table.openQuoteLine, table.cells, table.storage);
    table.rows.push_back({start, std::span<const std::string_view>(table.cells).subspan(first)});
  }
  return table;
}

}  // namespace morv::exchange
