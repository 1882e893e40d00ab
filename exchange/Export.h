// A database as text: one record a word, in file order, under a row that
// names the columns (tsv, csv) or Anki's header lines (anki). A headline
// without words is a record with the lesson alone, so that every headline
// comes back on import.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/Ewts.h"
#include "exchange/Table.h"
#include "exchange/Vocabulary.h"

namespace morv::exchange {

enum class Column { Tibetan, English, Wylie, Amdo, Lesson, Code };

// Tibetan (Unicode), English, Wylie, Amdo, Lesson, Code: the first two are
// what a flashcard's two sides want (Anki fills Front and Back in order).
std::vector<Column> AllColumns();
std::string_view ColumnName(Column column);
// "tibetan,english,..." (any case); nullopt with the reason for a bad list.
std::optional<std::vector<Column>> ColumnsNamed(std::string_view list, std::string& reason);

struct ExportOptions {
  Format format = Format::Tsv;
  std::vector<Column> columns = AllColumns();
  WylieStyle wylie = WylieStyle::Ewts;  // strict EWTS reads back to the Tibetan column's letters
  std::string achungMark = "'";         // the a-chung in the program's Wylie
  std::string deck;                     // anki: each lesson as the deck DECK::Lesson; empty for none
};

// The vocabulary must keep the database's invariants (the tool refuses a
// damaged one). The Amdo column runs the analysis: channel 7 must hold the
// glyph file. A word that cannot be converted (a damaged record) leaves its
// field empty and is named in `warnings`.
std::string ExportText(const Vocabulary& vocabulary, const ExportOptions& options, std::vector<std::string>& warnings);

// The same export of a database's two files' bytes, as VocabularyOfFiles
// reads them, handed to `write` in blocks as it is made, so that it is never
// held whole; false when a call of `write` failed (none is made after it).
bool WriteExportOfFiles(std::string_view wordBytes, std::string_view headlineBytes, const ExportOptions& options,
                        std::vector<std::string>& warnings, const std::function<bool(std::string_view)>& write);

// Anki's tag for a lesson: a tag ends at a blank, so blanks become "_".
std::string LessonTag(std::string_view title);

}  // namespace morv::exchange
