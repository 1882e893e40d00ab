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

#include "platform/Platform.h"
#include "ui/Keys.h"
#include "ui/Widgets.h"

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
    {kF1, static_cast<char>(171), "m", SymbolClass::Raised},
    {kF2, '?', "ng", SymbolClass::Raised},
    {kF3, '@', "r", SymbolClass::Raised},
    {kF4, static_cast<char>(156), "v", SymbolClass::Raised},
    {kF5, '$', "w", SymbolClass::Raised},
    {kF6, '#', "h", SymbolClass::Raised},
    {kF7, '!', "hg", SymbolClass::Raised},
    {kF8, '/', "hl", SymbolClass::Raised},
    {kF9, '&', "hng", SymbolClass::Raised},
    {kF10, '=', "sh", SymbolClass::Raised},
    {kAltE, 'E', "e", SymbolClass::Marked},
    {kAltK, 'K', "k", SymbolClass::Marked},
    {kAltS, 'S', "s", SymbolClass::Marked},
    {kAltW, 'W', "w", SymbolClass::Marked},
    {kAltX, 'X', "x", SymbolClass::Marked},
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

// How a mode takes its keys.
enum class Entry {
  AnyKey,       // the first key ends the call
  Line,         // a line of text, ended by Enter or Esc
  Name,         // a line that refuses the full stop with a beep
  Tibetan,      // romanized Tibetan: Space types '+', a second separator is ignored
  Choice,       // 1 to 4 or Esc
  RetryOrFail,  // r or f, either case
};

// What Delete erases in the composer: the glyph band left of the pen.
enum class Erase { None, Stack, Achung, Wide };

struct ModeRow {
  int16_t mode;
  int row, column;  // 0: the cursor is not moved
  int maximum;      // screen columns; 0 where the mode takes no text
  Entry entry;
  bool phonetic = false;  // the symbol keys type phonetic codes
  bool composer = false;  // one letter: Space and the apostrophe end it too
  Erase erase = Erase::None;
};

constexpr std::array<ModeRow, 16> kModes{{
    {kModeWrittenAnswer, 10, 12, 67, Entry::Line},
    {kModeWrittenPhonetic, 10, 12, 67, Entry::Line, true},
    {kModeDrillAnswer, 9, 29, 20, Entry::Line},
    {kModeDrillPhonetic, 9, 29, 20, Entry::Line, true},
    {kModeTibetanField, 4, 12, 67, Entry::Tibetan},
    {kModeEnglishField, 4, 12, 67, Entry::Line},
    {kModeComposerLetter, 15, 10, 15, Entry::Tibetan, false, true},
    {kModeDeleteConfirm, 4, 27, 0, Entry::AnyKey},
    {kModeHeadlineField, 4, 13, 40, Entry::Line},
    {kModeRetryOrFail, 0, 0, 0, Entry::RetryOrFail},
    {kModeDatabaseName, 4, 23, 8, Entry::Name},
    {kModeChoiceKey, 0, 0, 0, Entry::Choice},
    {kModeComposerAfterStack, 15, 10, 15, Entry::Tibetan, false, true, Erase::Stack},
    {kModeComposerAfterAchung, 15, 10, 15, Entry::Tibetan, false, true, Erase::Achung},
    {kModeComposerAfterWide, 15, 10, 15, Entry::Tibetan, false, true, Erase::Wide},
    {kModeKeyWait, 0, 0, 0, Entry::AnyKey},
}};

// Unknown modes behave as the plain key wait, where the cursor stands.
constexpr ModeRow kAnyKeyRow{kModeAnyKey, 0, 0, 0, Entry::AnyKey};

const ModeRow& RowOf(int16_t mode) {
  for (const ModeRow& row : kModes)
    if (row.mode == mode) return row;
  return kAnyKeyRow;
}

void PrintChar(char c) { PrintText(std::string(1, c), false); }

void BlankCell(int row, int column) {
  MoveCursor(row, column);
  PrintText(" ", false);
}

// Paints the band that hides the glyph (or tsheg) just left of the pen, and
// leaves the pen where that glyph began, in colour 7.
void EraseLastGlyph(Erase erase) {
  const char* start = "C0 BL14";
  const char* end = "C7 BL11";
  int n = 11;
  if (erase == Erase::Achung) {
    start = "C0 BL7";
    end = "C7 BL4";
    n = 4;
  } else if (erase == Erase::Wide) {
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

// What a mode does with a key before the text sees it.
enum class KeyFate { Ends, Ignored, Typed };

KeyFate ModeFilter(const ModeRow& m, int16_t key, int16_t previous, const std::string& text, int count) {
  switch (m.entry) {
    case Entry::AnyKey: return KeyFate::Ends;
    case Entry::Choice: return (key >= '1' && key <= '4') || key == kEsc ? KeyFate::Ends : KeyFate::Ignored;
    case Entry::RetryOrFail:
      return key == 'r' || key == 'R' || key == 'f' || key == 'F' ? KeyFate::Ends : KeyFate::Ignored;
    case Entry::Name:
      if (key != '.') return KeyFate::Typed;
      Beep();
      return KeyFate::Ignored;
    case Entry::Tibetan:
      if (key != kSpace && key != kApostrophe) return KeyFate::Typed;
      if (key == kApostrophe && m.composer && (m.erase != Erase::None || !text.empty())) return KeyFate::Ends;
      // A separator needs a unit before it, and one separator is enough.
      if (previous == kSpace || previous == kApostrophe || count == 0) return KeyFate::Ignored;
      return KeyFate::Typed;
    default: return KeyFate::Typed;
  }
}

// The text being typed and where it stands: `count` columns from `start` on
// the entry row, the symbol each stored byte was typed with beside it
// (nullptr for a plain key).
struct Entering {
  const ModeRow& m;
  std::string& text;
  int start;
  int entryRow;
  int count = 0;
  std::vector<const PhoneticSymbol*> typedWith;

  // Types `shown` on the screen and stores `stored`.
  void Type(char shown, char stored) {
    PrintChar(shown);
    ++count;
    text += stored;
    typedWith.push_back(nullptr);
  }

  // A phonetic symbol key: its Latin letters above the entry row (raised) or
  // on it with a mark below (marked), its one-byte code stored; a symbol that
  // does not fit is refused. False for a key that is no symbol.
  bool TypeSymbol(int16_t key) {
    const PhoneticSymbol* s = SymbolForKey(key);
    if (!s) return false;
    const int columns = static_cast<int>(s->latin.size());
    if (count + columns > m.maximum) return true;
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
    return true;
  }

  // Backspace: the last byte and exactly the columns its key took.
  void TakeBack() {
    if (count == 0 || text.empty()) return;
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
      BlankCell(m.phonetic ? entryRow : CursorRow(), start + count - 1);
    }
    MoveCursor(entryRow, start + count - width);
    count -= width;
  }
};

}  // namespace

int16_t KeyResultOf(const std::string& keyCode) {
  if (keyCode.empty()) return 0;
  if (keyCode.size() >= 2 && keyCode[0] == '\0') return static_cast<int16_t>(-static_cast<unsigned char>(keyCode[1]));
  return static_cast<int16_t>(static_cast<unsigned char>(keyCode[0]));
}

void EditField(int16_t& code, std::string& text, int16_t requireText) {
  const ModeRow& m = RowOf(code);
  text.clear();
  if (m.row != 0) MoveCursor(m.row, m.column);
  Entering field{m, text, m.row != 0 ? m.column : CursorColumn(), CursorRow(), 0, {}};

  int16_t key = code;  // the previous key of the first key is the mode
  for (;;) {
    std::string polled;
    do polled = PollKey();
    while (polled.empty());
    const int16_t previous = key;
    key = KeyResultOf(polled);
    code = key;

    switch (ModeFilter(m, key, previous, text, field.count)) {
      case KeyFate::Ends: return;
      case KeyFate::Ignored: continue;
      case KeyFate::Typed: break;
    }
    if (m.phonetic && field.TypeSymbol(key)) continue;
    if (key == kDelete) {
      if (m.erase == Erase::None) continue;
      EraseLastGlyph(m.erase);
      text = "''";
      return;
    }
    if (key == kBackspace) {
      field.TakeBack();
      continue;
    }
    if (key == kEnter) {
      if (requireText == 1 && text.empty()) continue;
      return;
    }
    if (key == kEsc) return;
    if (key == kSpace && m.composer) return;
    if (key < 0) continue;
    if (key == kSpace && m.entry == Entry::Tibetan) {
      field.Type(' ', '+');  // the blank between units stands for "+"
      continue;
    }
    if (field.count < m.maximum) field.Type(static_cast<char>(key), static_cast<char>(key));
  }
}

int16_t WaitKey() {
  int16_t code = kModeKeyWait;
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
