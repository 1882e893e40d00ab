// `morvante-tool glyphs --png FILE [WORD...]`: the review sheet of the font.
//
// Without words: every stack with each of its five vowels, labelled with its
// number and name, 32 stacks a screen; the screens go to FILE, then FILE with
// "-2", "-3" ... before its extension. With words: the romanized words one a
// row, drawn as the database browser draws its Tibetan column (pen at x 30,
// 28 pixels a row), with the word itself at column 41, ten a screen.
// The fonts are the shipped lista.ord and mainfont.ord, found as the program
// finds its data files.
#include <cstdio>
#include <string>
#include <vector>

#include "app/tool/Tool.h"
#include "app/tool/ToolSession.h"
#include "platform/Platform.h"
#include "platform/Png.h"
#include "platform/Recovery.h"
#include "script/Glyphs.h"
#include "script/StackTable.h"

namespace morv::tool {
namespace {

struct DrawFailed {
  int code;
};

std::string PageName(const std::string& file, int page) {
  if (page == 1) return file;
  const size_t dot = file.rfind('.');
  const size_t slash = file.rfind('/');
  std::string suffix(1, '-');
  suffix += std::to_string(page);
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return file + suffix;
  return file.substr(0, dot) + suffix + file.substr(dot);
}

void Print(int row, int column, const std::string& text) {
  MoveCursor(row, column);
  PrintText(text, false);
}

void Move(int x, int y) { DrawCommands("BM" + std::to_string(x) + "," + std::to_string(y)); }

constexpr int kStacksPerPage = 32;

void DrawStackPage(int first) {
  // Four cells a row, each 20 columns: the label, then the stack with a, i, e,
  // o and u, 18 pixels apart; rows of three text lines (42 pixels).
  for (int k = 0; k < kStacksPerPage && first + k <= 168; ++k) {
    const int n = first + k;
    const int row = 1 + 3 * (k / 4), column = 1 + 20 * (k % 4);
    const GlyphRecord glyph = ReadGlyph(n);
    const std::string name(WithoutMark(glyph.name));
    Print(row + 1, column, std::to_string(n));
    Print(row + 2, column, name);
    for (int v = 0; v < 5; ++v) {
      Move(8 * (column - 1) + 40 + 22 * v, 14 * (row - 1) + 10);
      DrawStack(glyph, "aieou"[v]);
    }
  }
}

void DrawWordPage(const std::vector<std::string>& words, size_t first) {
  for (size_t i = first; i < words.size() && i < first + 10; ++i) {
    const int row = static_cast<int>(i - first);
    DrawCommands("BM30,42");
    for (int r = 0; r <= row; ++r) DrawCommands("BD28");
    DrawTibetanWord(words[i]);
    Print(4 + 2 * (row + 1), 41, words[i]);
  }
}

int Glyphs(const std::vector<std::string>& args) {
  if (args.size() < 2 || args[0] != "--png") {
    return UsageError("glyphs", args);
  }
  const std::string file = args[1];
  const std::vector<std::string> words(args.begin() + 2, args.end());
  if (!OpenFonts()) return 1;

  SetErrorHandler([](int code) -> Recovery { throw DrawFailed{code}; });
  const int pages = words.empty() ? (168 + kStacksPerPage - 1) / kStacksPerPage
                                  : static_cast<int>((words.size() + 9) / 10);
  int status = 0;
  for (int page = 1; page <= pages && !status; ++page) {
    SetGraphicsScreen();
    SetColour(7, 0);
    ClearScreen();
    DrawCommands("C7");
    try {
      if (words.empty())
        DrawStackPage(1 + kStacksPerPage * (page - 1));
      else
        DrawWordPage(words, 10 * static_cast<size_t>(page - 1));
    } catch (const DrawFailed& f) {
      std::fprintf(stderr, "error %d on page %d\n", f.code, page);
      status = f.code;
    }
    const std::string name = PageName(file, page);
    if (!WritePng(TheConsole(), name)) {
      std::fprintf(stderr, "cannot write %s\n", name.c_str());
      if (!status) status = 1;
    }
  }
  SetErrorHandler({});
  return status;
}

}  // namespace

MORV_TOOL_COMMAND(glyphs, "glyphs",
                  "--png FILE [WORD...]   the stroke font's review sheets, or words as the browser draws them", Glyphs);

}  // namespace morv::tool
