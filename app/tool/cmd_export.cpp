// `morvante-tool export NAME [--format tsv|csv|anki] [--columns LIST]
// [--wylie ewts|program] [--achung MARK] [--deck DECK] [FILE]`: every word
// of the database NAME as
// text (docs/EXCHANGE.md), to FILE or standard output. The logic is in
// exchange/; this file reads the options and the files.
//
// `morvante-tool export NAME --reviews [--wylie ewts|program] [--achung MARK]
// [FILE]`: edition 1.4's review log of the database instead, as
// comma-separated text, its Wylie column as the word export writes it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/tool/ScriptToolText.h"
#include "app/tool/Tool.h"
#include "app/tool/ToolSession.h"
#include "database/ReviewLog.h"
#include "exchange/Export.h"
#include "exchange/FieldText.h"
#include "exchange/ReviewExport.h"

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

// Writes all of `bytes` to `fd`; false on an error.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The export to FILE, written block by block as it is made (a full
// database's is megabytes), or to standard output whole, after the warnings.
int WriteExport(const std::vector<std::string>& args, const DatabaseFiles& files,
                const exchange::ExportOptions& options) {
  std::vector<std::string> warnings;
  auto warn = [&warnings] {
    for (const std::string& w : warnings) std::fprintf(stderr, "export: warning: %s\n", w.c_str());
  };
  if (args.size() == 1 || args[1] == "-") {
    std::string text;
    exchange::WriteExportOfFiles(files.words, files.headlines, options, warnings, [&text](std::string_view block) {
      text += block;
      return true;
    });
    warn();
    return WriteOut(args, text);
  }
  const int fd = ::open(args[1].c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  bool written = exchange::WriteExportOfFiles(files.words, files.headlines, options, warnings,
                                              [fd](std::string_view block) { return fd >= 0 && WriteAll(fd, block); });
  written = fd >= 0 && ::close(fd) == 0 && written;
  warn();
  if (!written) {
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
  const int status =
      WriteOut(args, exchange::ReviewLogCsv(*files.reviewLog, wylie, mark ? *mark : SettingsAchungMark(base)));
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
  struct stat target {};
  if (::stat(file.c_str(), &target) != 0) return "";
  for (const std::string& name : {base + ".tib", base + ".tih"}) {
    struct stat own {};
    if (::stat(name.c_str(), &own) == 0 && own.st_dev == target.st_dev && own.st_ino == target.st_ino)
      return file + " is " + name + ", a file of the database itself";
  }
  return "";
}

// What the command line asks for: the export's options, or the exit status
// of a refusal (`status` set).
struct ExportRequest {
  exchange::ExportOptions options;
  bool reviews = false;
  std::optional<std::string> mark;
  std::optional<int> status;
};

// Takes the options out of `args`, leaving NAME and FILE.
ExportRequest ReadExportOptions(std::vector<std::string>& args) {
  ExportRequest request;
  std::optional<std::string> format, columns, wylie, deck;
  request.reviews = TakeFlag(args, "--reviews");
  const bool force = TakeFlag(args, "--force");
  auto refuse = [&](const char* why) {
    std::fprintf(stderr, "export: %s\n", why);
    request.status = 2;
    return request;
  };
  if (!TakeOption(args, "--format", format) || !TakeOption(args, "--columns", columns) ||
      !TakeOption(args, "--wylie", wylie) || !TakeOption(args, "--achung", request.mark) ||
      !TakeOption(args, "--deck", deck) || args.empty() || args.size() > 2) {
    request.status = UsageError("export", args);
    return request;
  }
  if (args.size() == 2 && !force) {
    const std::string refusal = DatabaseFileRefusal(args[1], DatabaseBase(args[0]));
    if (!refusal.empty()) {
      std::fprintf(stderr, "export: %s; name another file (--force writes over it all the same)\n", refusal.c_str());
      request.status = 1;
      return request;
    }
  }
  exchange::ExportOptions& options = request.options;
  if (format) {
    const auto f = exchange::FormatNamed(*format);
    if (!f) return refuse("the format is tsv, csv or anki");
    options.format = *f;
  }
  if (columns) {
    std::string reason;
    const auto c = exchange::ColumnsNamed(*columns, reason);
    if (!c) return refuse(reason.c_str());
    options.columns = *c;
  }
  if (!WylieOptionsKnown("export", wylie, request.mark)) {
    request.status = 2;
    return request;
  }
  if (wylie && *wylie == "program") options.wylie = exchange::WylieStyle::Program;
  if (request.reviews && (format || columns || deck)) return refuse("--reviews takes only --wylie and --achung");
  if (deck && options.format != exchange::Format::Anki) return refuse("--deck is for the anki format");
  options.deck = deck.value_or("");
  return request;
}

// Reads the database NAME (`name`, found as `base`) whole and sound, as the
// next opening would see it; false, with the reasons printed, when it cannot.
bool ReadSoundDatabase(const std::string& name, const std::string& base, DatabaseFiles& files) {
  if (!ReadDatabaseFiles(base, files, "export", false)) return false;
  if (files.wordRead == FileRead::Missing && files.headlineRead == FileRead::Missing) {
    std::fprintf(stderr, "export: no database %s (%s.tib and %s.tih) %s\n", base.c_str(), base.c_str(), base.c_str(),
                 DatabasePlaces(name).c_str());
    return false;
  }
  if (files.wordRead != FileRead::Read || files.headlineRead != FileRead::Read) {
    for (const std::string* why : {&files.wordWhy, &files.headlineWhy})
      if (!why->empty()) std::fprintf(stderr, "export: %s\n", why->c_str());
    return false;
  }
  // An edit an interruption left is read as finished, as the next opening
  // will finish it (or as not made, when it never committed).
  FinishInMemory(files.words, files.headlines, files.journal, files.wordCopy, files.headlineCopy);
  const std::vector<std::string> breaches = DatabaseBreachesOfFile(static_cast<int64_t>(files.words.size()),
                                                                   static_cast<int64_t>(files.headlines.size()),
                                                                   files.headlines);
  if (breaches.empty()) return true;
  for (const std::string& b : breaches) std::fprintf(stderr, "%s: %s\n", base.c_str(), b.c_str());
  std::fprintf(stderr, "export: the database %s is damaged; `%s repair %s` mends it\n", base.c_str(), kToolName,
               base.c_str());
  return false;
}

int Export(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  ExportRequest request = ReadExportOptions(args);
  if (request.status) return *request.status;
  if (request.reviews) return ExportReviews(args, request.options.wylie, request.mark);
  const std::string base = DatabaseBase(args[0]);
  request.options.achungMark = request.mark ? *request.mark : SettingsAchungMark(base);

  ToolSession session;
  if (!session.OpenGlyphs("export")) return 1;
  DatabaseFiles files;
  if (!ReadSoundDatabase(args[0], base, files)) return 1;
  const int status = WriteExport(args, files, request.options);
  if (status == 0 && args.size() == 2 && args[1] != "-")
    std::fprintf(
        stderr, "export: %s under %s written to %s\n",
        exchange::Counted(RecordCount(static_cast<int64_t>(files.words.size()), kWordRecordLength), "word").c_str(),
        exchange::Counted(RecordCount(static_cast<int64_t>(files.headlines.size()), kHeadlineRecordLength), "headline")
            .c_str(),
        args[1].c_str());
  return status;
}

}  // namespace

MORV_TOOL_COMMAND(export_, "export",
                  "NAME [--format tsv|csv|anki] [--columns LIST] [--wylie ewts|program] [--achung MARK] [--deck DECK] "
                  "[--reviews] [--force] [FILE]   "
                  "write every word of the database NAME as text (--reviews: its review log as CSV)",
                  Export);

}  // namespace morv::tool
