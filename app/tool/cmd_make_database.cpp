// morvante-tool make-database [--show] SOURCE NAME: builds the database NAME
// (NAME.tib and NAME.tih) from a readable vocabulary source, the way the
// sample database that ships with the program is made.
//
// The source holds lessons ("= Title" lines) with their words
// ("code<TAB>English" lines). Every word goes through the word entry form's
// own path: the code is converted as if it had been typed, analysed, and must
// come back as exactly the code the source holds, so the files contain only
// words the program itself would have stored. One failing word refuses the
// whole build, with every failure listed; nothing is written then.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/tool/Tool.h"
#include "database/Files.h"
#include "ui/ProgramState.h"
#include "input/InputState.h"
#include "input/Analysis.h"
#include "input/TypedText.h"
#include "platform/DataFiles.h"
#include "platform/Platform.h"
#include "platform/Recovery.h"
#include "script/StackTable.h"

namespace morv::tool {
namespace {

struct Lesson {
  std::string title;
  std::vector<WordRecord> words;
};

bool Printable(const std::string& text) {
  for (unsigned char c : text)
    if (c < 32 || c > 126) return false;
  return true;
}

bool ReadSource(const std::string& path, std::vector<Lesson>& lessons, std::vector<std::string>& problems) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problems.push_back(path + ": cannot be read");
    return false;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::string where = path + ":" + std::to_string(number) + ": ";
    if (!Printable(line.substr(0, line.find('\t'))) ||
        (line.find('\t') != std::string::npos && !Printable(line.substr(line.find('\t') + 1)))) {
      problems.push_back(where + "only printable ASCII is allowed");
      continue;
    }
    if (line.rfind("= ", 0) == 0) {
      Lesson lesson{line.substr(2), {}};
      if (lesson.title.empty() || lesson.title.size() > size_t(kTitleFieldLength) || lesson.title.back() == ' ')
        problems.push_back(where + "a headline needs 1 to 40 characters and no trailing blank");
      lessons.push_back(std::move(lesson));
      continue;
    }
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) {
      problems.push_back(where + "expected \"= Title\" or \"code<TAB>English\"");
      continue;
    }
    WordRecord word{line.substr(0, tab), line.substr(tab + 1)};
    if (lessons.empty()) problems.push_back(where + "a word before the first headline");
    if (word.tibetan.empty() || word.tibetan.size() > size_t(kTibetanFieldLength))
      problems.push_back(where + "the Tibetan needs 1 to 67 characters");
    if (word.english.empty() || word.english.size() > size_t(kEnglishFieldLength) || word.english.back() == ' ' ||
        word.english.find('\t') != std::string::npos)
      problems.push_back(where + "the English needs 1 to 67 characters, no tab and no trailing blank");
    if (!lessons.empty()) lessons.back().words.push_back(std::move(word));
  }
  for (const Lesson& l : lessons)
    if (l.words.size() < 4)
      problems.push_back(path + ": lesson \"" + l.title + "\" has fewer than 4 words (the quiz's choices need 4)");
  return true;
}

// The form's path for one word; empty when the program stores the word as
// the source holds it, otherwise why not.
std::string CheckWord(const std::string& code) {
  const TypedWord typed = ConvertTypedText(code);
  if (typed.refused) return kTooManyLetters;
  if (!AnalyseWord(typed.code, 1)) {
    const std::string& message = Program().Part<InputState>().analysisMessage;
    G().analysisFailed = 0;
    G().messageShown = 0;
    return message.empty() ? "Unacceptable combination!" : message;
  }
  if (G().normalizedCode != code) return "the word form stores it as " + G().normalizedCode;
  return "";
}

bool WriteWhole(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  out.close();
  if (!out) std::fprintf(stderr, "make-database: cannot write %s\n", path.c_str());
  return bool(out);
}

int MakeDatabase(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  bool show = false;
  if (!args.empty() && args[0] == "--show") {
    show = true;
    args.erase(args.begin());
  }
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: morvante-tool make-database [--show] SOURCE NAME\n");
    return 2;
  }
  std::vector<Lesson> lessons;
  std::vector<std::string> problems;
  ReadSource(args[0], lessons, problems);

  // The analysis reads each stack's glyph record for its onset.
  const std::string glyphs = LocateDataFile("lista.ord");
  if (glyphs.empty()) {
    std::fprintf(stderr, "make-database: lista.ord not found\n");
    return 1;
  }
  ResetProgramState();
  G().AchungMark = "'";  // as on a first start, for the --show listing
  SetErrorHandler([](int code) -> Recovery {
    if (code == 4 && G().AnalysisContext != 0) throw Unwind{Unwind::Target::AnalysisFailure, code};
    throw Unwind{Unwind::Target::Fatal, code};
  });
  int status = 0;
  try {
    SetGraphicsScreen();
    OpenRecordFile(glyphs, kGlyphChannel, 34);
    for (const Lesson& lesson : lessons)
      for (const WordRecord& word : lesson.words) {
        std::string why = CheckWord(word.tibetan);
        if (!why.empty()) {
          problems.push_back(word.tibetan + " (" + word.english + "): " + why);
        } else if (show) {
          std::printf("%-28s %-24s %-22s %s\n", word.tibetan.c_str(),
                      WylieText(word.tibetan, CurrentAchungMark()).c_str(), G().transcription.c_str(),
                      word.english.c_str());
        }
      }
  } catch (const Unwind& jump) {
    std::fprintf(stderr, "make-database: unexpected error %d\n", jump.code);
    status = 1;
  }
  CloseAllFiles();
  SetErrorHandler({});
  if (status) return status;

  if (!problems.empty()) {
    for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    std::fprintf(stderr, "make-database: %zu problem(s); nothing written\n", problems.size());
    return 1;
  }

  std::string words, headlines;
  int16_t next = 1;
  for (const Lesson& lesson : lessons) {
    HeadlineRecord h{lesson.title, next, int16_t(next + lesson.words.size() - 1)};
    for (const WordRecord& w : lesson.words) words += EncodeWord(w);
    next = int16_t(next + lesson.words.size());
    headlines += EncodeHeadline(h);
  }
  if (!WriteWhole(args[1] + ".tib", words) || !WriteWhole(args[1] + ".tih", headlines)) return 1;
  std::printf("wrote %s.tib and %s.tih: %d words in %zu lessons\n", args[1].c_str(), args[1].c_str(), next - 1,
              lessons.size());
  return 0;
}

}  // namespace

MORV_TOOL_COMMAND(make_database, "make-database", "[--show] SOURCE NAME   build a database from a vocabulary source",
                  MakeDatabase);

}  // namespace morv::tool
