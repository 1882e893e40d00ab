// Columns are found by name (a first row such as "Tibetan,English,Lesson",
// or Anki's "#columns:" line), then by the options, then by position. Where
// several columns can give the Tibetan, the program's own code wins (it is
// exact), then Unicode, then Wylie; a record whose code field is empty takes
// the next one, so that rows added by hand to an exported sheet work.
#include "exchange/Import.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>

#include "database/Database.h"
#include "exchange/FieldText.h"
#include "platform/Strings.h"

namespace morv::exchange {

namespace {

struct Columns {
  int code = -1, tibetan = -1, wylie = -1, english = -1, lesson = -1, tags = -1, deck = -1;
};

std::string Lowered(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out += Lower(c);
  return out;
}

// Names a column; false for a name that is none of ours.
bool Name(Columns& c, std::string_view name, int index) {
  const std::string n = Lowered(name);
  int* slot = n == "code"      ? &c.code
              : n == "tibetan" ? &c.tibetan
              : n == "wylie"   ? &c.wylie
              : n == "english" ? &c.english
              : n == "lesson"  ? &c.lesson
              : n == "tags"    ? &c.tags
              : n == "deck"    ? &c.deck
                               : nullptr;
  if (!slot) return false;
  if (*slot < 0) *slot = index;
  return true;
}

bool NamesColumns(const Row& row, Columns& c) {
  Columns named;
  for (size_t i = 0; i < row.fields.size(); ++i) Name(named, row.fields[i], static_cast<int>(i));
  if ((named.code < 0 && named.tibetan < 0 && named.wylie < 0) || named.english < 0) return false;
  c = named;
  return true;
}

// A field where it lies; an HTML field's text is made in `scratch`, and
// stands until its next use.
std::string_view Field(const Row& row, int index, bool html, std::string& scratch) {
  if (index < 0 || index >= static_cast<int>(row.fields.size())) return {};
  const std::string_view field = row.fields[static_cast<size_t>(index)];
  if (!html) return field;
  scratch = HtmlToText(field);
  return scratch;
}

// The lesson a record names (in the row, or made in `text`): its lesson
// column, else the last part of its Anki deck, else its first tag (with "_"
// as a blank again).
std::string_view LessonOfRow(const Row& row, const Columns& c, bool html, std::string& text) {
  const std::string_view lesson = WithoutTrailingBlanks(Field(row, c.lesson, html, text));
  if (!lesson.empty()) return lesson;
  std::string_view deck = Field(row, c.deck, html, text);
  const size_t colons = deck.rfind("::");
  if (colons != std::string_view::npos) deck = deck.substr(colons + 2);
  if (!WithoutTrailingBlanks(deck).empty()) return WithoutTrailingBlanks(deck);
  const std::string_view tags = Field(row, c.tags, html, text);
  const size_t start = tags.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  std::string tag(tags.substr(start, tags.find(' ', start) - start));
  std::replace(tag.begin(), tag.end(), '_', ' ');
  text = std::move(tag);
  return text;
}

// Where the fields stand: by name, then by the options, then by position.
Columns FindColumns(const Table& table, const ImportOptions& options, size_t& first) {
  Columns c;
  bool named = false;
  for (size_t i = 0; i < table.header.columns.size(); ++i)
    named = Name(c, table.header.columns[i], static_cast<int>(i)) || named;
  if (!named && !table.rows.empty() && NamesColumns(table.rows[0], c)) {
    named = true;
    first = 1;
  }
  const AnkiHeader& h = table.header;
  if (h.tagsColumn > 0) c.tags = h.tagsColumn - 1;
  if (h.deckColumn > 0) c.deck = h.deckColumn - 1;
  if (options.tibetanColumn > 0) {
    c.tibetan = options.tibetanColumn - 1;
    c.code = c.wylie = -1;
  }
  if (options.englishColumn > 0) c.english = options.englishColumn - 1;
  if (options.lessonColumn > 0) c.lesson = options.lessonColumn - 1;
  if (named) return c;
  // By position, past the columns Anki's header gives other roles.
  std::vector<int> free;
  const int width = table.rows.empty() ? 0 : static_cast<int>(table.rows[0].fields.size());
  for (int i = 0; i < std::max(width, 3); ++i)
    if (i != c.tags && i != c.deck && i != h.notetypeColumn - 1 && i != h.guidColumn - 1 && i != c.tibetan &&
        i != c.english && i != c.lesson)
      free.push_back(i);
  size_t next = 0;
  if (c.tibetan < 0 && next < free.size()) c.tibetan = free[next++];
  if (c.english < 0 && next < free.size()) c.english = free[next++];
  // Where Anki's header gives the tags or the deck, the lesson comes from
  // them: a further field of a note (a Wylie field, say) is no lesson.
  const bool ankiLesson = c.tags >= 0 || c.deck >= 0;
  if (c.lesson < 0 && !ankiLesson && next < free.size() && free[next] < width) c.lesson = free[next++];
  return c;
}

// The program's code shows itself where EWTS cannot stand: a vowel followed
// by "+" and a consonant (ka+g, a suffix as a unit of its own) or by ":"
// (ka:, the code's long vowel).
bool ShowsCode(std::string_view field) {
  for (size_t i = 0; i + 1 < field.size(); ++i) {
    if (!IsVowelLetter(Lower(field[i]))) continue;
    if (field[i + 1] == ':') return true;
    if (field[i + 1] == '+' && i + 2 < field.size() && std::isalpha(static_cast<unsigned char>(field[i + 2])) &&
        !IsVowelLetter(Lower(field[i + 2])))
      return true;
  }
  return false;
}

// How the fields of the Tibetan column are read: as the option says, else
// as the program's code when any of its fields shows code, else each field
// as Unicode or EWTS by its characters.
TibetanAs TibetanColumnAs(const Table& table, size_t first, int column, bool html, TibetanAs given) {
  if (given != TibetanAs::Detect) return given;
  std::string scratch;
  for (size_t r = first; r < table.rows.size(); ++r) {
    const std::string_view field = Field(table.rows[r], column, html, scratch);
    if (Ascii(field) && ShowsCode(field)) return TibetanAs::Code;
  }
  return TibetanAs::Detect;
}

// One record's fields, the Tibetan from the first of the code, the Tibetan
// and the Wylie columns that holds any. Each is seen where it lies: in the
// row, in the options, or in a text made here (an HTML field's, a tag's).
// One is filled record after record, keeping its texts' room.
struct RecordFields {
  std::string_view tibetan;
  TibetanAs as = TibetanAs::Detect;
  const char* tibetanField = "Tibetan";
  std::string_view english;
  std::string_view title;  // the lesson it names, else the option's
  bool lessonGiven = false;
  std::string tibetanText, englishText, titleText;
};

void FieldsOf(const Row& row, const Columns& c, bool html, TibetanAs tibetanAs, const ImportOptions& options,
              RecordFields& f) {
  struct Source {
    int column;
    TibetanAs as;
    const char* name;
  };
  f.as = TibetanAs::Detect;
  f.tibetanField = "Tibetan";
  for (Source s : {Source{c.code, TibetanAs::Code, "Code"}, Source{c.tibetan, tibetanAs, "Tibetan"},
                   Source{c.wylie, TibetanAs::Wylie, "Wylie"}}) {
    f.tibetan = Field(row, s.column, html, f.tibetanText);
    if (f.tibetan.find_first_not_of(' ') != std::string_view::npos) {
      // Unicode in a column taken for code by its other fields is Unicode.
      f.as = s.as == TibetanAs::Code && s.column == c.tibetan && !Ascii(f.tibetan) ? TibetanAs::Detect : s.as;
      // Plain letters written in the program's Wylie.
      if (options.wylie == WylieStyle::Program &&
          (f.as == TibetanAs::Wylie || (f.as == TibetanAs::Detect && Ascii(f.tibetan))))
        f.as = TibetanAs::ProgramWylie;
      f.tibetanField = s.name;
      break;
    }
    f.tibetan = {};
  }
  f.english = WithoutTrailingBlanks(Field(row, c.english, html, f.englishText));
  f.title = LessonOfRow(row, c, html, f.titleText);
  f.lessonGiven = !f.title.empty();
  if (!f.lessonGiven) f.title = options.lesson;
}

// The Tibetan field through the word form's checks. A guessed field that
// EWTS refuses but the code reads says so, so that the learner can name the
// column.
CheckedWord CheckedTibetan(const RecordFields& f, const ImportOptions& options) {
  CheckedWord word = CheckTibetan(f.tibetan, f.as, options.achungMark);
  if (!word.ok && f.as == TibetanAs::Detect && word.readAs == TibetanAs::Wylie &&
      CheckTibetan(f.tibetan, TibetanAs::Code, options.achungMark).ok)
    word.reason += " (read as EWTS; as the program's code it passes: name the column Code or give --tibetan-as code)";
  return word;
}

// The lessons as the import builds them, the records checked one by one.
class Planner {
 public:
  // `records`: how many records may add a word, for the room of the words.
  Planner(const Vocabulary& before, ImportPlan& plan, size_t records)
      : plan_(plan), wordCount_(static_cast<int>(before.words.size())) {
    words_.reserve(before.words.size() + records);
    lessonOfWord_.reserve(before.words.size() + records);
    // The lessons of the database before, each with its own words (as
    // LessonsOf gives them).
    for (const HeadlineRecord& h : before.headlines) {
      const size_t at = titles_.size();
      titles_.push_back(h.title);
      lessonAt_[h.title] = at;
      wordsIn_.push_back(0);
      firstLine_.push_back(0);
      for (int n = h.firstWord; n > 0 && n <= h.lastWord && n <= static_cast<int>(before.words.size()); ++n)
        AddWord(at, before.words[static_cast<size_t>(n - 1)]);
    }
  }

  void Record(int line, const RecordFields& f, const ImportOptions& options);
  void Finish(const ImportOptions& options, bool openQuote);

 private:
  void Report(int line, std::string field, std::string reason, bool warning = false) {
    plan_.problems.push_back({line, std::move(field), std::move(reason), warning});
  }
  // The lesson with that title (the last of them), if there is one. Records
  // come lesson by lesson: the last one found is tried first.
  std::optional<size_t> Known(const std::string& titleBytes) {
    if (last_ < titles_.size() && titles_[last_] == titleBytes) return last_;
    const auto found = lessonAt_.find(titleBytes);
    if (found == lessonAt_.end()) return std::nullopt;
    return last_ = found->second;
  }
  // The lesson with that title, made a new headline at the end if need be.
  size_t LessonFor(const std::string& titleBytes) {
    if (const std::optional<size_t> known = Known(titleBytes)) return *known;
    lessonAt_[titleBytes] = titles_.size();
    titles_.push_back(titleBytes);
    wordsIn_.push_back(0);
    firstLine_.push_back(0);
    ++plan_.headlinesAdded;
    return last_ = titles_.size() - 1;
  }
  bool HeadlinesFull(const std::string& titleBytes) {
    return !Known(titleBytes) && static_cast<int>(titles_.size()) >= kMostRecords;
  }
  void AddWord(size_t lesson, WordRecord word) {
    inOrder_ = inOrder_ && (lessonOfWord_.empty() || lessonOfWord_.back() <= lesson);
    words_.push_back(std::move(word));
    lessonOfWord_.push_back(static_cast<uint32_t>(lesson));
    ++wordsIn_[lesson];
  }
  Vocabulary After();

  // A word's check depends on its text and how it is read alone, and a
  // vocabulary repeats its words (the same word under several lessons).
  const CheckedWord& Checked(const RecordFields& f, const ImportOptions& options) {
    auto& checked = checked_[static_cast<size_t>(f.as)];
    const auto found = checked.find(f.tibetan);
    if (found != checked.end()) return found->second;
    return checked.emplace(std::string(f.tibetan), CheckedTibetan(f, options)).first->second;
  }
  // Found by the field's text where it lies.
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };

  ImportPlan& plan_;
  // The checks of the fields read each way (by TibetanAs), by their text.
  std::array<std::unordered_map<std::string, CheckedWord, TextHash, std::equal_to<>>, 5> checked_;
  // The lessons by their place: titles, how many words each holds, and the
  // first line that added to it (0: none).
  std::vector<std::string> titles_;
  std::vector<size_t> wordsIn_;
  std::vector<int> firstLine_;
  std::map<std::string, size_t> lessonAt_;  // title -> the last headline with it
  size_t last_ = SIZE_MAX;                  // the lesson found last
  // Every word, the database's and the file's, as it came, with its lesson:
  // the words after the import are these ordered by lesson, a stable sort.
  // Records come lesson by lesson, so that most often they are in order
  // already and stay where they are, without a second copy.
  std::vector<WordRecord> words_;
  std::vector<uint32_t> lessonOfWord_;
  bool inOrder_ = true;
  int wordCount_;
  // The last title read and what it gave, and the room of each record's texts.
  std::string title_, titleBytes_, titleReason_, english_, reason_;
  bool titleRead_ = false, titleOk_ = false;
};

void Planner::Record(int line, const RecordFields& f, const ImportOptions& options) {
  ++plan_.records;
  const size_t problemsBefore = plan_.problems.size();
  auto refused = [&] { return plan_.problems.size() > problemsBefore; };
  // A lesson's records share its title.
  if (!titleRead_ || f.title != title_) {
    title_ = f.title;
    titleOk_ = ToCodePage(f.title, titleBytes_, titleReason_);
    titleRead_ = true;
  }
  const std::string& titleBytes = titleBytes_;
  if (!titleOk_)
    Report(line, "lesson", titleReason_);
  else if (titleBytes.size() > size_t(kTitleFieldLength))
    Report(line, "lesson", "a headline has at most 40 characters; this one has " + std::to_string(titleBytes.size()));

  if (f.tibetan.empty() && f.english.empty()) {
    // A lesson alone: a headline, perhaps without words.
    if (!f.lessonGiven) {
      --plan_.records;
      return;
    }
    if (!refused() && HeadlinesFull(titleBytes)) Report(line, "lesson", "the database would pass 32,767 headlines");
    if (refused())
      ++plan_.refused;
    else
      LessonFor(titleBytes);
    return;
  }
  std::string& english = english_;
  english.clear();
  if (f.english.empty())
    Report(line, "English", "no English");
  else if (!ToCodePage(f.english, english, reason_))
    Report(line, "English", reason_);
  else if (english.size() > size_t(kEnglishFieldLength))
    Report(line, "English", "a translation has at most 67 characters; this one has " + std::to_string(english.size()));
  const CheckedWord* word = nullptr;
  if (f.tibetan.empty()) {
    Report(line, "Tibetan", "no Tibetan");
  } else {
    word = &Checked(f, options);
    if (!word->ok) Report(line, f.tibetanField, word->reason);
  }
  if (!refused()) {
    if (wordCount_ >= kMostRecords)
      Report(line, "Tibetan", "the database would pass 32,767 words");
    else if (HeadlinesFull(titleBytes))
      Report(line, "lesson", "the database would pass 32,767 headlines");
  }
  if (refused()) {
    ++plan_.refused;
    return;
  }
  const size_t at = LessonFor(titleBytes);
  AddWord(at, {word->code, english});
  if (firstLine_[at] == 0) firstLine_[at] = line;
  ++wordCount_;
  ++plan_.wordsAdded;
}

void Planner::Finish(const ImportOptions& options, bool openQuote) {
  for (size_t at = 0; at < titles_.size(); ++at)
    if (const int line = firstLine_[at]; line != 0 && wordsIn_[at] < 4)
      Report(line, "lesson",
             "\"" + titles_[at] + "\" has " + Counted(static_cast<long long>(wordsIn_[at]), "word") +
                 "; the quiz needs at least 4 to offer choices",
             true);
  std::stable_sort(plan_.problems.begin(), plan_.problems.end(),
                   [](const Problem& a, const Problem& b) { return a.line < b.line; });
  plan_.after = After();
  plan_.lands = (plan_.refused == 0 || options.skipBad) && !openQuote &&
                (plan_.wordsAdded > 0 || plan_.headlinesAdded > 0);
}

// The words of lesson after lesson, each headline's range its own words (0
// and 0 for none), as FromLessons makes them.
Vocabulary Planner::After() {
  Vocabulary v;
  v.headlines.reserve(titles_.size());
  size_t next = 0;
  std::vector<size_t> start(titles_.size());
  for (size_t at = 0; at < titles_.size(); ++at) {
    HeadlineRecord h{std::move(titles_[at]), 0, 0};
    start[at] = next;
    if (wordsIn_[at] > 0) {
      h.firstWord = static_cast<int16_t>(next + 1);
      h.lastWord = static_cast<int16_t>(next + wordsIn_[at]);
    }
    next += wordsIn_[at];
    v.headlines.push_back(std::move(h));
  }
  if (inOrder_) {
    v.words = std::move(words_);
    return v;
  }
  v.words.resize(words_.size());
  for (size_t i = 0; i < words_.size(); ++i) v.words[start[lessonOfWord_[i]]++] = std::move(words_[i]);
  return v;
}

}  // namespace

ImportPlan PlanImport(std::string_view text, const Vocabulary& before, const ImportOptions& options) {
  ImportPlan plan;
  const Table table = ReadTable(text, options.format);
  if (table.openQuoteLine)
    plan.problems.push_back({table.openQuoteLine, "record", "a quoted field is never closed (a \" is missing)"});
  size_t first = 0;  // the first record of words (1 after a row of names)
  const Columns c = FindColumns(table, options, first);
  const bool html = table.header.html;
  const TibetanAs tibetanAs = TibetanColumnAs(table, first, c.tibetan, html, options.tibetanAs);
  Planner planner(before, plan, table.rows.size() - first);
  RecordFields fields;
  for (size_t r = first; r < table.rows.size(); ++r) {
    FieldsOf(table.rows[r], c, html, tibetanAs, options, fields);
    planner.Record(table.rows[r].line, fields, options);
  }
  planner.Finish(options, table.openQuoteLine != 0);
  return plan;
}

ImportResult ImportIntoLoadedDatabase(std::string_view text, const ImportOptions& options) {
  ImportResult result;
  // New ranges worked out from broken ones would only spread the damage.
  if (DatabaseDamaged()) {
    result.plan.problems.push_back({0, "database", "the database is damaged; `morvante-tool repair` mends it"});
    return result;
  }
  const Vocabulary before = ReadLoadedDatabase();
  result.plan = PlanImport(text, before, options);
  if (result.plan.lands) result.outcome = ApplyEdit(EditBetween(before, result.plan.after));
  return result;
}

DatabaseEdit EditBetween(const Vocabulary& before, const Vocabulary& after) {
  DatabaseEdit edit;
  // Every record past the old end is new; those before it are compared.
  std::vector<bool> changed(after.words.size(), true);
  size_t changes = after.words.size();
  std::string was, is;
  for (size_t i = 0; i < std::min(before.words.size(), after.words.size()); ++i) {
    was.clear();
    is.clear();
    AppendWord(was, before.words[i]);
    AppendWord(is, after.words[i]);
    if (was == is) {
      changed[i] = false;
      --changes;
    }
  }
  // A record the journal carries is written twice, into the journal and then
  // into its file, each forced to the disk; a copy of the file writes every
  // record once. An import into a new database moves them all.
  if (2 * changes > after.words.size()) {
    edit.copy = CopyChange::ReplaceWords;
    edit.wordFile = after.words;
  } else {
    for (size_t i = 0; i < after.words.size(); ++i)
      if (changed[i]) edit.writes.push_back({kWordChannel, static_cast<int16_t>(i + 1), EncodeWord(after.words[i])});
  }
  for (size_t i = 0; i < after.headlines.size(); ++i) {
    const std::string bytes = EncodeHeadline(after.headlines[i]);
    if (i < before.headlines.size() && EncodeHeadline(before.headlines[i]) == bytes) continue;
    edit.writes.push_back({kHeadlineChannel, static_cast<int16_t>(i + 1), bytes});
  }
  return edit;
}

}  // namespace morv::exchange
