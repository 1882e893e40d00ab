// `morvante-tool check NAME`: whether the database NAME (the files NAME.tib
// and NAME.tih) keeps every invariant of its files. Each breach is listed on
// a line of its own; the exit status is 0 for a sound database and 1 for any
// breach, a missing file or what an interrupted edit left beside the files.
// The review log beside them (edition 1.4's, NAME.tir), when there is one,
// is checked too: its records, its last record, the database it names.
// The files are only read, between two edits of another process (the edit
// lock held shared): checking never creates, finishes or repairs.
#include <cstdio>
#include <string>
#include <vector>

#include "app/tool/Tool.h"
#include "app/tool/ToolSession.h"
#include "database/DatabaseFiles.h"
#include "database/Journal.h"
#include "database/ReviewLog.h"
#include "exchange/FieldText.h"

namespace morv::tool {
namespace {

int Check(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    return UsageError("check", args);
  }
  const std::string base = DatabaseBase(args[0]);
  const std::string wordFile = base + ".tib";
  DatabaseFiles files;
  if (!ReadDatabaseFiles(base, files, "check")) return 1;
  if (files.wordRead == FileRead::Missing && files.headlineRead == FileRead::Missing) {
    std::fprintf(stderr, "check: no database %s %s\n", args[0].c_str(), DatabasePlaces(args[0]).c_str());
    return 1;
  }
  const std::string &words = files.words, &headlines = files.headlines;
  std::vector<std::string> problems;
  const bool haveWords = files.wordRead == FileRead::Read, haveHeadlines = files.headlineRead == FileRead::Read;
  if (!haveWords) problems.push_back(files.wordWhy);
  if (!haveHeadlines) problems.push_back(files.headlineWhy);
  for (std::string& p :
       (haveWords && haveHeadlines) ? DatabaseProblems(words, headlines) : UndrawableWordProblems(words))
    problems.push_back(std::move(p));
  if (files.reviewLog)
    for (const std::string& b : ReviewLogBreaches(*files.reviewLog, ReviewLogOwner(wordFile)))
      problems.push_back(ReviewLogName(wordFile) + ": " + b);
  for (const std::string& name : files.leftovers)
    problems.push_back(name + ": left by an interrupted edit (the program finishes or removes it when it opens " +
                       base + ")");

  if (problems.empty()) {
    std::printf(
        "%s: sound, %s under %s\n", base.c_str(),
        exchange::Counted(static_cast<long long>(words.size() / kWordRecordLength), "word").c_str(),
        exchange::Counted(static_cast<long long>(headlines.size() / kHeadlineRecordLength), "headline").c_str());
    return 0;
  }
  for (const std::string& p : problems) std::printf("%s\n", p.c_str());
  return 1;
}

}  // namespace

MORV_TOOL_COMMAND(check, "check", "NAME   list every way the database NAME breaks its invariants", Check);

}  // namespace morv::tool
