// `morvante-tool export NAME [--format tsv|csv|anki] [--columns LIST]
// [--wylie ewts|program] [--achung MARK] [--deck DECK] [FILE]`: every word
// of the database NAME as
// text (docs/EXCHANGE.md), to FILE or standard output. The logic is in
// exchange/; this file reads the options and the files.
//
// `morvante-tool export NAME --reviews [--wylie ewts|program] [--achung MARK]
// [FILE]`: edition 1.4's review log of the database instead, as
// comma-separated text, its Wylie column as the word export writes it.
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>

#include "app/tool/ScriptToolText.h"
#include "app/tool/Tool.h"
#include "app/tool/ToolSession.h"
#include "database/ReviewLog.h"
#include "exchange/Export.h"
#include "exchange/ReviewExport.h"
#include "exchange/FieldText.h"

namespace morv::tool {
namespace {

// Writes `text` to FILE, or standard output for none or "-".
int WriteOut(const std::vector<std::string>& args, const std::string& text) {
  if (args.size() == 1 || args[1] == "-") {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  std::ofstream out(args[1], std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "export: cannot write %s\n", args[1].c_str());
    return 1;
  }
  return 0;
}

int ExportReviews(const std::vector<std::string>& args, exchange::WylieStyle wylie,
                  const std::optional<std::string>& mark) {
  const std::string base = DatabaseBase(args[0]);
  const std::string log = ReviewLogName(base + ".tib");
  DatabaseFiles files;
  if (!ReadDatabaseFiles(base, files, "export")) return 1;
  if (!files.reviewLog) {
    std::fprintf(stderr, "export: no review log %s\n", log.c_str());
    return 1;
  }
  const int status = WriteOut(args, exchange::ReviewLogCsv(*files.reviewLog, wylie, mark ? *mark : SettingsAchungMark(base)));
  if (status == 0 && args.size() == 2 && args[1] != "-")
    std::fprintf(stderr, "export: the answers of %s written to %s\n", log.c_str(), args[1].c_str());
  return status;
}

// Why FILE must not take an export: it is one of the files of a database
// (by its extension, or as the very file of NAME's pair under another name).
// Empty when it may.
std::string DatabaseFileRefusal(const std::string& file, const std::string& base) {
  std::string extension = file.size() >= 4 ? file.substr(file.size() - 4) : "";
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* own : {".tib", ".tih", ".tit", ".tij", ".til", ".tir", ".tis", ".tix", ".tiy"})
    if (extension == own) return file + " has the extension of a database's own files";
  struct stat target{};
  if (::stat(file.c_str(), &target) != 0) return "";
  for (const std::string& name : {base + ".tib", base + ".tih"}) {
    struct stat own{};
    if (::stat(name.c_str(), &own) == 0 && own.st_dev == target.st_dev && own.st_ino == target.st_ino)
      return file + " is " + name + ", a file of the database itself";
  }
  return "";
}

int Export(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  std::optional<std::string> format, columns, wylie, mark, deck;
  const auto reviews = std::find(args.begin(), args.end(), "--reviews");
  const bool wantReviews = reviews != args.end();
  if (wantReviews) args.erase(reviews);
  const bool force = TakeFlag(args, "--force");
  if (!TakeOption(args, "--format", format) || !TakeOption(args, "--columns", columns) ||
      !TakeOption(args, "--wylie", wylie) ||
      !TakeOption(args, "--achung", mark) || !TakeOption(args, "--deck", deck) || args.empty() ||
      args.size() > 2) {
    return UsageError("export", args);
  }
  if (args.size() == 2 && !force) {
    const std::string refusal = DatabaseFileRefusal(args[1], DatabaseBase(args[0]));
    if (!refusal.empty()) {
      std::fprintf(stderr, "export: %s; name another file (--force writes over it all the same)\n", refusal.c_str());
      return 1;
    }
  }
  exchange::ExportOptions options;
  if (format) {
    const auto f = exchange::FormatNamed(*format);
    if (!f) {
      std::fprintf(stderr, "export: the format is tsv, csv or anki\n");
      return 2;
    }
    options.format = *f;
  }
  if (columns) {
    std::string reason;
    const auto c = exchange::ColumnsNamed(*columns, reason);
    if (!c) {
      std::fprintf(stderr, "export: %s\n", reason.c_str());
      return 2;
    }
    options.columns = *c;
  }
  if (wylie && *wylie != "ewts" && *wylie != "program") {
    std::fprintf(stderr, "export: --wylie takes ewts or program\n");
    return 2;
  }
  if (wylie && *wylie == "program") options.wylie = exchange::WylieStyle::Program;
  if (mark && *mark != "'" && *mark != "v" && !mark->empty()) {
    std::fprintf(stderr, "export: the a-chung mark is \"'\", \"v\" or empty\n");
    return 2;
  }
  if (wantReviews) {
    if (format || columns || deck) {
      std::fprintf(stderr, "export: --reviews takes only --wylie and --achung\n");
      return 2;
    }
    return ExportReviews(args, options.wylie, mark);
  }
  if (deck && options.format != exchange::Format::Anki) {
    std::fprintf(stderr, "export: --deck is for the anki format\n");
    return 2;
  }
  options.deck = deck.value_or("");
  const std::string base = DatabaseBase(args[0]);
  options.achungMark = mark ? *mark : SettingsAchungMark(base);

  ToolSession session;
  if (!session.OpenGlyphs("export")) return 1;
  DatabaseFiles files;
  if (!ReadDatabaseFiles(base, files, "export")) return 1;
  if (files.wordRead == FileRead::Missing && files.headlineRead == FileRead::Missing) {
    std::fprintf(stderr, "export: no database %s (%s.tib and %s.tih) %s\n", base.c_str(), base.c_str(), base.c_str(),
                 DatabasePlaces(args[0]).c_str());
    return 1;
  }
  if (files.wordRead != FileRead::Read || files.headlineRead != FileRead::Read) {
    for (const std::string* why : {&files.wordWhy, &files.headlineWhy})
      if (!why->empty()) std::fprintf(stderr, "export: %s\n", why->c_str());
    return 1;
  }
  // An edit an interruption left is read as finished, as the next opening
  // will finish it (or as not made, when it never committed).
  FinishInMemory(files.words, files.headlines, files.journal, files.wordCopy, files.headlineCopy);
  const std::vector<std::string> breaches = DatabaseBreachesOfFile(
      static_cast<int64_t>(files.words.size()), static_cast<int64_t>(files.headlines.size()), files.headlines);
  if (!breaches.empty()) {
    for (const std::string& b : breaches) std::fprintf(stderr, "%s: %s\n", base.c_str(), b.c_str());
    std::fprintf(stderr, "export: the database %s is damaged; `morvante-tool repair %s` mends it\n", base.c_str(),
                 base.c_str());
    return 1;
  }
  const exchange::Vocabulary vocabulary = exchange::VocabularyOfFiles(files.words, files.headlines);
  std::vector<std::string> warnings;
  const std::string text = exchange::ExportText(vocabulary, options, warnings);
  for (const std::string& w : warnings) std::fprintf(stderr, "export: warning: %s\n", w.c_str());
  if (args.size() == 1 || args[1] == "-") {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  std::ofstream out(args[1], std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "export: cannot write %s\n", args[1].c_str());
    return 1;
  }
  std::fprintf(stderr, "export: %s under %s written to %s\n",
               exchange::Counted(static_cast<long long>(vocabulary.words.size()), "word").c_str(),
               exchange::Counted(static_cast<long long>(vocabulary.headlines.size()), "headline").c_str(),
               args[1].c_str());
  return 0;
}

}  // namespace

MORV_TOOL_COMMAND(export_, "export",
                  "NAME [--format tsv|csv|anki] [--columns LIST] [--wylie ewts|program] [--achung MARK] [--deck DECK] [--reviews] [--force] [FILE]   "
                  "write every word of the database NAME as text (--reviews: its review log as CSV)",
                  Export);

}  // namespace morv::tool
