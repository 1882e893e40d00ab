#include "exchange/Export.h"

#include "exchange/Ewts.h"
#include "exchange/FieldText.h"
#include "input/Analysis.h"
#include "platform/Cp437.h"
#include "platform/Strings.h"
#include "script/StackTable.h"
#include "script/Unicode.h"
#include "ui/ProgramState.h"

namespace morv::exchange {

namespace {

// The program's Wylie with blanks between syllables, where its screens
// write "-".
std::string ProgramWylie(const std::string& code, const std::string& mark) {
  std::string text = WylieText(code, mark);
  for (char& c : text)
    if (c == '-') c = ' ';
  return text;
}

}  // namespace

std::vector<Column> AllColumns() {
  return {Column::Tibetan, Column::English, Column::Wylie, Column::Amdo, Column::Lesson, Column::Code};
}

std::string_view ColumnName(Column column) {
  switch (column) {
    case Column::Tibetan: return "Tibetan";
    case Column::English: return "English";
    case Column::Wylie: return "Wylie";
    case Column::Amdo: return "Amdo";
    case Column::Lesson: return "Lesson";
    case Column::Code: return "Code";
  }
  return "";
}

std::optional<std::vector<Column>> ColumnsNamed(std::string_view list, std::string& reason) {
  std::vector<Column> out;
  size_t start = 0;
  for (size_t i = 0; i <= list.size(); ++i) {
    if (i < list.size() && list[i] != ',') continue;
    std::string name(list.substr(start, i - start));
    start = i + 1;
    for (char& c : name) c = Lower(c);
    bool found = false;
    for (Column c : AllColumns()) {
      std::string known(ColumnName(c));
      for (char& k : known) k = Lower(k);
      if (known == name) {
        out.push_back(c);
        found = true;
      }
    }
    if (!found) {
      reason = "unknown column \"" + name + "\" (columns: tibetan, english, wylie, amdo, lesson, code)";
      return std::nullopt;
    }
  }
  return out;
}

std::string LessonTag(std::string_view title) {
  std::string tag = Cp437ToUtf8(title);
  for (char& c : tag)
    if (c == ' ') c = '_';
  return tag;
}

std::string ExportText(const Vocabulary& v, const ExportOptions& options, std::vector<std::string>& warnings) {
  const bool anki = options.format == Format::Anki;
  const char sep = SeparatorOf(options.format);
  std::vector<std::string> names;
  for (Column c : options.columns) names.emplace_back(ColumnName(c));
  std::string out;
  // Room for a typical line of every word at once: a full database's export
  // is some megabytes, which growing by doubling would copy again and again.
  out.reserve(v.words.size() * 32 * (options.columns.size() + 1));
  if (anki) {
    names.emplace_back("Tags");
    if (!options.deck.empty()) names.emplace_back("Deck");
    out += "#separator:tab\n#html:false\n#columns:";
    for (size_t i = 0; i < names.size(); ++i) out += (i ? "\t" : "") + names[i];
    out += "\n#tags column:" + std::to_string(options.columns.size() + 1) + "\n";
    if (!options.deck.empty()) out += "#deck column:" + std::to_string(options.columns.size() + 2) + "\n";
  } else {
    out += RecordLine(names, sep);
  }

  std::vector<std::string> fields;
  EwtsSyllables ewtsSeen;
  auto row = [&](const HeadlineRecord& h, const WordRecord* w, int number) {
    fields.clear();
    for (Column c : options.columns) {
      std::string f;
      if (w) {
        switch (c) {
          case Column::Tibetan: {
            const UnicodeResult u = ToUnicode(w->tibetan);
            if (u.ok)
              f = u.text;
            else
              warnings.push_back("word " + std::to_string(number) + ": no Unicode: " + u.reason);
            break;
          }
          case Column::English: f = Cp437ToUtf8(w->english); break;
          case Column::Wylie:
            if (options.wylie == WylieStyle::Program) {
              f = ProgramWylie(w->tibetan, options.achungMark);
            } else if (const std::optional<std::string> ewts = EwtsText(w->tibetan, &ewtsSeen)) {
              f = *ewts;
            } else {
              warnings.push_back("word " + std::to_string(number) + ": no EWTS (a letter unit that is no stack)");
            }
            break;
          case Column::Amdo: {
            const AnalysisResult analysis = AnalyseWord(w->tibetan, AnalysisContext::Browser);
            if (analysis.passed)
              f = AmdoInPlainLetters(analysis.transcription);
            else
              warnings.push_back("word " + std::to_string(number) + ": no Amdo reading (the analysis refuses it)");
            break;
          }
          case Column::Code: f = Cp437ToUtf8(w->tibetan); break;
          case Column::Lesson: break;
        }
      }
      if (c == Column::Lesson) f = Cp437ToUtf8(h.title);
      fields.push_back(std::move(f));
    }
    if (anki) {
      fields.push_back(LessonTag(h.title));
      if (!options.deck.empty()) fields.push_back(options.deck + "::" + Cp437ToUtf8(h.title));
    }
    AppendRecordLine(out, fields, sep);
  };

  bool lessonShown = anki;
  for (Column c : options.columns) lessonShown = lessonShown || c == Column::Lesson;
  for (const HeadlineRecord& h : v.headlines) {
    if (h.firstWord <= 0 || h.lastWord < h.firstWord) {
      if (lessonShown) row(h, nullptr, 0);
      continue;
    }
    for (int n = h.firstWord; n <= h.lastWord && n <= static_cast<int>(v.words.size()); ++n)
      row(h, &v.words[static_cast<size_t>(n - 1)], n);
  }
  return out;
}

}  // namespace morv::exchange
