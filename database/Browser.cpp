// The database browser: the headline page, the word page of one headline,
// the presentation menus, and the key table that joins them, in edit mode and
// in the quiz's selection mode.
//
// The browser is a loop over BrowserStep: every routine it hands a key to
// (the word form, the editing, the deletion dialogue, the database prompt)
// returns the step to continue with instead of calling back into the browser,
// so a long session of edits runs in constant stack.
//
// Whatever the files hold, a page reads only records that exist: a word range
// is clipped to the word file (UsableRange) and a headline list to the
// headline file or the lesson list. A database that breaks its invariants is
// still shown, with a row-4 message, and is not edited (DatabaseDamaged).
#include <array>
#include <string>

#include "database/Database.h"
#include "database/DatabaseState.h"
#include "database/Journal.h"
#include "database/Steps.h"
#include "editions/Edition.h"
#include "input/Analysis.h"
#include "platform/Platform.h"
#include "platform/Strings.h"
#include "script/Glyphs.h"
#include "script/StackTable.h"
#include "ui/EditField.h"
#include "ui/Keys.h"
#include "ui/Menu.h"
#include "ui/ProgramState.h"
#include "ui/Settings.h"
#include "ui/Widgets.h"

namespace morv {

namespace {

constexpr size_t kWrapAt = 37;

bool AtWords() { return TheDatabaseState().level == BrowserLevel::Words; }

void PrintAt(int row, int column, std::string_view text) {
  MoveCursor(row, column);
  PrintText(text, false);
}

void Label(std::string_view text) {
  SetColour(12);
  PrintText(text, false);
  SetColour(7);
}

void Text(std::string_view text) { PrintText(text, false); }

void Header() {
  MoveCursor(1, 1);
  if (TheDatabaseState().selectionMode) {
    Label("Move: ");
    Text("Arrows, PgUp/PgDn, Enter, Esc");
    Label(" Enter:");
    Text(" Select/Unselect");
    Label("  F8:");
    Text(" Quiz");
    return;
  }
  Label("Move: ");
  Text("Arrows, PgUp/PgDn, Enter, Esc");
  Label(" Edit:");
  Text(" Ins/Del ");
  Label("F1: ");
  Text("Database");
  Label(" Words:");
  if constexpr (!kEdition12) {
    if (AtWords()) {
      MoveCursor(2, 51);
      Label("F2: ");
      Text("Change presentation");
    }
  }
}

std::string Upper(std::string text) {
  for (char& c : text) c = morv::Upper(c);
  return text;
}

int16_t ListLength() {
  DatabaseState& s = TheDatabaseState();
  return s.selectionMode ? (s.lessons ? s.lessons->length : 0) : TheGlobals().HeadlineCount;
}

int16_t HeadlineAt(int16_t position) {
  DatabaseState& s = TheDatabaseState();
  return s.selectionMode ? s.lessons->headline[static_cast<size_t>(position)] : position;
}

void DrawHeadlineList() {
  DatabaseState& s = TheDatabaseState();
  std::string name(1, ' ');
  name += Upper(BaseNameOf(TheGlobals().WordFileName));
  name += ' ';
  PrintAt(5, 2, name);
  if (s.listEmpty) {
    PrintAt(6, 6, "DATABASE EMPTY");
    s.rowsOnPage = 0;
    return;
  }
  const int16_t length = ListLength();
  if (s.top < 1 || s.top > length) s.top = 1;  // a page past the list's end shows its start
  int16_t row = 0, p = 0;
  while (row < kHeadlinesPerPage) {
    ++row;
    p = static_cast<int16_t>(s.top + row - 1);
    const HeadlineRecord h = ReadHeadline(HeadlineAt(p));
    PrintAt(row + 5, 6, h.title + "   (" + std::to_string(UsableRange(h).Size()) + " words)");
    if (s.selectionMode && s.lessons->selected[static_cast<size_t>(p)]) {
      MoveCursor(row + 5, 5);
      Label("*");
    }
    if (p == length) break;
  }
  s.rowsOnPage = row;
  s.lastShown = p;
  if (row == kHeadlinesPerPage && p < length) {
    PrintAt(24, 75, std::string(1, char(25)));
    s.moreBelow = true;
  }
  if (s.top > 1) {
    PrintAt(6, 75, std::string(1, char(24)));
    s.moreAbove = true;
  }
}

// A Tibetan word's Amdo reading, printed from the cursor. The analysis may
// print a message of its own on row 3, so the place is taken again after it.
void PrintTranscription(const std::string& tibetan, int row, int column) {
  const AnalysisResult analysis = AnalyseWord(tibetan, AnalysisContext::Browser);
  MoveCursor(row, column);
  PrintPhonetic(analysis.transcription);
}

// The pen's way to the Tibetan word of each row: the same moves as one
// "BM30,42" and a "BD28" for every row down, made one string per row so that
// a page looks up ten strings instead of sixty-five.
constexpr auto kRowPenMoves = [] {
  std::array<std::array<char, 8 + 5 * kWordsPerPage>, kWordsPerPage + 1> moves{};
  for (int row = 0; row <= kWordsPerPage; ++row) {
    size_t at = 0;
    for (char c : std::string_view("BM30,42")) moves[row][at++] = c;
    for (int i = 0; i < row; ++i)
      for (char c : std::string_view(" BD28")) moves[row][at++] = c;
  }
  return moves;
}();

void DrawWordColumns(const WordRecord& word, int row) {
  const int textRow = 2 * row + 4;
  const std::string left = kEdition12 ? "Ti" : TheGlobals().LeftColumnCode;
  const std::string right = kEdition12 ? "Tr" : TheGlobals().RightColumnCode;
  const bool drawable = DrawableWord(word.tibetan);
  if (!drawable) {
    PrintUndrawable(word.tibetan, textRow, 6);
  } else if (left == "Tu") {
    PrintAt(textRow, 6, WylieText(word.tibetan, CurrentAchungMark()));
  } else if (left == "Am") {
    PrintTranscription(word.tibetan, textRow, 6);
  } else {
    DrawCommands(std::string_view(kRowPenMoves[static_cast<size_t>(row)].data(), 7 + 5 * static_cast<size_t>(row)));
    DrawTibetanWord(word.tibetan);
  }
  if (!drawable && right != "Tr") {
    PrintUndrawable(word.tibetan, textRow, 41);
  } else if (right == "Tu") {
    PrintAt(textRow, 41, WylieText(word.tibetan, CurrentAchungMark()));
  } else if (right == "Am") {
    PrintTranscription(word.tibetan, textRow, 41);
  } else if (word.english.size() > kWrapAt) {
    PrintAt(textRow, 41, word.english.substr(0, kWrapAt) + "-");
    PrintAt(textRow + 1, 41, word.english.substr(kWrapAt));
  } else {
    PrintAt(textRow, 41, word.english);
  }
}

void DrawWordList() {
  DatabaseState& s = TheDatabaseState();
  SetColour(12);
  PrintCentred(5, " " + s.current.title + " ");
  SetColour(7);
  const WordRange range = UsableRange(s.current);
  if (range.Empty()) {
    PrintAt(6, 6, "NO WORDS UNDER THIS HEADLINE");
    s.listEmpty = true;
    s.rowsOnPage = 0;
    return;
  }
  if (s.top < range.first || s.top > range.last) s.top = range.first;
  int16_t row = 0, r = 0;
  while (row < kWordsPerPage) {
    ++row;
    r = static_cast<int16_t>(s.top + row - 1);
    TheGlobals().WordsShown = 1;
    DrawWordColumns(ReadWord(r), row);
    if (r == range.last) break;
  }
  s.rowsOnPage = row;
  s.lastShown = r;
  if (row == kWordsPerPage && r < range.last) {
    PrintAt(24, 80, std::string(1, char(25)));
    s.moreBelow = true;
  }
  if (s.top > range.first) {
    PrintAt(6, 80, std::string(1, char(24)));
    s.moreAbove = true;
  }
}

BrowserStep Redraw() {
  DatabaseState& s = TheDatabaseState();
  Globals& g = TheGlobals();
  if (s.needFourWords) {
    s.needFourWords = false;
    MoveCursor(4, 2);
    PrintAlert("A total of at least 4 words required!");
    s.rowFourMessage = true;
    return BrowserStep::KeyWait;
  }
  SetGraphicsScreen();
  SetColour(7, 0);
  ClearScreen();
  Header();
  if (s.selectionMode) {
    s.listEmpty = ListLength() == 0;
  } else {
    if (!g.DatabaseLoaded) return BrowserStep::Prompt;
    RefreshCounts();
    s.listEmpty = g.HeadlineCount == 0;
    if (!AtWords() && g.HeadlineCount == 1) s.top = 1;
  }
  DrawCommands("C7 BM1,62 R640");
  s.rowsOnPage = 0;
  s.moreAbove = s.moreBelow = false;
  if (AtWords())
    DrawWordList();
  else
    DrawHeadlineList();

  if (!AtWords() && s.savedTop > 0) {
    s.savedTop = 0;
    s.keepCursor = false;
  } else if (s.keepCursor) {
    s.keepCursor = false;
  } else {
    s.cursor = 1;
  }
  if (s.cursor > s.rowsOnPage) s.cursor = std::max<int16_t>(1, s.rowsOnPage);
  if (DatabaseDamaged()) ShowDamaged(false);
  return BrowserStep::KeyWait;
}

int CursorTextRow() {
  DatabaseState& s = TheDatabaseState();
  return AtWords() ? 2 * s.cursor + 4 : s.cursor + 5;
}

void EraseMark() { ErasePointer(TheDatabaseState().cursor, AtWords() ? 1 : 0); }

// The two presentation menus (F2 on the word page).
[[maybe_unused]] BrowserStep PresentationMenu() {
  Globals& g = TheGlobals();
  auto setItem = [&](int i, const std::string& label, int row, int column) {
    g.MenuLabel[static_cast<size_t>(i)] = label;
    g.MenuRow[static_cast<size_t>(i)] = static_cast<int16_t>(row);
    g.MenuColumn[static_cast<size_t>(i)] = static_cast<int16_t>(column);
    g.MenuHelp[static_cast<size_t>(i)].clear();
  };

  SetColour(14, 0);
  PrintAt(9, 28, " Left column:            ");
  setItem(1, " Tibetan Alphabet ", 11, 30);
  setItem(2, " Turrell Wylie    ", 12, 30);
  setItem(3, " Amdo phonetic    ", 13, 30);
  g.GraphicsMenuOnce = true;
  const int16_t leftChoice = RunMenu(1, 3, false);
  if (leftChoice < 1 || leftChoice > 3) return BrowserStep::Redraw;
  const std::string left = g.MenuLabel[static_cast<size_t>(leftChoice)].substr(1, 2);

  SetColour(14, 0);
  PrintAt(8, 46, " Right column");
  int n = 1, row = 10;
  setItem(n, " Translation   ", row, 48);
  if (left != "Tu") setItem(++n, " Turrell Wylie ", ++row, 48);
  if (left != "Am") setItem(++n, " Amdo phonetic ", ++row, 48);
  g.GraphicsMenuOnce = true;
  const int16_t rightChoice = RunMenu(1, n, false);
  if (rightChoice < 1 || rightChoice > n) {
    TheDatabaseState().reopenLeftMenu = true;
    return BrowserStep::Redraw;
  }
  const std::string right = g.MenuLabel[static_cast<size_t>(rightChoice)].substr(1, 2);
  g.LeftColumnCode = left;
  g.RightColumnCode = right;
  g.settings.leftColumn = {left[0], left[1]};
  g.settings.rightColumn = {right[0], right[1]};
  SaveSettings();
  return BrowserStep::Redraw;
}

// ---- The keys of the browser, one routine each -------------------------------

BrowserStep CursorUp() {
  DatabaseState& s = TheDatabaseState();
  if (s.cursor > 1 && !s.listEmpty) {
    EraseMark();
    --s.cursor;
  }
  return BrowserStep::KeyWait;
}

BrowserStep CursorDown() {
  DatabaseState& s = TheDatabaseState();
  if (s.cursor < s.rowsOnPage && !s.listEmpty) {
    EraseMark();
    ++s.cursor;
  }
  return BrowserStep::KeyWait;
}

BrowserStep CursorToFirstRow() {
  DatabaseState& s = TheDatabaseState();
  if (!s.listEmpty) {
    EraseMark();
    s.cursor = 1;
  }
  return BrowserStep::KeyWait;
}

BrowserStep CursorToLastRow() {
  DatabaseState& s = TheDatabaseState();
  if (!s.listEmpty) {
    EraseMark();
    s.cursor = s.rowsOnPage;
  }
  return BrowserStep::KeyWait;
}

BrowserStep NextPage() {
  DatabaseState& s = TheDatabaseState();
  if (s.listEmpty || !s.moreBelow) return BrowserStep::KeyWait;
  s.moreAbove = true;
  s.top = static_cast<int16_t>(s.lastShown + 1);
  return BrowserStep::Redraw;
}

BrowserStep PreviousPage() {
  DatabaseState& s = TheDatabaseState();
  if (s.listEmpty || !s.moreAbove) return BrowserStep::KeyWait;
  s.top = static_cast<int16_t>(s.top - (AtWords() ? kWordsPerPage : kHeadlinesPerPage));
  return BrowserStep::Redraw;
}

// Enter: in selection mode marks or unmarks the lesson, else opens the
// headline's words.
BrowserStep EnterKey() {
  DatabaseState& s = TheDatabaseState();
  if (AtWords() || s.listEmpty) return BrowserStep::KeyWait;
  if (s.selectionMode) {
    const auto p = static_cast<size_t>(s.cursor + s.top - 1);
    uint8_t& flag = s.lessons->selected[p];
    MoveCursor(s.cursor + 5, 5);
    if (flag) {
      flag = 0;
      --s.lessons->selectedCount;
      PrintText(" ", false);
    } else {
      flag = 1;
      ++s.lessons->selectedCount;
      Label("*");
    }
    return BrowserStep::KeyWait;
  }
  s.currentHeadline = static_cast<int16_t>(s.cursor + s.top - 1);
  s.savedCursor = s.cursor;
  s.savedTop = s.top;
  s.current = ReadHeadline(s.currentHeadline);
  s.top = UsableRange(s.current).first;
  s.level = BrowserLevel::Words;
  return BrowserStep::Redraw;
}

// Esc: back from the words to the headlines, or out of the browser.
BrowserStep EscKey() {
  DatabaseState& s = TheDatabaseState();
  if (s.selectionMode) return BrowserStep::Leave;
  if (!AtWords()) {
    s.cursor = 1;
    return BrowserStep::Leave;
  }
  s.cursor = s.savedCursor;
  s.level = BrowserLevel::Headlines;
  s.top = s.savedTop;
  return BrowserStep::Redraw;
}

BrowserStep ChangeDatabaseKey() {
  return TheDatabaseState().selectionMode ? BrowserStep::KeyWait : BrowserStep::Prompt;
}

BrowserStep PresentationKey() {
  if constexpr (!kEdition12) {
    if (AtWords()) return PresentationMenu();
  }
  return BrowserStep::KeyWait;
}

// F8 ends the selection, once a lesson is marked.
BrowserStep SelectionDoneKey() {
  DatabaseState& s = TheDatabaseState();
  if (!s.selectionMode) return BrowserStep::KeyWait;
  if (s.lessons->selectedCount > 0) return BrowserStep::Chosen;
  Beep();
  MoveCursor(4, 2);
  PrintAlert("No Lessons Selected!");
  s.rowFourMessage = true;
  return BrowserStep::KeyWait;
}

BrowserStep InsertKey() {
  if (TheDatabaseState().selectionMode) return BrowserStep::KeyWait;
  if (DatabaseDamaged()) {
    ShowDamaged(true);
    return BrowserStep::KeyWait;
  }
  return RunWordForm();
}

BrowserStep DeleteKey() {
  DatabaseState& s = TheDatabaseState();
  if (s.selectionMode || s.listEmpty) return BrowserStep::KeyWait;
  if (DatabaseDamaged()) {
    ShowDamaged(true);
    return BrowserStep::KeyWait;
  }
  return DeletionDialogue();
}

struct BrowserKey {
  int16_t key;
  BrowserStep (*run)();
};

constexpr std::array<BrowserKey, 13> kBrowserKeys{{
    {kUp, CursorUp},
    {kDown, CursorDown},
    {kHome, CursorToFirstRow},
    {kEnd, CursorToLastRow},
    {kPgDn, NextPage},
    {kPgUp, PreviousPage},
    {kEnter, EnterKey},
    {kEsc, EscKey},
    {kF1, ChangeDatabaseKey},
    {kF2, PresentationKey},
    {kF8, SelectionDoneKey},
    {kInsert, InsertKey},
    {kDelete, DeleteKey},
}};

BrowserStep KeyWait() {
  DatabaseState& s = TheDatabaseState();
  Globals& g = TheGlobals();
  g.LastFileError = 0;
  if (!s.listEmpty) PrintAt(CursorTextRow(), 3, std::string(1, char(16)));
  if constexpr (!kEdition12) {
    if (s.reopenLeftMenu) {
      s.reopenLeftMenu = false;
      return PresentationMenu();
    }
  }
  int16_t key = kModeAnyKey;
  std::string text;
  EditField(key, text, 0);
  if (s.rowFourMessage) {
    s.rowFourMessage = false;
    PrintAt(4, 2, std::string(50, ' '));
  }
  for (const BrowserKey& k : kBrowserKeys)
    if (k.key == key) return k.run();
  return BrowserStep::KeyWait;
}

// Runs the browser from `step` until it leaves; returns the step it left by.
BrowserStep RunBrowser(BrowserStep step) {
  for (;;) {
    switch (step) {
      case BrowserStep::Redraw: step = Redraw(); break;
      case BrowserStep::KeyWait: step = KeyWait(); break;
      case BrowserStep::Prompt: step = DatabasePrompt(); break;
      case BrowserStep::Leave:
      case BrowserStep::Chosen: return step;
    }
  }
}

}  // namespace

LessonList LessonList::Of(const std::vector<int16_t>& headlines) {
  LessonList list;
  list.length = static_cast<int16_t>(headlines.size());
  list.headline.assign(1, 0);
  list.headline.insert(list.headline.end(), headlines.begin(), headlines.end());
  list.selected.assign(headlines.size() + 1, 0);
  return list;
}

void LessonList::ClearSelection() {
  selected.assign(static_cast<size_t>(length) + 1, 0);
  selectedCount = 0;
}

namespace {
// Only whole records count: the last one of a file cut short is not read.
int64_t WholeWordRecords() {
  const int64_t length = ChannelOpen(kWordChannel) ? FileLength(kWordChannel) : 0;
  return std::min<int64_t>(length / kWordRecordLength, kMostRecords);
}
}  // namespace

WordRange UsableRange(const HeadlineRecord& headline, int64_t records) {
  if (headline.firstWord < 1 || headline.lastWord < headline.firstWord) return {};
  if (headline.firstWord > records) return {};
  return {headline.firstWord, static_cast<int16_t>(std::min<int64_t>(headline.lastWord, records))};
}

WordRange UsableRange(const HeadlineRecord& headline) {
  if (headline.firstWord < 1 || headline.lastWord < headline.firstWord) return {};
  return UsableRange(headline, WholeWordRecords());
}

std::vector<HeadlineRecord> ReadAllHeadlines() {
  const int count = TheGlobals().HeadlineCount;
  std::vector<HeadlineRecord> all;
  if (count <= 0) return all;
  const std::string bytes = ReadRecords(kHeadlineChannel, 1, count);
  all.reserve(static_cast<size_t>(count));
  for (size_t at = 0; at + kHeadlineRecordLength <= bytes.size(); at += kHeadlineRecordLength)
    all.push_back(DecodeHeadline(std::string_view(bytes).substr(at, kHeadlineRecordLength)));
  return all;
}

LessonList LessonsOfAtLeast(int words) {
  const int64_t records = WholeWordRecords();
  std::vector<int16_t> qualifying;
  const std::vector<HeadlineRecord> all = ReadAllHeadlines();
  for (size_t i = 0; i < all.size(); ++i)
    if (UsableRange(all[i], records).Size() >= words) qualifying.push_back(static_cast<int16_t>(i + 1));
  return LessonList::Of(qualifying);
}

void PrintUndrawable(const std::string& tibetan, int row, int column) {
  MoveCursor(row, column);
  SetColour(12);
  PrintText(std::string(1, kUndrawableMark) + " " + tibetan.substr(0, 32), false);
  SetColour(7);
}

void ForgetDamageCheck() { TheDatabaseState().damageChecked = false; }

bool DatabaseDamaged() {
  DatabaseState& s = TheDatabaseState();
  if (!ChannelOpen(kWordChannel) || !ChannelOpen(kHeadlineChannel)) return false;
  const int64_t wordLength = FileLength(kWordChannel);
  const int64_t headlineLength = FileLength(kHeadlineChannel);
  if (s.damageChecked && wordLength == s.checkedWordLength && headlineLength == s.checkedHeadlineLength)
    return s.damaged;
  const int16_t count = RecordCount(headlineLength - headlineLength % kHeadlineRecordLength, kHeadlineRecordLength);
  const std::string bytes = count > 0 ? ReadRecords(kHeadlineChannel, 1, count) : std::string();
  s.damaged = !DatabaseBreachesOfFile(wordLength, headlineLength, bytes).empty() ||
              !LeftoversOfEdit(TheGlobals().WordFileName, TheGlobals().HeadlineFileName).empty();
  s.damageChecked = true;
  s.checkedWordLength = wordLength;
  s.checkedHeadlineLength = headlineLength;
  return s.damaged;
}

void ShowDamaged(bool beep) {
  if (beep) Beep();
  MoveCursor(4, 2);
  PrintAlert(kDamagedMessage);
  TheDatabaseState().rowFourMessage = true;
}

void RunDatabaseBrowser() {
  DatabaseState& s = TheDatabaseState();
  s.selectionMode = false;
  s.lessons = nullptr;
  s.level = BrowserLevel::Headlines;
  s.top = 1;
  s.savedTop = 0;
  s.keepCursor = false;
  s.reopenLeftMenu = false;
  s.needFourWords = false;
  RunBrowser(BrowserStep::Redraw);
}

SelectionResult RunLessonSelection(LessonList& lessons, bool needFourWords) {
  DatabaseState& s = TheDatabaseState();
  s.selectionMode = true;
  s.lessons = &lessons;
  if (!needFourWords) {
    s.level = BrowserLevel::Headlines;
    s.top = 1;
    s.savedTop = 0;
    s.keepCursor = false;
  }
  s.needFourWords = needFourWords;
  const BrowserStep end = RunBrowser(BrowserStep::Redraw);
  s.selectionMode = false;
  s.lessons = nullptr;
  return end == BrowserStep::Chosen ? SelectionResult::Chosen : SelectionResult::Abandoned;
}

}  // namespace morv
