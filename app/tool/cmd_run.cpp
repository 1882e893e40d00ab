// morvante-tool run [--edition 1.2|1.3|1.4] [--screens DIR] SCRIPT
//
// Runs the program headless in the current directory, fed by a script of
// keys and checks. The script is read whole first, so a mistake in it is
// reported before the program starts. Its lines become steps of the headless
// back-end's queue (keys, and actions that check the screen or change the
// clock and the faults); the back-end hands each over at the next idle point.
// `clock`, `date` and `fault` lines before the first key or check are applied
// before the program starts, so that start-up sees them.
//
// Exit status: 0 when the script is used up and the program waits for a key,
// or the program ends; 1 when a check fails, or the program ends while a check
// is still waiting (a check never made is not a pass); 2 for a bad command
// line or script; 3 on a fatal error.
//
// `--screens DIR` puts the files of `screen` and `png` lines into DIR instead
// of the current directory, so a scenario's dumps stay apart from the files
// the program writes.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/tool/Tool.h"
#include "editions/Edition.h"
#include "platform/Backend.h"
#include "platform/Console.h"
#include "platform/Cp437.h"
#include "platform/HeadlessBackend.h"
#include "platform/KeyCodes.h"
#include "platform/Platform.h"
#include "platform/Png.h"
#include "platform/Recovery.h"
#include "program/Program.h"

namespace morv::tool {
namespace {

struct CheckFailed {
  std::string message;
};

struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The text of a line after its first `words` words and one blank, as it is
// written (UTF-8); a text that begins and ends with a double quote loses
// those two quotes.
std::string TextAfterWords(const std::string& line, int words) {
  size_t at = 0;
  for (int w = 0; w < words; ++w) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
  }
  std::string text = at + 1 < line.size() ? line.substr(at + 1) : std::string();
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  return text;
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

int Number(const std::string& word, int lineNo) {
  try {
    size_t used = 0;
    const int n = std::stoi(word, &used);
    if (used == word.size()) return n;
  } catch (const std::exception&) {
  }
  throw ScriptError("line " + std::to_string(lineNo) + ": not a number: " + word);
}

// The grid as the screen shows it: the text screen's cells, or the characters
// last printed on the graphics screen.
std::string GridText(const Console& c) {
  std::string grid(kRows * kColumns, ' ');
  for (int i = 0; i < kRows * kColumns; ++i)
    grid[static_cast<size_t>(i)] = static_cast<char>(
        c.mode == ScreenMode::Text ? c.cells[static_cast<size_t>(i)].character : c.shadow[static_cast<size_t>(i)]);
  return grid;
}

std::string ScreenDump(const Console& c) {
  const std::string grid = GridText(c);
  std::string out;
  for (int r = 0; r < kRows; ++r)
    out += Cp437ToUtf8(std::string_view(grid).substr(static_cast<size_t>(r * kColumns), kColumns)) + "\n";
  return out;
}

class Runner {
 public:
  Runner(HeadlessBackend& backend, std::string screensDir) : backend_(backend), screensDir_(std::move(screensDir)) {}

  // Parses the script into the back-end's queue.
  void Load(std::istream& in) {
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const auto words = Words(line);
      if (words.empty() || words[0][0] == '#') continue;
      Add(line, words, lineNo);
    }
  }

 private:
  void Fail(int lineNo, const std::string& what) { throw CheckFailed{"line " + std::to_string(lineNo) + ": " + what}; }

  std::string OutPath(const std::string& file) const {
    return screensDir_.empty() || file.front() == '/' ? file : screensDir_ + "/" + file;
  }

  void Act(HeadlessBackend::Action action) {
    started_ = true;
    backend_.PushAction(std::move(action));
  }

  void Add(const std::string& line, const std::vector<std::string>& words, int lineNo) {
    const std::string& command = words[0];
    auto need = [&](size_t n) {
      if (words.size() < n + 1)
        throw ScriptError("line " + std::to_string(lineNo) + ": " + command + " needs " + std::to_string(n) +
                          " argument(s)");
    };
    if (command == "type") {
      // Typed as the window types it: a character no key gives types nothing.
      backend_.PushKeys(TypedKeys(TextAfterWords(line, 1)));
      started_ = true;
    } else if (command == "press") {
      need(1);
      for (size_t i = 1; i < words.size(); ++i) {
        auto key = KeyCodeFromName(words[i]);
        if (!key) throw ScriptError("line " + std::to_string(lineNo) + ": unknown key " + words[i]);
        backend_.PushKey(*key);
      }
      started_ = true;
    } else if (command == "clock") {
      need(1);
      TimeOfDay t;
      if (std::sscanf(words[1].c_str(), "%2d:%2d:%2d", &t.hours, &t.minutes, &t.seconds) != 3 || t.hours > 23 ||
          t.minutes > 59 || t.seconds > 59)
        throw ScriptError("line " + std::to_string(lineNo) + ": clock wants HH:MM:SS");
      if (started_)
        backend_.PushAction([this, t](const Console&) { backend_.SetClock(t); });
      else
        backend_.SetClock(t);
    } else if (command == "date") {
      need(1);
      const auto date = ParseDate(words[1]);
      if (!date) throw ScriptError("line " + std::to_string(lineNo) + ": date wants YYYY-MM-DD");
      if (started_)
        backend_.PushAction([this, d = *date](const Console&) { backend_.SetDate(d); });
      else
        backend_.SetDate(*date);
    } else if (command == "fault") {
      need(3);
      const int code = Number(words[1], lineNo);
      auto op = FileOpFromName(words[2]);
      if (!op) throw ScriptError("line " + std::to_string(lineNo) + ": unknown operation " + words[2]);
      const std::string file = words[3];
      if (started_)
        backend_.PushAction([this, code, op, file](const Console&) { backend_.InjectFault(code, *op, file); });
      else
        backend_.InjectFault(code, *op, file);
    } else if (command == "screen") {
      need(1);
      const std::string path = OutPath(words[1]);
      Act([this, path, lineNo](const Console& c) {
        std::ofstream out(path, std::ios::binary);
        out << ScreenDump(c);
        if (!out) Fail(lineNo, "cannot write " + path);
      });
    } else if (command == "png") {
      need(1);
      const std::string path = OutPath(words[1]);
      Act([this, path, lineNo](const Console& c) {
        if (!WritePng(c, path)) Fail(lineNo, "cannot write " + path);
      });
    } else if (command == "expect") {
      need(2);
      const int row = Number(words[1], lineNo), column = Number(words[2], lineNo);
      if (row < 1 || row > kRows || column < 1 || column > kColumns)
        throw ScriptError("line " + std::to_string(lineNo) + ": no such cell");
      const std::string want = Utf8ToCp437(TextAfterWords(line, 3));
      Act([this, row, column, want, lineNo](const Console& c) {
        const size_t start = static_cast<size_t>((row - 1) * kColumns + (column - 1));
        const std::string found = GridText(c).substr(start, want.size());
        if (found != want)
          Fail(lineNo, "expect " + std::to_string(row) + " " + std::to_string(column) + ": expected \"" +
                           Cp437ToUtf8(want) + "\", found \"" + Cp437ToUtf8(found) + "\"");
      });
    } else if (command == "expect-pixel") {
      need(3);
      const int x = Number(words[1], lineNo), y = Number(words[2], lineNo), colour = Number(words[3], lineNo);
      if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight)
        throw ScriptError("line " + std::to_string(lineNo) + ": no such pixel");
      Act([this, x, y, colour, lineNo](const Console& c) {
        if (c.Pixel(x, y) != colour)
          Fail(lineNo, "expect-pixel " + std::to_string(x) + " " + std::to_string(y) + ": expected " +
                           std::to_string(colour) + ", found " + std::to_string(c.Pixel(x, y)));
      });
    } else if (command == "expect-bells") {
      need(1);
      const int bells = Number(words[1], lineNo);
      Act([this, bells, lineNo](const Console&) {
        if (backend_.Bells() != bells)
          Fail(lineNo,
               "expect-bells: expected " + std::to_string(bells) + ", found " + std::to_string(backend_.Bells()));
      });
    } else if (command == "expect-mode") {
      need(1);
      if (words[1] != "text" && words[1] != "graphics")
        throw ScriptError("line " + std::to_string(lineNo) + ": expect-mode text or graphics");
      const bool graphics = words[1] == "graphics";
      Act([this, graphics, lineNo](const Console& c) {
        if ((c.mode == ScreenMode::Graphics) != graphics)
          Fail(lineNo, std::string("expect-mode: expected ") + (graphics ? "graphics" : "text") + ", found " +
                           (graphics ? "text" : "graphics"));
      });
    } else {
      throw ScriptError("line " + std::to_string(lineNo) + ": unknown command " + command);
    }
  }

  HeadlessBackend& backend_;
  std::string screensDir_;
  bool started_ = false;
};

// Hands the run to the other edition's tool beside this executable.
int ExecOtherEdition(const std::string& edition, const std::vector<std::string>& rest) {
  char self[4096];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) {
    std::fprintf(stderr, "%s: cannot find the running executable\n", kToolName);
    return 2;
  }
  std::string dir(self, static_cast<size_t>(n));
  dir = dir.substr(0, dir.rfind('/') + 1);
  const std::string path = dir + (edition == "1.2" ? "morvante-tool12" : "morvante-tool");  // 1.3 and 1.4
  std::vector<std::string> args{path, "run"};
  args.insert(args.end(), rest.begin(), rest.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  ::execv(path.c_str(), argv.data());
  std::perror(path.c_str());
  return 2;
}

int Run(const std::vector<std::string>& args) {
  std::string edition = kEditionText, screensDir, scriptPath;
  std::vector<std::string> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    if ((args[i] == "--edition" || args[i] == "--screens") && i + 1 < args.size()) {
      (args[i] == "--edition" ? edition : screensDir) = args[i + 1];
      if (args[i] == "--screens") rest.insert(rest.end(), {args[i], args[i + 1]});
      ++i;
    } else if (scriptPath.empty() && args[i].rfind("--", 0) != 0) {
      scriptPath = args[i];
      rest.push_back(args[i]);
    } else {
      scriptPath.clear();
      break;
    }
  }
  if (scriptPath.empty()) return UsageError("run", args);
  if (edition != "1.2" && edition != "1.3" && edition != "1.4") {
    std::fprintf(stderr, "%s run: no edition %s (--edition takes 1.2, 1.3 or 1.4)\n", kToolName, edition.c_str());
    return 2;
  }
  // Edition 1.4 runs on the floors of 1.3.
  if ((edition == "1.2") != kEdition12) {
    if (edition == "1.4") rest.insert(rest.begin(), {"--edition", "1.4"});
    return ExecOtherEdition(edition, rest);
  }
  SetEdition14(edition == "1.4");

  std::ifstream in(scriptPath);
  if (!in) {
    std::fprintf(stderr, "%s run: cannot read %s\n", kToolName, scriptPath.c_str());
    return 2;
  }
  HeadlessBackend backend;
  Runner runner(backend, screensDir);
  try {
    runner.Load(in);
  } catch (const ScriptError& e) {
    std::fprintf(stderr, "%s: %s\n", scriptPath.c_str(), e.what());
    return 2;
  }

  SetBackend(&backend);
  int status = 0;
  try {
    if (RunToEnd() == Outcome::Fatal) {
      std::fprintf(stderr, "morvante: fatal error: %s\n", FatalReport().c_str());
      status = 3;
    } else if (backend.ActionsLeft()) {
      std::fprintf(stderr, "%s: the program ended before every check was made\n", scriptPath.c_str());
      status = 1;
    }
  } catch (const InputExhausted&) {
    status = 0;
  } catch (const CheckFailed& f) {
    std::fprintf(stderr, "%s: %s\n", scriptPath.c_str(), f.message.c_str());
    status = 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "morvante: fatal error: %s\n", e.what());
    status = 3;
  }
  SetBackend(nullptr);
  return status;
}

}  // namespace

MORV_TOOL_COMMAND(
    run, "run",
    "[--edition 1.2|1.3|1.4] [--screens DIR] SCRIPT   run the program headless from a script of keys and checks", Run);

}  // namespace morv::tool
