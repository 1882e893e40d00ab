// The help pages: the introduction and romanization texts, paged on the text
// screen, and the input-method page on the graphics screen with its Tibetan
// examples drawn over the text at fixed places. The texts ship as data files;
// the page counts are the program's own.
#include <array>
#include <string>

#include "platform/Platform.h"
#include "program/Program.h"
#include "script/Glyphs.h"
#include "ui/EditField.h"
#include "ui/Keys.h"
#include "ui/ProgramState.h"
#include "ui/Widgets.h"

namespace morv {

namespace {

struct PageDrawing {
  enum class Kind { Stack, Tsheg, Shad } kind;
  const char* pen = nullptr;
  int stack = 0;
  char vowel = 'a';
};

using K = PageDrawing::Kind;

// The examples of input.ord; each mark is drawn where the stack before it
// left the pen.
constexpr std::array<PageDrawing, 18> kInputPageDrawings{{
    {K::Stack, "BM303,25", 38, 'o'},  // gy
    {K::Stack, "BM517,25", 3, 'a'},   // g
    {K::Stack, "BM532,25", 24, 'o'},  // y
    {K::Stack, "BM130,95", 15, 'o'},  // b
    {K::Stack, "BM145,95", 11, 'a'},  // d
    {K::Tsheg},
    {K::Stack, "BM166,95", 141, 'a'},  // sk
    {K::Stack, "BM181,95", 11, 'a'},   // d
    {K::Shad},
    {K::Stack, "BM229,142", 30, 'a'},   // A
    {K::Stack, "BM469,142", 23, 'a'},   // a
    {K::Stack, "BM430,170", 9, 'a'},    // t
    {K::Stack, "BM517,170", 31, 'a'},   // !T
    {K::Stack, "BM513,193", 140, 'a'},  // lh
    {K::Tsheg},
    {K::Stack, "BM534,193", 28, 'a'},  // s
    {K::Shad},
    {K::Stack, "BM325,255", 15, 'u'},  // b
}};

}  // namespace

void ShowPages() {
  const bool romanization = TheGlobals().IntroPageSet == 1;
  const std::string name = romanization ? "transc" : "first";
  const int pages = romanization ? 3 : 2;
  int page = 1;
  bool show = true;
  for (;;) {
    if (show) {
      SetColour(7, 0);
      ClearScreen();
      ShowTextFile(name + std::to_string(page) + ".ord");
    }
    SetColour(7, 0);
    if (page > 1) {
      MoveCursor(1, 78);
      PrintText(std::string(1, static_cast<char>(24)), false);
    }
    if (page < pages) {
      MoveCursor(24, 78);
      PrintText(std::string(1, static_cast<char>(25)), false);
    }
    show = true;
    const int16_t key = WaitKey();
    if (key == kEsc) return;
    if (key == kPgUp) {
      if (page > 1) {
        --page;
      } else {
        Beep();
        show = false;
      }
    } else if (key == kPgDn) {
      if (page < pages) {
        ++page;
      } else {
        Beep();
        show = false;
      }
    }
  }
}

void ShowInputMethodPage() {
  MoveCursor(1, 1);
  ShowTextFile("input.ord");
  DrawCommands("C7");
  for (const PageDrawing& d : kInputPageDrawings) {
    switch (d.kind) {
      case K::Stack:
        DrawCommands(d.pen);
        DrawStack(ReadGlyph(d.stack), d.vowel);
        break;
      case K::Tsheg: DrawTsheg(); break;
      case K::Shad: DrawShad(); break;
    }
  }
  while (PollKey().empty()) {
  }
}

}  // namespace morv
