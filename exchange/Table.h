// The three text layouts vocabulary travels in: tab-separated, comma-separated
// and the text files that Anki imports and exports. All three are UTF-8 records
// with "" escaping inside double quotes (RFC 4180), one record a line; they
// differ in the separator and in Anki's "#key:value" lines at the head.
#pragma once

#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace morv::exchange {

enum class Format { Tsv, Csv, Anki };

std::optional<Format> FormatNamed(std::string_view name);  // "tsv", "csv", "anki"
char SeparatorOf(Format format);

// One record as a line (LF ended). A field is quoted when it holds the
// separator, a double quote or a line break, and the first field also when it
// begins with "#", which would make the line a comment for Anki.
std::string RecordLine(const std::vector<std::string>& fields, char separator);
// The same, appended to `out`.
void AppendRecordLine(std::string& out, const std::vector<std::string>& fields, char separator);
// The field from `start` of `out` to its end quoted there, as a record line
// needs it (`first`: the record's first field), for a writer that builds its
// fields where they stay.
void QuoteField(std::string& out, size_t start, char separator, bool first);

// Anki's header lines, as far as they matter for reading.
struct AnkiHeader {
  std::optional<char> separator;
  bool html = false;
  std::vector<std::string> columns;                                        // "#columns:" names
  int tagsColumn = 0, deckColumn = 0, notetypeColumn = 0, guidColumn = 0;  // 1-based, 0: none
  std::optional<std::string> deck;
};

struct Row {
  int line = 0;                              // where the record starts, counted from 1
  std::span<const std::string_view> fields;  // the row's cells of its table
};

// Moved, never copied: its rows see its cells.
struct Table {
  Table() = default;
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;
  Table(Table&&) = default;
  Table& operator=(Table&&) = default;

  AnkiHeader header;
  bool anki = false;  // "#key:value" lines stood at the head
  char separator = '\t';
  std::vector<Row> rows;
  int openQuoteLine = 0;  // a record whose quote is never closed, else 0
  // Every row's fields, one after the other: each seen in the text read,
  // or in `storage`.
  std::vector<std::string_view> cells;
  // The fields that are not the text as it stands (quoted ones, or all of
  // a text whose line ends were rewritten); a deque's strings stay put.
  std::deque<std::string> storage;
};

// Reads a whole file. The separator comes from the "#separator:" line, else
// from `format`, else from the first record (a tab before a comma
// means tab-separated). A byte-order mark and CR LF line ends are accepted;
// lines that begin with "#" are comments (as Anki has them) and blank lines
// are skipped. The rows' plain fields are seen in `text`, which must outlive
// the table.
Table ReadTable(std::string_view text, std::optional<Format> format);

}  // namespace morv::exchange
