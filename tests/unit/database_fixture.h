// Small databases written and read in one line each, for the database tests.
//
// A layout is written as its headlines, each "title:first-last" (0-0 for no
// words), and its words, each a Tibetan code with the English "e" + its
// position: Layout("a:1-2 b:0-0 c:3-3", "ka kha ga") is three headlines over
// three words. Describe() turns the files on disk back into the same form, so
// a test compares whole databases as two short strings.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "database/Database.h"
#include "database/DatabaseState.h"
#include "platform/DataFiles.h"
#include "platform/Platform.h"
#include "program/Program.h"
#include "support/ProgramTest.h"
#include "ui/ProgramState.h"
#include "unit/script_glyph_fixture.h"

namespace morv::test {

struct Layout {
  std::string headlines, words;
};

inline std::vector<std::string> Split(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> parts;
  for (std::string p; in >> p;) parts.push_back(p);
  return parts;
}

// `prefix` and the number `n`, such as "e12". Built by appending: g++ 12 at
// -O3 warns (-Wrestrict, wrongly) on a literal put before a temporary string.
inline std::string Tagged(const char* prefix, int n) {
  std::string text = prefix;
  text += std::to_string(n);
  return text;
}

inline std::string WordBytesOf(const std::string& words) {
  std::string bytes;
  int n = 0;
  for (const std::string& w : Split(words)) bytes += EncodeWord({w, Tagged("e", ++n)});
  return bytes;
}

inline std::string HeadlineBytesOf(const std::string& headlines) {
  std::string bytes;
  for (const std::string& h : Split(headlines)) {
    const size_t colon = h.find(':'), dash = h.find('-', colon);
    bytes += EncodeHeadline({h.substr(0, colon), static_cast<int16_t>(std::stoi(h.substr(colon + 1, dash))),
                             static_cast<int16_t>(std::stoi(h.substr(dash + 1)))});
  }
  return bytes;
}

inline std::string Slurp(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void Put(const std::string& name, const std::string& bytes) { std::ofstream(name, std::ios::binary) << bytes; }

// Runs `morvante-tool ARGUMENTS` of this build in the current folder: its
// exit status (-1 when it did not exit), its standard output and error in
// `out`.
inline int Tool(const std::string& arguments, std::string& out) {
  const std::string cmd = std::string(MORVANTE_BINARY_DIR) + "/morvante-tool " + arguments + " >out.txt 2>&1";
  const int raw = std::system(cmd.c_str());
  out = Slurp("out.txt");
  std::filesystem::remove("out.txt");
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

inline void WriteLayout(const std::string& base, const Layout& layout) {
  Put(base + ".tib", WordBytesOf(layout.words));
  Put(base + ".tih", HeadlineBytesOf(layout.headlines));
}

// The database on disk in the form of a Layout (words by their Tibetan code).
inline Layout Describe(const std::string& base) {
  Layout out;
  const std::string words = Slurp(base + ".tib"), headlines = Slurp(base + ".tih");
  for (size_t at = 0; at + kWordRecordLength <= words.size(); at += kWordRecordLength) {
    if (!out.words.empty()) out.words += ' ';
    out.words += DecodeWord(words.substr(at, kWordRecordLength)).tibetan;
  }
  for (size_t at = 0; at + kHeadlineRecordLength <= headlines.size(); at += kHeadlineRecordLength) {
    const HeadlineRecord h = DecodeHeadline(headlines.substr(at, kHeadlineRecordLength));
    if (!out.headlines.empty()) out.headlines += ' ';
    out.headlines += h.title + ":" + std::to_string(h.firstWord) + "-" + std::to_string(h.lastWord);
  }
  return out;
}

// Opens `base` as the loaded database, as the database prompt leaves it.
inline void Load(const std::string& base) {
  Globals& g = TheGlobals();
  g.WordFileName = base + ".tib";
  g.HeadlineFileName = base + ".tih";
  ASSERT_TRUE(OpenDatabase(base));
  g.DatabaseLoaded = 1;
  g.WordCount = CountWords();
  g.HeadlineCount = CountHeadlines();
}

// The word entry form's starting point: the graphics screen with the shipped
// fonts open and the browser at the word level of a one-word database "db",
// cursor on its only word.
inline void OpenFormOnOneWord() {
  ArmErrorRecovery();
  SetGraphicsScreen();
  OpenShippedFonts();
  WriteLayout("db", {"a:1-1", "nga"});
  Load("db");
  DatabaseState& s = Program().Part<DatabaseState>();
  s.level = BrowserLevel::Words;
  s.currentHeadline = 1;
  s.current = ReadHeadline(1);
  s.top = s.cursor = s.lastShown = 1;
}

}  // namespace morv::test
