#include "exchange/Export.h"

#include <algorithm>
#include <array>
#include <functional>
#include <unordered_map>

#include "exchange/Ewts.h"
#include "exchange/FieldText.h"
#include "input/Analysis.h"
#include "platform/Cp437.h"
#include "platform/Strings.h"
#include "script/StackTable.h"
#include "script/Unicode.h"
#include "ui/ProgramState.h"

namespace morv::exchange {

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

namespace {

// The marks one of which may lead a stored word.
bool IsMark(char c) { return c == '!' || c == '*' || c == '\xF5'; }

// The syllables of `code`, when every syllable and every letter unit in it
// has letters and no syllable begins with a mark; false for any other word
// (only a damaged record is one).
bool SplitSyllables(std::string_view code, std::vector<std::string_view>& syllables) {
  syllables.clear();
  size_t start = 0;
  char before = '\'';  // the word's start begins a syllable
  for (size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if ((c == '+' || c == '\'') && (before == '+' || before == '\'')) return false;
    if (before == '\'' && IsMark(c)) return false;
    if (c == '\'') {
      syllables.push_back(code.substr(start, i - start));
      start = i + 1;
    }
    before = c;
  }
  if (before == '+' || before == '\'') return false;  // the empty word too
  syllables.push_back(code.substr(start));
  return true;
}

// Whether `text` can stand in a field of any of the formats unquoted,
// first or not: it holds no tab, comma, quote, line break or "#".
bool NeedsNoQuotes(std::string_view text) {
  static constexpr std::array<bool, 256> kQuoted = [] {
    std::array<bool, 256> quoted{};
    for (const unsigned char c : {'\t', ',', '"', '\n', '\r', '#'}) quoted[c] = true;
    return quoted;
  }();
  for (const char c : text)
    if (kQuoted[static_cast<unsigned char>(c)]) return false;
  return true;
}

// One column's text of a syllable, worked out the first time it is needed.
struct Piece {
  bool known = false;
  bool plain = false;               // NeedsNoQuotes
  std::optional<std::string> text;  // nullopt when the syllable does not convert on its own

  const Piece& Set(std::optional<std::string> t) {
    known = true;
    text = std::move(t);
    plain = text && NeedsNoQuotes(*text);
    return *this;
  }
};

// The Tibetan, EWTS and Amdo texts of each syllable met, worked out once: a
// vocabulary repeats its syllables many times. A word of plain syllables
// (SplitSyllables) is written as its syllables' texts joined, which is what
// converting it whole gives, because
// - Unicode: each letter unit gives its stack and vowel sign, and "'" or the
//   word's end a tsheg;
// - EWTS: each syllable is written and read back on its own, a blank between
//   syllables;
// - Amdo: the analysis reads each syllable on its own, and only the word's
//   last unit differently (a lone vowel, a long vowel). So a syllable that
//   ends in such a unit is analysed alone for the word's end and followed by
//   "'ka", whose reading is then taken off, for inside a word; any other is
//   analysed alone for both. The readings are joined by a blank after the
//   first that is not empty, as the analysis joins them.
// A word whose syllables are not plain, or one of whose syllables does not
// convert, is converted whole, and named in the warnings as before.
class SyllableTexts {
 public:
  struct Texts {
    std::string_view code;         // the key it is kept under
    bool codePlain = false;        // printable ASCII (the same in UTF-8) and NeedsNoQuotes
    Piece unicode, ewts, amdo[2];  // amdo: inside a word, and last
  };

  SyllableTexts() {
    const AnalysisResult probe = AnalyseWord(kProbe, AnalysisContext::Browser);
    if (probe.passed) probe_ = probe.transcription;
  }

  Texts& Of(std::string_view syllable) {
    auto found = seen_.find(syllable);
    if (found == seen_.end()) {
      found = seen_.emplace(std::string(syllable), Texts{}).first;
      Texts& t = found->second;
      t.code = found->first;
      t.codePlain = NeedsNoQuotes(t.code);
      for (const char c : t.code) t.codePlain = t.codePlain && c >= 0x20 && c < 0x7F;
    }
    return found->second;
  }

  const Piece& Unicode(Texts& t) {
    if (t.unicode.known) return t.unicode;
    UnicodeResult u = ToUnicode(t.code);
    return t.unicode.Set(u.ok ? std::optional<std::string>(std::move(u.text)) : std::nullopt);
  }

  const Piece& Ewts(Texts& t) { return t.ewts.known ? t.ewts : t.ewts.Set(EwtsText(t.code)); }

  // The reading in plain letters, of the word's last syllable or of one
  // inside it.
  const Piece& Amdo(Texts& t, bool last) {
    Piece& piece = t.amdo[last ? 1 : 0];
    if (piece.known) return piece;
    if (!last && !EndMatters(t.code)) return piece = Amdo(t, true);
    return piece.Set(last ? LastReading(t.code) : InnerReading(t.code));
  }

 private:
  static constexpr const char* kProbe = "ka";

  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };

  // Whether the syllable may be read otherwise at the word's end: its last
  // unit is a lone vowel or ends in the long vowel's ":".
  static bool EndMatters(std::string_view syllable) {
    const std::string_view unit = syllable.substr(syllable.rfind('+') + 1);
    return (unit.size() == 1 && IsVowelLetter(unit[0])) || unit.ends_with(':');
  }

  static std::optional<std::string> LastReading(std::string_view syllable) {
    const AnalysisResult analysis = AnalyseWord(syllable, AnalysisContext::Browser);
    if (!analysis.passed) return std::nullopt;
    return AmdoInPlainLetters(analysis.transcription);
  }

  std::optional<std::string> InnerReading(std::string_view syllable) const {
    if (!probe_) return std::nullopt;
    std::string word(syllable);
    word += '\'';
    word += kProbe;
    const AnalysisResult analysis = AnalyseWord(word, AnalysisContext::Browser);
    std::string_view reading = analysis.transcription;
    if (!analysis.passed || !reading.ends_with(*probe_)) return std::nullopt;
    reading.remove_suffix(probe_->size());
    if (!reading.empty()) {
      if (reading.back() != ' ') return std::nullopt;
      reading.remove_suffix(1);
    }
    return AmdoInPlainLetters(reading);
  }

  std::unordered_map<std::string, Texts, Hash, std::equal_to<>> seen_;
  std::optional<std::string> probe_;  // the reading of kProbe, nullopt when refused
};

// A word's two fields, where they lie.
struct WordText {
  std::string_view tibetan, english;
};

// Writes the records, each field where it stays in the export.
class RecordWriter {
 public:
  RecordWriter(const ExportOptions& options, std::vector<std::string>& warnings, std::string& out)
      : options_(options), warnings_(warnings), out_(out), sep_(SeparatorOf(options.format)) {}

  // The headline the next records stand under.
  void Under(const HeadlineRecord& h) {
    lesson_ = Cp437ToUtf8(h.title);
    lessonPlain_ = NeedsNoQuotes(lesson_);
    if (options_.format != Format::Anki) return;
    tag_ = LessonTag(h.title);
    if (!options_.deck.empty()) deck_ = options_.deck + "::" + lesson_;
  }

  // The record of word `number`, or of the headline alone for none.
  void Row(const WordText* w, int number) {
    syllables_.clear();
    if (w && SplitSyllables(w->tibetan, codes_))
      for (std::string_view code : codes_) syllables_.push_back(&texts_.Of(code));
    size_t field = 0;
    auto put = [&](auto write) {
      if (field++ > 0) out_ += sep_;
      const size_t start = out_.size();
      if (!write()) QuoteField(out_, start, sep_, field == 1);
    };
    for (Column c : options_.columns) {
      if (c == Column::Lesson)
        put([&] {
          out_ += lesson_;
          return lessonPlain_;
        });
      else
        put([&] { return w ? Write(c, *w, number) : true; });
    }
    if (options_.format == Format::Anki) {
      put([&] { return Append(tag_); });
      if (!options_.deck.empty()) put([&] { return Append(deck_); });
    }
    out_ += '\n';
  }

 private:
  bool Append(std::string_view text, bool plain = false) {
    out_ += text;
    return plain || NeedsNoQuotes(text);
  }

  // Writes column `c` of the word; true when it needs no quotes.
  bool Write(Column c, const WordText& w, int number) {
    using Texts = SyllableTexts::Texts;
    switch (c) {
      case Column::Tibetan:
        if (const auto plain = BySyllable([&](Texts& t, bool) -> const Piece& { return texts_.Unicode(t); }, ""))
          return *plain;
        if (const UnicodeResult u = ToUnicode(w.tibetan); u.ok)
          return Append(u.text);
        else
          Warn(number, "no Unicode: " + u.reason);
        return true;
      case Column::English: AppendCp437AsUtf8(out_, w.english); return false;
      case Column::Wylie:
        if (options_.wylie == WylieStyle::Program) return Append(ProgramWylieText(w.tibetan, options_.achungMark));
        if (const auto plain = BySyllable([&](Texts& t, bool) -> const Piece& { return texts_.Ewts(t); }, " "))
          return *plain;
        if (const std::optional<std::string> ewts = EwtsText(w.tibetan)) return Append(*ewts);
        Warn(number, "no EWTS (a letter unit that is no stack)");
        return true;
      case Column::Amdo:
        if (const auto plain =
                BySyllable([&](Texts& t, bool last) -> const Piece& { return texts_.Amdo(t, last); }, " ", true))
          return *plain;
        if (const AnalysisResult a = AnalyseWord(w.tibetan, AnalysisContext::Browser); a.passed)
          return Append(AmdoInPlainLetters(a.transcription));
        Warn(number, "no Amdo reading (the analysis refuses it)");
        return true;
      case Column::Code:
        if (!syllables_.empty() &&
            std::all_of(syllables_.begin(), syllables_.end(), [](const Texts* t) { return t->codePlain; }))
          return Append(w.tibetan, true);
        AppendCp437AsUtf8(out_, w.tibetan);
        return false;
      case Column::Lesson: break;
    }
    return true;
  }

  // Appends the word's syllables' texts, `between` them (with `afterEmpty`,
  // after the first text that is not empty, as the analysis joins its
  // readings); whether they need no quotes, or nullopt, with nothing
  // appended, when the word is to be converted whole.
  template <typename PieceOf>
  std::optional<bool> BySyllable(PieceOf pieceOf, std::string_view between, bool afterEmpty = false) {
    if (syllables_.empty()) return std::nullopt;
    const size_t start = out_.size();
    bool plain = true;
    for (size_t i = 0; i < syllables_.size(); ++i) {
      const Piece& piece = pieceOf(*syllables_[i], i + 1 == syllables_.size());
      if (!piece.text) {
        out_.resize(start);
        return std::nullopt;
      }
      if (afterEmpty ? out_.size() > start : i > 0) out_ += between;
      out_ += *piece.text;
      plain = plain && piece.plain;
    }
    return plain;
  }

  void Warn(int number, const std::string& what) {
    warnings_.push_back("word " + std::to_string(number) + ": " + what);
  }

  const ExportOptions& options_;
  std::vector<std::string>& warnings_;
  std::string& out_;
  const char sep_;
  SyllableTexts texts_;
  std::vector<std::string_view> codes_;
  std::vector<SyllableTexts::Texts*> syllables_;  // empty when the word is converted whole
  std::string lesson_, tag_, deck_;
  bool lessonPlain_ = false;
};

}  // namespace

namespace {

// The row naming the columns, or Anki's header lines.
void AppendHead(const ExportOptions& options, std::string& out) {
  std::vector<std::string> names;
  for (Column c : options.columns) names.emplace_back(ColumnName(c));
  if (options.format != Format::Anki) {
    out += RecordLine(names, SeparatorOf(options.format));
    return;
  }
  names.emplace_back("Tags");
  if (!options.deck.empty()) names.emplace_back("Deck");
  out += "#separator:tab\n#html:false\n#columns:";
  for (size_t i = 0; i < names.size(); ++i) out += (i ? "\t" : "") + names[i];
  out += "\n#tags column:" + std::to_string(options.columns.size() + 1) + "\n";
  if (!options.deck.empty()) out += "#deck column:" + std::to_string(options.columns.size() + 2) + "\n";
}

// Every record under its headline, in file order; `wordAt(n)` gives word n
// of `wordCount`, and `flush` is called after each record.
template <typename WordAt, typename Flush>
void AppendRecords(const std::vector<HeadlineRecord>& headlines, int wordCount, WordAt wordAt, RecordWriter& writer,
                   const ExportOptions& options, Flush flush) {
  bool lessonShown = options.format == Format::Anki;
  for (Column c : options.columns) lessonShown = lessonShown || c == Column::Lesson;
  for (const HeadlineRecord& h : headlines) {
    writer.Under(h);
    if (h.firstWord <= 0 || h.lastWord < h.firstWord) {
      if (lessonShown) writer.Row(nullptr, 0);
      flush();
      continue;
    }
    for (int n = h.firstWord; n <= h.lastWord && n <= wordCount; ++n) {
      const WordText w = wordAt(n);
      writer.Row(&w, n);
      flush();
    }
  }
}

}  // namespace

std::string ExportText(const Vocabulary& v, const ExportOptions& options, std::vector<std::string>& warnings) {
  std::string out;
  // Room for a typical line of every word at once: a full database's export
  // is some megabytes, which growing by doubling would copy again and again.
  out.reserve(v.words.size() * 32 * (options.columns.size() + 1));
  AppendHead(options, out);
  RecordWriter writer(options, warnings, out);
  auto wordAt = [&v](int n) {
    const WordRecord& w = v.words[static_cast<size_t>(n - 1)];
    return WordText{w.tibetan, w.english};
  };
  AppendRecords(v.headlines, static_cast<int>(v.words.size()), wordAt, writer, options, [] {});
  return out;
}

bool WriteExportOfFiles(std::string_view wordBytes, std::string_view headlineBytes, const ExportOptions& options,
                        std::vector<std::string>& warnings, const std::function<bool(std::string_view)>& write) {
  // A block that stays in the processor's cache while it is written out,
  // and in memory once, however large the export.
  constexpr size_t kBlock = size_t{256} << 10;
  std::string out;
  out.reserve(kBlock + 4096);
  AppendHead(options, out);
  RecordWriter writer(options, warnings, out);
  bool written = true;
  auto flush = [&](size_t atLeast) {
    if (out.size() < atLeast) return;
    written = written && write(out);
    out.clear();
  };
  // Each word as VocabularyOfFiles reads it.
  std::string padded;
  auto wordAt = [&](int n) {
    const std::string_view record = RecordAt(wordBytes, n, kWordRecordLength, padded);
    return WordText{WithoutTrailingBlanks(record.substr(0, kTibetanFieldLength)),
                    WithoutTrailingBlanks(record.substr(kTibetanFieldLength, kEnglishFieldLength))};
  };
  const int wordCount = RecordCount(static_cast<int64_t>(wordBytes.size()), kWordRecordLength);
  AppendRecords(VocabularyOfFiles({}, headlineBytes).headlines, wordCount, wordAt, writer, options,
                [&] { flush(kBlock); });
  flush(1);
  return written;
}

}  // namespace morv::exchange
