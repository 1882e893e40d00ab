// `morvante-tool import NAME FILE [--format tsv|csv|anki] [--tibetan-column N]
// [--english-column N] [--lesson-column N] [--lesson TITLE] [--tibetan-as
// unicode|wylie|code] [--achung MARK] [--skip-bad]`: the words of FILE into
// the database NAME, a new one or one that exists (docs/EXCHANGE.md). Every
// refused record is named with its line, field and reason; unless --skip-bad
// is given, one refusal leaves the database exactly as it was.
#include <cstdio>

#include "app/tool/ScriptToolText.h"
#include "app/tool/Tool.h"
#include "app/tool/ToolSession.h"
#include "database/Journal.h"
#include "exchange/Import.h"
#include "exchange/FieldText.h"

namespace morv::tool {
namespace {

bool ColumnOption(const std::optional<std::string>& value, int& column) {
  if (!value) return true;
  try {
    size_t used = 0;
    column = std::stoi(*value, &used);
    return used == value->size() && column >= 1 && column <= 1000;
  } catch (...) {
    return false;
  }
}

bool TakeFlag(std::vector<std::string>& args, const std::string& name) {
  for (size_t i = 0; i < args.size(); ++i)
    if (args[i] == name) {
      args.erase(args.begin() + static_cast<long>(i));
      return true;
    }
  return false;
}

int Import(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  std::optional<std::string> format, tibetan, english, lesson, title, as, mark;
  exchange::ImportOptions options;
  options.skipBad = TakeFlag(args, "--skip-bad");
  if (!TakeOption(args, "--format", format) || !TakeOption(args, "--tibetan-column", tibetan) ||
      !TakeOption(args, "--english-column", english) || !TakeOption(args, "--lesson-column", lesson) ||
      !TakeOption(args, "--lesson", title) || !TakeOption(args, "--tibetan-as", as) ||
      !TakeOption(args, "--achung", mark) || args.size() != 2 || !ColumnOption(tibetan, options.tibetanColumn) ||
      !ColumnOption(english, options.englishColumn) || !ColumnOption(lesson, options.lessonColumn)) {
    return UsageError("import", args);
  }
  if (format) {
    options.format = exchange::FormatNamed(*format);
    if (!options.format) {
      std::fprintf(stderr, "import: the format is tsv, csv or anki\n");
      return 2;
    }
  }
  if (as) {
    if (*as == "unicode") options.tibetanAs = exchange::TibetanAs::Unicode;
    else if (*as == "wylie") options.tibetanAs = exchange::TibetanAs::Wylie;
    else if (*as == "code") options.tibetanAs = exchange::TibetanAs::Code;
    else {
      std::fprintf(stderr, "import: --tibetan-as takes unicode, wylie or code\n");
      return 2;
    }
  }
  if (mark && *mark != "'" && *mark != "v" && !mark->empty()) {
    std::fprintf(stderr, "import: the a-chung mark is \"'\", \"v\" or empty\n");
    return 2;
  }
  if (mark) options.achungMark = *mark;
  if (title) {
    std::string bytes, reason;
    if (title->empty() || !exchange::ToCodePage(*title, bytes, reason) || bytes.size() > size_t(kTitleFieldLength)) {
      std::fprintf(stderr, "import: --lesson needs a headline of 1 to 40 characters of code page 437\n");
      return 2;
    }
    options.lesson = *title;
  }
  const std::string base = DatabaseBase(args[0]);
  const std::string& file = args[1];
  if (ReservedDatabaseName(args[0]) || args[0].empty()) {
    std::fprintf(stderr, "import: %s is not a name for a database\n", args[0].c_str());
    return 2;
  }
  std::string text;
  if (!ReadWholeFile(file, text)) {
    std::fprintf(stderr, "import: cannot read %s\n", file.c_str());
    return 1;
  }
  const bool hadWords = Exists(base + ".tib"), hadHeadlines = Exists(base + ".tih");
  if (hadWords != hadHeadlines) {
    std::fprintf(stderr, "import: %s.%s is missing; `morvante-tool check %s` says more\n", base.c_str(),
                 hadWords ? "tih" : "tib", base.c_str());
    return 1;
  }
  const bool created = !hadWords;

  ToolSession session;
  if (!session.OpenGlyphs("import")) return 1;
  // A new database is created empty first, as the program's prompt does; the
  // import is then one edit of it.
  if (!OpenSoundDatabase(base, "import")) return 1;
  auto dropCreated = [&] {
    if (!created) return;
    CloseAllFiles();
    std::error_code ec;
    std::filesystem::remove(base + ".tib", ec);
    std::filesystem::remove(base + ".tih", ec);
  };
  const exchange::ImportResult result = exchange::ImportIntoLoadedDatabase(text, options);
  const exchange::ImportPlan& plan = result.plan;
  for (const exchange::Problem& p : plan.problems)
    std::fprintf(stderr, "%s:%d: %s%s: %s\n", file.c_str(), p.line, p.warning ? "warning: " : "", p.field.c_str(),
                 p.reason.c_str());
  if (!result.outcome) {
    dropCreated();
    if (plan.refused > 0 || !plan.problems.empty()) {
      std::fprintf(stderr, "import: %d of %d records refused; nothing imported%s\n", plan.refused, plan.records,
                   options.skipBad ? "" : " (--skip-bad imports the others)");
      return 1;
    }
    std::printf("import: nothing to import from %s\n", file.c_str());
    return 0;
  }
  const EditOutcome outcome = *result.outcome;
  if (outcome == EditOutcome::Refused) {
    std::fprintf(stderr, "import: error %d writing %s; nothing imported\n", TheGlobals().LastFileError, base.c_str());
    dropCreated();
    return 1;
  }
  if (outcome == EditOutcome::Pending) {
    std::fprintf(stderr,
                 "import: error %d after the import was committed; the next opening of %s finishes it\n",
                 TheGlobals().LastFileError, base.c_str());
    return 1;
  }
  std::printf("import: %s and %s into %s%s", exchange::Counted(plan.wordsAdded, "word").c_str(),
              exchange::Counted(plan.headlinesAdded, "new headline").c_str(), base.c_str(),
              created ? " (a new database)" : "");
  if (plan.refused) std::printf("; %d of %d records refused", plan.refused, plan.records);
  std::printf("\n");
  return 0;
}

}  // namespace

MORV_TOOL_COMMAND(import, "import",
                  "NAME FILE [--format tsv|csv|anki] [--tibetan-column N] [--english-column N] [--lesson-column N] "
                  "[--lesson TITLE] [--tibetan-as unicode|wylie|code] [--achung MARK] [--skip-bad]   "
                  "add the words of a text file to the database NAME",
                  Import);

}  // namespace morv::tool
