// `morvante-tool import NAME FILE [--format tsv|csv|anki] [--tibetan-column N]
// [--english-column N] [--lesson-column N] [--lesson TITLE] [--tibetan-as
// unicode|wylie|code] [--achung MARK] [--skip-bad]`: the words of FILE into
// the database NAME, a new one or one that exists (docs/EXCHANGE.md). Every
// refused record is named with its line, field and reason; unless --skip-bad
// is given, one refusal leaves the database exactly as it was.
#include <cstdio>
#include <filesystem>
#include <optional>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/tool/ScriptToolText.h"
#include "app/tool/Tool.h"
#include "app/tool/ToolSession.h"
#include "database/DatabaseLock.h"
#include "database/Journal.h"
#include "exchange/FieldText.h"
#include "exchange/Import.h"
#include "platform/Platform.h"
#include "ui/ProgramState.h"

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

// The options into `options`, the database and the file into `base` and
// `file`; the exit status when the command line is refused.
std::optional<int> ReadOptions(const std::vector<std::string>& argsIn, exchange::ImportOptions& options,
                               std::string& base, std::string& file) {
  std::vector<std::string> args = argsIn;
  std::optional<std::string> format, tibetan, english, lesson, title, as, wylie, mark;
  options.skipBad = TakeFlag(args, "--skip-bad");
  if (!TakeOption(args, "--format", format) || !TakeOption(args, "--tibetan-column", tibetan) ||
      !TakeOption(args, "--english-column", english) || !TakeOption(args, "--lesson-column", lesson) ||
      !TakeOption(args, "--lesson", title) || !TakeOption(args, "--tibetan-as", as) ||
      !TakeOption(args, "--wylie", wylie) || !TakeOption(args, "--achung", mark) || args.size() != 2 ||
      !ColumnOption(tibetan, options.tibetanColumn) || !ColumnOption(english, options.englishColumn) ||
      !ColumnOption(lesson, options.lessonColumn)) {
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
    if (*as == "unicode")
      options.tibetanAs = exchange::TibetanAs::Unicode;
    else if (*as == "wylie")
      options.tibetanAs = exchange::TibetanAs::Wylie;
    else if (*as == "code")
      options.tibetanAs = exchange::TibetanAs::Code;
    else {
      std::fprintf(stderr, "import: --tibetan-as takes unicode, wylie or code\n");
      return 2;
    }
  }
  if (!WylieOptionsKnown("import", wylie, mark)) return 2;
  if (wylie && *wylie == "program") options.wylie = exchange::WylieStyle::Program;
  if (mark) options.achungMark = *mark;
  if (title) {
    // A stored title never ends in a blank: with one, the lesson would match
    // no headline and make a new one on every import.
    const std::string trimmed(WithoutTrailingBlanks(*title));
    std::string bytes, reason;
    if (trimmed.empty() || !exchange::ToCodePage(trimmed, bytes, reason) || bytes.size() > size_t(kTitleFieldLength)) {
      std::fprintf(stderr, "import: --lesson needs a headline of 1 to 40 characters of code page 437\n");
      return 2;
    }
    options.lesson = trimmed;
  }
  base = DatabaseBase(args[0]);
  file = args[1];
  if (const std::string refusal = DatabaseNameRefusal(args[0]); !refusal.empty()) {
    std::fprintf(stderr, "import: %s\n", refusal.c_str());
    return 2;
  }
  return std::nullopt;
}

// Every problem by line, then what became of the import; the exit status.
int Report(const exchange::ImportResult& result, const exchange::ImportOptions& options, const std::string& base,
           const std::string& file, bool created) {
  const exchange::ImportPlan& plan = result.plan;
  for (const exchange::Problem& p : plan.problems)
    std::fprintf(stderr, "%s:%d: %s%s: %s\n", file.c_str(), p.line, p.warning ? "warning: " : "", p.field.c_str(),
                 p.reason.c_str());
  if (!result.outcome) {
    if (plan.refused > 0 || !plan.problems.empty()) {
      std::fprintf(stderr, "import: %d of %d records refused; nothing imported%s\n", plan.refused, plan.records,
                   options.skipBad ? "" : " (--skip-bad imports the others)");
      return 1;
    }
    std::printf("import: nothing to import from %s\n", file.c_str());
    return 0;
  }
  if (*result.outcome == EditOutcome::Refused) {
    std::fprintf(stderr, "import: error %d writing %s; nothing imported\n", TheGlobals().LastFileError, base.c_str());
    return 1;
  }
  if (*result.outcome == EditOutcome::Pending) {
    std::fprintf(stderr, "import: error %d after the import was committed; the next opening of %s finishes it\n",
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

int Import(const std::vector<std::string>& args) {
#ifdef __GLIBC__
  // An import's large blocks (the text, its table, the words) each live
  // once; kept in the heap when freed, rather than mapped afresh and
  // faulted in page by page for each, the next reuses the last's pages.
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 128 << 20);
#endif
  exchange::ImportOptions options;
  std::string base, file;
  if (const std::optional<int> refused = ReadOptions(args, options, base, file)) return *refused;
  std::string text, why;
  if (ReadWholeFile(file, text, why) != FileRead::Read) {
    std::fprintf(stderr, "import: %s\n", why.c_str());
    return 1;
  }
  if (const std::string problem = exchange::Utf8Problem(text); !problem.empty()) {
    std::fprintf(stderr, "import: %s, %s; nothing imported\n", file.c_str(), problem.c_str());
    return 1;
  }

  ToolSession session;
  if (!session.OpenGlyphs("import")) return 1;
  // Whether the database is new is decided under the writer's lock, since
  // another import may be making it.
  if (!LockDatabase(base)) {
    std::fprintf(stderr, "import: %s\n", BusyMessage(base, LockRefusedBy()).c_str());
    return 1;
  }
  const std::optional<bool> created = NewDatabase(base, "import");
  if (!created) return 1;
  // A new database is created empty first, as the program's prompt does; the
  // import is then one edit of it.
  if (!OpenSoundDatabase(base, "import")) return 1;
  const exchange::ImportResult result = exchange::ImportIntoLoadedDatabase(text, options);
  if (*created && (!result.outcome || *result.outcome == EditOutcome::Refused)) {
    CloseAllFiles();
    std::error_code ec;
    std::filesystem::remove(base + ".tib", ec);
    std::filesystem::remove(base + ".tih", ec);
  }
  return Report(result, options, base, file, *created);
}

}  // namespace

MORV_TOOL_COMMAND(
    import, "import",
    "NAME FILE [--format tsv|csv|anki] [--tibetan-column N] [--english-column N] [--lesson-column N] "
    "[--lesson TITLE] [--tibetan-as unicode|wylie|code] [--wylie ewts|program] [--achung MARK] [--skip-bad]   "
    "add the words of a text file to the database NAME",
    Import);

}  // namespace morv::tool
