// morvante-tool make-database [--show] SOURCE NAME: builds the database NAME
// (NAME.tib and NAME.tih) from a readable vocabulary source, the way the
// sample database that ships with the program is made.
//
// The source holds lessons ("= Title" lines) with their words
// ("Tibetan<TAB>English" lines), in UTF-8. The Tibetan is the program's code,
// Unicode Tibetan or Wylie (EWTS), read as the import reads it
// (docs/EXCHANGE.md). Every word goes through the word form's own path; a
// word given in the code must come back as exactly the code the source
// holds, so that the source shows what the files store. One failing word, a
// lesson under the quiz's four words, or more than 32,767 words or headlines
// refuses the whole build, with every failure listed; nothing is written then.
// An existing database of that name is replaced in one step (Write).
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/tool/Tool.h"
#include "app/tool/ToolSession.h"
#include "database/DatabaseLock.h"
#include "database/Journal.h"
#include "exchange/FieldText.h"
#include "exchange/Repair.h"
#include "exchange/Tibetan.h"
#include "exchange/Vocabulary.h"
#include "platform/Platform.h"
#include "script/StackTable.h"
#include "ui/ProgramState.h"

namespace morv::tool {
namespace {

struct SourceWord {
  int line;
  std::string tibetan, english;  // as the source has them (UTF-8)
};

struct SourceLesson {
  std::string title;  // code page 437
  std::vector<SourceWord> words;
};

void ReadSource(const std::string& path, const std::string& text, std::vector<SourceLesson>& lessons,
                std::vector<std::string>& problems) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::string where = path + ":" + std::to_string(number) + ": ";
    if (line.rfind("= ", 0) == 0) {
      std::string title, reason;
      if (!exchange::ToCodePage(line.substr(2), title, reason)) problems.push_back(where + reason);
      if (title.empty() || title.size() > size_t(kTitleFieldLength) || title.back() == ' ')
        problems.push_back(where + "a headline needs 1 to 40 characters and no trailing blank");
      lessons.push_back({title, {}});
      continue;
    }
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) {
      problems.push_back(where + "expected \"= Title\" or \"Tibetan<TAB>English\"");
      continue;
    }
    if (lessons.empty()) {
      problems.push_back(where + "a word before the first headline");
      continue;
    }
    lessons.back().words.push_back({number, line.substr(0, tab), line.substr(tab + 1)});
  }
}

// The database `name` made, or its pair replaced, by one edit through the
// journal (exchange::PairEdit): a kill leaves the old pair or the new one,
// and files that are links stay links.
int Write(const std::string& name, const exchange::Vocabulary& v, size_t words, size_t lessons) {
  if (const std::string refusal = DatabaseNameRefusal(name); !refusal.empty()) {
    std::fprintf(stderr, "make-database: %s\n", refusal.c_str());
    return 2;
  }
  if (!LockDatabase(name)) {
    std::fprintf(stderr, "make-database: %s\n", BusyMessage(name, LockRefusedBy()).c_str());
    return 1;
  }
  const std::optional<bool> created = NewDatabase(name, "make-database");
  if (!created) return 1;
  const EditOutcome outcome = ReplaceDatabase(name, v);
  const Globals& g = TheGlobals();
  if (outcome == EditOutcome::Done) {
    std::printf("wrote %s.tib and %s.tih: %zu words in %zu lessons\n", name.c_str(), name.c_str(), words, lessons);
    return 0;
  }
  if (outcome == EditOutcome::Refused && *created) {
    CloseAllFiles();
    std::error_code ec;
    std::filesystem::remove(g.WordFileName, ec);
    std::filesystem::remove(g.HeadlineFileName, ec);
  }
  std::fprintf(stderr, "make-database: error %d writing %s; %s\n", g.LastFileError, name.c_str(),
               outcome == EditOutcome::Pending ? "the next opening finishes it"
               : *created                      ? "nothing written"
                                               : "the database is as it was");
  return 1;
}

int MakeDatabase(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  bool show = false;
  if (!args.empty() && args[0] == "--show") {
    show = true;
    args.erase(args.begin());
  }
  if (args.size() != 2) {
    return UsageError("make-database", args);
  }
  const std::string& path = args[0];
  std::string text;
  std::vector<SourceLesson> source;
  std::vector<std::string> problems;
  std::string why;
  if (ReadWholeFile(path, text, why) != FileRead::Read)
    problems.push_back(why);
  else if (const std::string problem = exchange::Utf8Problem(text); !problem.empty())
    problems.push_back(path + ", " + problem);
  else
    ReadSource(path, text, source, problems);

  ToolSession session;
  if (!session.OpenGlyphs("make-database")) return 1;
  std::vector<exchange::Lesson> lessons;
  size_t words = 0;
  for (const SourceLesson& l : source) {
    lessons.push_back({l.title, {}});
    if (l.words.size() < 4)
      problems.push_back(path + ": lesson \"" + l.title + "\" has fewer than 4 words (the quiz's choices need 4)");
    for (const SourceWord& w : l.words) {
      const std::string where = path + ":" + std::to_string(w.line) + ": ";
      std::string english, reason;
      if (!exchange::ToCodePage(w.english, english, reason))
        problems.push_back(where + reason);
      else if (english.empty() || english.size() > size_t(kEnglishFieldLength) || english.back() == ' ')
        problems.push_back(where + "the English needs 1 to 67 characters and no trailing blank");
      const exchange::CheckedWord checked = exchange::CheckTibetan(w.tibetan, exchange::TibetanAs::Detect, "'", true);
      if (!checked.ok) {
        problems.push_back(where + w.tibetan + ": " + checked.reason);
        continue;
      }
      if (checked.readAs == exchange::TibetanAs::Code && checked.code != w.tibetan) {
        problems.push_back(where + w.tibetan + ": the word form stores it as " + checked.code);
        continue;
      }
      if (show)
        std::printf("%-28s %-24s %-22s %s\n", checked.code.c_str(), WylieText(checked.code, "'").c_str(),
                    checked.transcription.c_str(), w.english.c_str());
      lessons.back().words.push_back({checked.code, english});
      ++words;
    }
  }
  // Record numbers are 16-bit: one more would wrap round and damage the files.
  if (words > size_t(exchange::kMostRecords))
    problems.push_back(path + ": " + std::to_string(words) + " words; a database holds at most 32,767");
  if (source.size() > size_t(exchange::kMostRecords))
    problems.push_back(path + ": " + std::to_string(source.size()) + " headlines; a database holds at most 32,767");
  if (!problems.empty()) {
    for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    std::fprintf(stderr, "make-database: %zu problem(s); nothing written\n", problems.size());
    return 1;
  }

  return Write(args[1], exchange::FromLessons(lessons), words, lessons.size());
}

}  // namespace

MORV_TOOL_COMMAND(make_database, "make-database", "[--show] SOURCE NAME   build a database from a vocabulary source",
                  MakeDatabase);

}  // namespace morv::tool
