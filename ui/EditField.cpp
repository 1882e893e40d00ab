// The one keyboard routine of every dialogue.
//
// A caller passes a mode number; the mode chooses where the entry starts, how
// many screen columns it may use and which keys end it. Four families share
// one loop: line entry (with Backspace and Enter/Esc), phonetic line entry
// (the fifteen symbol keys store one-byte codes and echo their Latin letters
// above or below the entry row), the composer's one-letter entry (Space,
// apostrophe and Delete end it with meanings of their own) and the key waits.
// The column count is kept apart from the text because a phonetic symbol can
// take up to three columns while it is one byte of the text. Refused keys are
// silent: a beep at every refused key would make typing noisy, and the full
// stop of a database name is the one refusal a learner needs to hear.
//
// Backspace takes back exactly what the key that typed the character took:
// a "?" or an "E" typed as itself stores the same byte as the F2 or Alt+E
// symbol, so the stored byte alone cannot tell one column from two, and
// guessing from it would drive the count below zero.
#include "ui/EditField.h"

#include <array>
#include <optional>
#include <vector>

#include "ui/Widgets.h"
#include "platform/Platform.h"

namespace morv {

namespace {

enum class SymbolClass { Raised, Marked };

struct PhoneticSymbol {
  int16_t key;             // KeyResult of the key that types it
  char code;               // the byte stored in the text
  std::string_view latin;  // shown letters; their count is the symbol's columns
  SymbolClass kind;
};

constexpr std::array<PhoneticSymbol, 15> kSymbols{{
    {-59, static_cast<char>(171), "m", SymbolClass::Raised},
    {-60, '?', "ng", SymbolClass::Raised},
    {-61, '@', "r", SymbolClass::Raised},
    {-62, static_cast<char>(156), "v", SymbolClass::Raised},
    {-63, '$', "w", SymbolClass::Raised},
    {-64, '#', "h", SymbolClass::Raised},
    {-65, '!', "hg", SymbolClass::Raised},
    {-66, '/', "hl", SymbolClass::Raised},
    {-67, '&', "hng", SymbolClass::Raised},
    {-68, '=', "sh", SymbolClass::Raised},
    {-18, 'E', "e", SymbolClass::Marked},
    {-37, 'K', "k", SymbolClass::Marked},
    {-31, 'S', "s", SymbolClass::Marked},
    {-17, 'W', "w", SymbolClass::Marked},
    {-45, 'X', "x", SymbolClass::Marked},
}};

const PhoneticSymbol* SymbolForKey(int16_t key) {
  for (const auto& s : kSymbols)
    if (s.key == key) return &s;
  return nullptr;
}

const PhoneticSymbol* SymbolForCode(char code) {
  for (const auto& s : kSymbols)
    if (s.code == code) return &s;
  return nullptr;
}

struct ModeCell {
  int16_t mode;
  int row, column;  // 0: the cursor is not moved
  int maximum;      // screen columns; 0 where the mode takes no text
};

constexpr std::array<ModeCell, 11> kModeCells{{
    {3, 10, 12, 67},
    {5, 9, 29, 20},
    {9, 4, 12, 67},
    {10, 4, 12, 67},
    {11, 15, 10, 15},
    {12, 4, 27, 0},
    {15, 4, 13, 40},
    {16, 0, 0, 0},
    {19, 4, 23, 8},
    {23, 0, 0, 0},
    {40, 0, 0, 0},
}};

constexpr int16_t kBackspace = 8, kEnter = 13, kEsc = 27, kSpace = 32, kApostrophe = 39;
constexpr int16_t kDelete = -83;

void PrintChar(char c) { PrintText(std::string(1, c), false); }

void BlankCell(int row, int column) {
  MoveCursor(row, column);
  PrintText(" ", false);
}

// Paints the band that hides the glyph (or tsheg) just left of the pen, and
// leaves the pen where that glyph began, in colour 7.
void EraseLastGlyph(int eraseKind) {
  const char* start = "C0 BL14";
  const char* end = "C7 BL11";
  int n = 11;
  if (eraseKind == 26) {
    start = "C0 BL7";
    end = "C7 BL4";
    n = 4;
  } else if (eraseKind == 27) {
    start = "C0 BL15";
    end = "C7 BL12";
    n = 12;
  }
  DrawCommands("BU8");
  DrawCommands(start);
  for (int i = 0; i < n; ++i) DrawCommands("ND36 BR1");
  DrawCommands(end);
  DrawCommands("BD8");
}

}  // namespace

int16_t KeyResultOf(const std::string& keyCode) {
  if (keyCode.empty()) return 0;
  if (keyCode.size() >= 2 && keyCode[0] == '\0')
    return static_cast<int16_t>(-static_cast<unsigned char>(keyCode[1]));
  return static_cast<int16_t>(static_cast<unsigned char>(keyCode[0]));
}

void EditField(int16_t& code, std::string& text, int16_t requireText) {
  int16_t mode = code;
  bool phonetic = false, composer = false, composerDelete = false;
  int eraseKind = 0;
  if (mode == 4 || mode == 6) {
    mode = static_cast<int16_t>(mode - 1);
    phonetic = true;
  } else if (mode == 25 || mode == 26 || mode == 27) {
    eraseKind = mode;
    mode = 11;
    composerDelete = true;
  }
  text.clear();

  const ModeCell* cell = nullptr;
  for (const auto& c : kModeCells)
    if (c.mode == mode) cell = &c;
  if (!cell) mode = 0;  // unknown modes behave as the plain key wait
  if (cell && cell->row != 0) MoveCursor(cell->row, cell->column);
  const int start = cell && cell->row ? cell->column : CursorColumn();
  const int entryRow = CursorRow();
  const int maximum = cell ? cell->maximum : 0;
  int count = 0;
  // The symbol each stored character was typed with, nullptr for a plain key.
  std::vector<const PhoneticSymbol*> typedWith;

  if (mode == 11) {
    mode = 9;
    composer = true;
  }
  if (mode == 3) mode = 5;

  int16_t key = code;  // the previous key of the first key is the mode
  for (;;) {
    std::string polled;
    do polled = PollKey();
    while (polled.empty());
    const int16_t previous = key;
    key = KeyResultOf(polled);
    code = key;

    if (mode == 40) return;
    if (mode == 9 && (key == kSpace || key == kApostrophe)) {
      if (key == kApostrophe && composer && (composerDelete || !text.empty())) return;
      if (previous == kSpace || previous == kApostrophe || count == 0) continue;
    }
    if (mode == 19 && key == '.') {
      Beep();
      continue;
    }
    if (mode == 23) {
      if ((key >= '1' && key <= '4') || key == kEsc) return;
      continue;
    }
    if (mode == 16) {
      if (key == 'r' || key == 'R' || key == 'f' || key == 'F') return;
      continue;
    }
    if (phonetic) {
      if (const PhoneticSymbol* s = SymbolForKey(key)) {
        const int columns = static_cast<int>(s->latin.size());
        if (count + columns > maximum) continue;
        if (s->kind == SymbolClass::Raised) {
          MoveCursor(entryRow - 1, std::nullopt);
          PrintText(s->latin, false);
          MoveCursor(entryRow, std::nullopt);
        } else {
          MoveCursor(entryRow + 1, std::nullopt);
          const int markColumn = CursorColumn();
          PrintChar(static_cast<char>(238));
          MoveCursor(entryRow, markColumn);
          PrintText(s->latin, false);
        }
        count += columns;
        text += s->code;
        typedWith.push_back(s);
        continue;
      }
    }
    if (mode != 5 && mode != 9 && mode != 10 && mode != 15 && mode != 19) return;

    if (key == kDelete) {
      if (!composerDelete) continue;
      EraseLastGlyph(eraseKind);
      text = "''";
      return;
    }
    if (key == kBackspace) {
      if (count == 0 || text.empty()) continue;
      text.pop_back();
      int width = 1;
      const PhoneticSymbol* s = typedWith.empty() ? nullptr : typedWith.back();
      if (!typedWith.empty()) typedWith.pop_back();
      if (s && s->kind == SymbolClass::Raised) {
        width = static_cast<int>(s->latin.size());
        MoveCursor(entryRow - 1, start + count - width);
        PrintText(std::string(static_cast<size_t>(width), ' '), false);
      } else if (s) {
        BlankCell(entryRow + 1, start + count - 1);
        BlankCell(entryRow, start + count - 1);
      } else {
        BlankCell(phonetic ? entryRow : CursorRow(), start + count - 1);
      }
      MoveCursor(entryRow, start + count - width);
      count -= width;
      continue;
    }
    if (key == kEnter) {
      if (requireText == 1 && text.empty()) continue;
      return;
    }
    if (key == kEsc) return;
    if (key == kSpace && composer) return;
    if (key < 0) continue;
    if (key == kSpace && mode == 9) {
      PrintChar(' ');
      text += '+';
      typedWith.push_back(nullptr);
      ++count;
      continue;
    }
    if (count < maximum) {
      PrintChar(static_cast<char>(key));
      ++count;
      text += static_cast<char>(key);
      typedWith.push_back(nullptr);
    }
  }
}

int16_t WaitKey() {
  int16_t code = 40;
  std::string text;
  EditField(code, text, 0);
  return code;
}

void PrintPhonetic(std::string_view text) {
  for (char c : text) {
    const PhoneticSymbol* s = SymbolForCode(c);
    if (s && s->kind == SymbolClass::Raised) {
      MoveCursor(CursorRow() - 1, std::nullopt);
      PrintText(s->latin, false);
      MoveCursor(CursorRow() + 1, std::nullopt);
    } else if (s) {
      MoveCursor(CursorRow() + 1, std::nullopt);
      const int markColumn = CursorColumn();
      PrintText("^", false);
      MoveCursor(CursorRow() - 1, markColumn);
      PrintText(s->latin, false);
    } else {
      PrintChar(c);
    }
  }
}

}  // namespace morv
