// Columns are found by name (a first row such as "Tibetan,English,Lesson",
// or Anki's "#columns:" line), then by the options, then by position. Where
// several columns can give the Tibetan, the program's own code wins (it is
// exact), then Unicode, then Wylie; a record whose code field is empty takes
// the next one, so that rows added by hand to an exported sheet work.
#include "exchange/Import.h"

#include <algorithm>
#include <map>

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

std::string Field(const Row& row, int index, bool html) {
  if (index < 0 || index >= static_cast<int>(row.fields.size())) return "";
  return html ? HtmlToText(row.fields[static_cast<size_t>(index)]) : row.fields[static_cast<size_t>(index)];
}

// The lesson a record names: its lesson column, else the last part of its
// Anki deck, else its first tag (with "_" as a blank again).
std::string LessonOfRow(const Row& row, const Columns& c, bool html) {
  std::string lesson(WithoutTrailingBlanks(Field(row, c.lesson, html)));
  if (!lesson.empty()) return lesson;
  std::string deck = Field(row, c.deck, html);
  const size_t colons = deck.rfind("::");
  if (colons != std::string::npos) deck = deck.substr(colons + 2);
  if (!WithoutTrailingBlanks(deck).empty()) return std::string(WithoutTrailingBlanks(deck));
  std::string tags = Field(row, c.tags, html);
  const size_t start = tags.find_first_not_of(' ');
  if (start == std::string::npos) return "";
  std::string tag = tags.substr(start, tags.find(' ', start) - start);
  std::replace(tag.begin(), tag.end(), '_', ' ');
  return tag;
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
  if (c.lesson < 0 && next < free.size() && free[next] < width) c.lesson = free[next++];
  return c;
}

}  // namespace

ImportPlan PlanImport(std::string_view text, const Vocabulary& before, const ImportOptions& options) {
  ImportPlan plan;
  auto problem = [&](int line, std::string field, std::string reason, bool warning = false) {
    plan.problems.push_back({line, std::move(field), std::move(reason), warning});
  };
  const Table table = ReadTable(text, options.format);
  if (table.openQuoteLine)
    problem(table.openQuoteLine, "record", "a quoted field is never closed (a \" is missing)");

  size_t first = 0;  // the first record of words (1 after a row of names)
  const Columns c = FindColumns(table, options, first);
  const AnkiHeader& h = table.header;
  const bool html = h.html;

  // Each record checked; the accepted ones gathered by lesson.
  std::vector<Lesson> lessons = LessonsOf(before);
  std::map<std::string, size_t> lessonAt;  // title -> the last headline with it
  for (size_t i = 0; i < lessons.size(); ++i) lessonAt[lessons[i].title] = i;
  std::map<size_t, int> touched;  // lesson -> the first line that added to it
  int words = static_cast<int>(before.words.size());
  for (size_t r = first; r < table.rows.size(); ++r) {
    const Row& row = table.rows[r];
    ++plan.records;
    const size_t problemsBefore = plan.problems.size();
    auto refuse = [&](std::string field, std::string reason) { problem(row.line, std::move(field), std::move(reason)); };

    // The Tibetan: code, else Unicode, else Wylie, whichever the record has.
    struct Source {
      int column;
      TibetanAs as;
      const char* name;
    };
    const TibetanAs given = options.tibetanAs;
    std::string tibetan;
    Source source{-1, given, "Tibetan"};
    for (Source s : {Source{c.code, TibetanAs::Code, "Code"}, Source{c.tibetan, given, "Tibetan"},
                     Source{c.wylie, TibetanAs::Wylie, "Wylie"}}) {
      tibetan = Field(row, s.column, html);
      if (tibetan.find_first_not_of(' ') != std::string::npos) {
        source = s;
        break;
      }
      tibetan.clear();
    }
    const std::string englishText(WithoutTrailingBlanks(Field(row, c.english, html)));
    std::string title = LessonOfRow(row, c, html);
    const bool lessonGiven = !title.empty();
    if (!lessonGiven) title = options.lesson;

    std::string titleBytes, reason;
    if (!ToCodePage(title, titleBytes, reason)) refuse("lesson", reason);
    else if (titleBytes.size() > size_t(kTitleFieldLength))
      refuse("lesson", "a headline has at most 40 characters; this one has " + std::to_string(titleBytes.size()));

    if (tibetan.empty() && englishText.empty()) {
      // A lesson alone: a headline, perhaps without words.
      if (!lessonGiven) {
        --plan.records;
        continue;
      }
      if (plan.problems.size() > problemsBefore) {
        ++plan.refused;
        continue;
      }
      if (!lessonAt.count(titleBytes)) {
        if (static_cast<int>(lessons.size()) >= kMostRecords) {
          refuse("lesson", "the database would pass 32,767 headlines");
          ++plan.refused;
          continue;
        }
        lessonAt[titleBytes] = lessons.size();
        lessons.push_back({titleBytes, {}});
        ++plan.headlinesAdded;
      }
      continue;
    }
    std::string english;
    if (englishText.empty()) refuse("English", "no English");
    else if (!ToCodePage(englishText, english, reason)) refuse("English", reason);
    else if (english.size() > size_t(kEnglishFieldLength))
      refuse("English", "a translation has at most 67 characters; this one has " + std::to_string(english.size()));
    CheckedWord word;
    if (tibetan.empty()) {
      refuse("Tibetan", "no Tibetan");
    } else {
      word = CheckTibetan(tibetan, source.as, options.achungMark);
      if (!word.ok) refuse(source.name, word.reason);
    }
    if (plan.problems.size() == problemsBefore) {
      const bool fresh = !lessonAt.count(titleBytes);
      if (words >= kMostRecords) refuse("Tibetan", "the database would pass 32,767 words");
      else if (fresh && static_cast<int>(lessons.size()) >= kMostRecords)
        refuse("lesson", "the database would pass 32,767 headlines");
    }
    if (plan.problems.size() > problemsBefore) {
      ++plan.refused;
      continue;
    }
    if (!lessonAt.count(titleBytes)) {
      lessonAt[titleBytes] = lessons.size();
      lessons.push_back({titleBytes, {}});
      ++plan.headlinesAdded;
    }
    const size_t at = lessonAt[titleBytes];
    lessons[at].words.push_back({word.code, english});
    touched.emplace(at, row.line);
    ++words;
    ++plan.wordsAdded;
  }
  for (const auto& [at, line] : touched)
    if (lessons[at].words.size() < 4)
      problem(line, "lesson",
              "\"" + lessons[at].title + "\" has " +
                  Counted(static_cast<long long>(lessons[at].words.size()), "word") +
                  "; the quiz needs at least 4 to offer choices",
              true);
  std::stable_sort(plan.problems.begin(), plan.problems.end(),
                   [](const Problem& a, const Problem& b) { return a.line < b.line; });
  plan.after = FromLessons(lessons);
  plan.lands = (plan.refused == 0 || options.skipBad) && !table.openQuoteLine &&
               (plan.wordsAdded > 0 || plan.headlinesAdded > 0);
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
  for (size_t i = 0; i < after.words.size(); ++i) {
    const std::string bytes = EncodeWord(after.words[i]);
    if (i < before.words.size() && EncodeWord(before.words[i]) == bytes) continue;
    edit.writes.push_back({kWordChannel, static_cast<int16_t>(i + 1), bytes});
  }
  for (size_t i = 0; i < after.headlines.size(); ++i) {
    const std::string bytes = EncodeHeadline(after.headlines[i]);
    if (i < before.headlines.size() && EncodeHeadline(before.headlines[i]) == bytes) continue;
    edit.writes.push_back({kHeadlineChannel, static_cast<int16_t>(i + 1), bytes});
  }
  return edit;
}

}  // namespace morv::exchange
