// The menu bar, its pull-down menus and the built-in menu tables.
//
// A menu is items 1 to n of the shared item tables (label, row, column, help);
// the built-in tables are copied in by LoadMenu, the menus that depend on the
// program's state (reading, database, options, a-chung) are written into the
// item tables directly. RunMenu (ui/Menu.h) draws one menu and runs its keys; MainMenu
// walks from the bar to the pull-downs and back with loops, so that wandering
// the menus for a whole session never deepens the stack. The quiz menus keep
// their upper pull-downs on the screen after Esc in a lower one: MenuReplay
// makes the upper menus draw themselves and return at once until the level
// that should wait is reached again.
#include "program/Menus.h"

#include <array>
#include <iterator>
#include <string_view>

#include "editions/Edition.h"
#include "platform/Platform.h"
#include "platform/Recovery.h"
#include "platform/Strings.h"
#include "program/Continuation.h"
#include "ui/EditField.h"
#include "ui/ProgramState.h"
#include "ui/Settings.h"
#include "ui/Widgets.h"

namespace morv {

namespace {

struct MenuItem {
  std::string_view label;
  int16_t row, column;
  std::string_view help;
};

constexpr std::array<MenuItem, 6> kBarMenu{{
    {" Introduction ", 1, 2, "Romanization charts and program information"},
    {" Alphabet ", 1, 18, "Practice the Tibetan alphabet"},
    {" Quiz ", 1, 29, "Quiz words from the DataBase"},
    {" DataBase ", 1, 37, "Edit or Change DataBase"},
    {" Options ", 1, 49, "Set default options"},
    {" Exit ", 1, 70, kEdition12 ? "Exit Morvante 1.2." : "Exit Morvante 1.3."},
}};

constexpr std::array<MenuItem, 4> kIntroMenu{{
    {" Introduction        ", 3, 2,
     kEdition12 ? "An introduction to Morvante 1.2." : "An introduction to Morvante 1.3."},
    {" Romanization        ", 4, 2, "An introduction to the used forms of romanization"},
    {" Romanization charts ", 5, 2,
     kEdition12 ? "Charts of the Turell Whylie romanization and the Amdo Phonetic system"
                : "Charts of the Turell Wylie romanization and the Amdo Phonetic system"},
    {" Input method        ", 6, 2, "How to produce Tibetan letters on the keyboard"},
}};

constexpr std::array<MenuItem, 9> kAlphabetMenu{{
    {" Basic Consonants         ", 3, 10, ""},
    {" Consonants & Vowels      ", 4, 10, ""},
    {" Superscribed Letters     ", 5, 10, ""},
    {" Subscribed Letters       ", 6, 10, ""},
    {" Folded Letters           ", 7, 10, ""},
    {" Suffixes & Post-Suffixes ", 8, 10, ""},
    {" Prefixes                 ", 9, 10, ""},
    {" Prefixes & Suffixes      ", 10, 10, ""},
    {" WHOLE ALPHABET           ", 11, 10, ""},
}};

constexpr std::array<MenuItem, 2> kQuizDirectionMenu{{
    {" Tibetan -> English ", 3, 22, "Select correct English translation to Tibetan word"},
    {" English -> Tibetan ", 4, 22, "Select correct Tibetan translation to English word"},
}};

// Edition 1.4 adds the review and the progress page to the direction menu,
// in its width, and asks the review's lessons.
constexpr std::array<MenuItem, 4> kQuizDirectionMenu14{{
    kQuizDirectionMenu[0],
    kQuizDirectionMenu[1],
    {" Review due words   ", 5, 22, "Review the words due today, then new words"},
    {" Progress           ", 6, 22, "Words due, answers, streak and the words you know"},
}};

constexpr std::array<MenuItem, 2> kReviewScopeMenu{{
    {" All lessons        ", 11, 12, "Review the words of every lesson"},
    {" Selected lessons   ", 12, 12, "Review the words of the lessons you select"},
}};

constexpr std::array<MenuItem, 2> kQuizTypeMenu{{
    {" Multiple Choice ", 5, 20, "Select correct answer from 4 possibilities"},
    {" Write           ", 6, 20, "Write translation in Tibetan"},
}};

constexpr std::array<MenuItem, 3> kDisplayScriptMenu{{
    {" Tibetan Alphabet ", 7, 15, "Display Tibetan in Tibetan Alphabet"},
    {" Turrell Wylie    ", 8, 15, "Display Tibetan in Turell Wylie romanization"},
    {" Amdo Phonetic    ", 9, 15, "Display Tibetan in Amdo Phonetics"},
}};

constexpr std::array<MenuItem, 3> kWriteScriptMenu{{
    {" Tibetan Alphabet ", 7, 15, "Write Tibetan in Tibetan Alphabet"},
    {" Turrell Wylie    ", 8, 15, "Write Tibetan in Turell Wylie romanization"},
    {" Amdo Phonetic    ", 9, 15, "Write Tibetan in Amdo Phonetics"},
}};

constexpr std::array<MenuItem, 2> kChoicesMenu{{
    {" Choices within headline   ", 11, 12, "Pick all the choices from under the same headline"},
    {" Choices from all selected ", 12, 12, "Pick choices from under all selected headlines"},
}};

// The drawing of a pull-down takes its width from the first label.
template <size_t N>
constexpr bool SameWidth(const std::array<MenuItem, N>& menu) {
  for (const auto& item : menu)
    if (item.label.size() != menu[0].label.size()) return false;
  return true;
}
static_assert(SameWidth(kQuizDirectionMenu14) && SameWidth(kReviewScopeMenu));
static_assert(SameWidth(kIntroMenu) && SameWidth(kAlphabetMenu) && SameWidth(kQuizDirectionMenu) &&
              SameWidth(kQuizTypeMenu) && SameWidth(kDisplayScriptMenu) && SameWidth(kWriteScriptMenu) &&
              SameWidth(kChoicesMenu));

template <size_t N>
void Copy(const std::array<MenuItem, N>& menu, int n) {
  Globals& g = TheGlobals();
  for (int i = 1; i <= n && i <= static_cast<int>(N); ++i) {
    const MenuItem& item = menu[static_cast<size_t>(i - 1)];
    g.MenuLabel[static_cast<size_t>(i)] = item.label;
    g.MenuRow[static_cast<size_t>(i)] = item.row;
    g.MenuColumn[static_cast<size_t>(i)] = item.column;
    g.MenuHelp[static_cast<size_t>(i)] = item.help;
  }
}

void SetItem(int i, std::string_view label, int row, int column) {
  Globals& g = TheGlobals();
  g.MenuLabel[static_cast<size_t>(i)] = label;
  g.MenuRow[static_cast<size_t>(i)] = static_cast<int16_t>(row);
  g.MenuColumn[static_cast<size_t>(i)] = static_cast<int16_t>(column);
}

void SetItem(int i, std::string_view label, int row, int column, std::string_view help) {
  SetItem(i, label, row, column);
  TheGlobals().MenuHelp[static_cast<size_t>(i)] = help;
}

// A pull-down ended the dialogue (an activity is chosen or the a-chung
// option changed); any other result is 0, kMenuToLeft or kMenuToRight for the
// bar logic.
constexpr int kLeave = 1;

void ShowQuizWarning() {
  Globals& g = TheGlobals();
  Beep();
  SetColour(17);
  MoveCursor(25, 1);
  PrintText(std::string(80, ' '), false);
  PrintCentred(25, !g.DatabaseLoaded ? "No Database loaded! Go to DATABASE to create or load one."
                                     : "At least 4 words required! Go to DATABASE to add words or change database.");
  SetColour(0, 7);
  g.QuizKind = kQuizNone;
  g.warningOnRow25 = true;
}

int IntroPullDown() {
  Globals& g = TheGlobals();
  LoadMenu(MenuTable::Intro, 4);
  const int r = RunMenu(1, 4, false);
  switch (r) {
    case 1:
      g.Activity = kActivityPages;
      g.IntroPageSet = 2;
      return kLeave;
    case 2:
      g.Activity = kActivityPages;
      g.IntroPageSet = 1;
      return kLeave;
    case 3: g.Activity = kActivityCharts; return kLeave;
    case 4: g.Activity = kActivityInputMethod; return kLeave;
    default: return r;
  }
}

int AlphabetPullDown() {
  Globals& g = TheGlobals();
  for (;;) {
    LoadMenu(MenuTable::Alphabet, 9);
    const int r = RunMenu(1, 9, false);
    g.DrillGroup = static_cast<int16_t>(r);
    if (r < 1 || r > 9) return r;
    g.DrillTitle = WithoutTrailingBlanks(g.MenuLabel[static_cast<size_t>(r)]);
    // The reading menu keeps the (empty) help texts the alphabet menu left.
    SetItem(1, " Classical Reading         ", 6, 20);
    SetItem(2, " Amdo Phonetic Reading     ", 7, 20);
    g.ReadingMode = RunMenu(1, 2, false);
    if (g.ReadingMode == 1 || g.ReadingMode == 2) {
      g.Activity = kActivityDrill;
      return kLeave;
    }
    ClearMenuArea();
  }
}

// Edition 1.4's review: how the English-to-Tibetan cards are asked, the
// script, the lessons. False after Esc (back to the direction menu).
bool ReviewPullDowns() {
  Globals& g = TheGlobals();
  LoadMenu(MenuTable::QuizType, 2);
  int r = RunMenu(1, 2, false);
  if (r != 1 && r != 2) return false;
  g.QuizKind = r == 1 ? kQuizChooseTibetan : kQuizWrite;
  LoadMenu(r == 1 ? MenuTable::DisplayScript : MenuTable::WriteScript, 3);
  r = RunMenu(1, 3, false);
  if (r < 1 || r > 3) return false;
  g.QuizScript = std::string(1, "acm"[r - 1]);
  LoadMenu(MenuTable::ReviewScope, 2);
  r = RunMenu(1, 2, false);
  if (r != 1 && r != 2) return false;
  g.ReviewScope = static_cast<int16_t>(r);
  return true;
}

int QuizPullDowns() {
  Globals& g = TheGlobals();
  const int items = Edition14() ? 4 : 2;
  for (;;) {
    LoadMenu(MenuTable::QuizDirection, items);
    int r = RunMenu(1, items, false);
    if (g.MenuReplay == 0 && (r == 3 || r == 4)) {
      if (!g.DatabaseLoaded || (r == 3 && g.WordCount < 4)) {
        ShowQuizWarning();
        continue;
      }
      if (r == 4) {
        g.Activity = kActivityProgress;
        return kLeave;
      }
      if (ReviewPullDowns()) {
        g.Activity = kActivityReview;
        return kLeave;
      }
      ClearMenuArea();
      continue;
    }
    if (g.MenuReplay == 0) {
      if (r != 1 && r != 2) return r;
      g.QuizDirection = static_cast<int16_t>(r);
      if (g.WordCount < 4 || !g.DatabaseLoaded) {
        ShowQuizWarning();
        continue;
      }
    }

    if (g.MenuReplay == 1) g.MenuReplay = 0;
    LoadMenu(MenuTable::QuizType, g.QuizDirection);  // Write only for English -> Tibetan
    r = RunMenu(1, g.QuizDirection, false);
    if (g.MenuReplay != 2) {
      if (r == 1) {
        g.QuizKind = g.QuizDirection == 1 ? kQuizChooseEnglish : kQuizChooseTibetan;
      } else if (r == 2) {
        g.QuizKind = kQuizWrite;
      } else {
        ClearMenuArea();
        continue;
      }
    }

    LoadMenu(g.QuizKind == kQuizChooseEnglish ? MenuTable::DisplayScript : MenuTable::WriteScript, 3);
    g.MenuReplay = 0;
    r = RunMenu(1, 3, false);
    if (r < 1 || r > 3) {
      g.MenuReplay = 1;
      ClearMenuArea();
      continue;
    }
    g.QuizScript = std::string(1, "acm"[r - 1]);

    if (g.QuizKind == kQuizChooseEnglish) {
      LoadMenu(MenuTable::Choices, 2);
      r = RunMenu(1, 2, false);
      if (r != 1 && r != 2) {
        g.MenuReplay = 2;
        ClearMenuArea();
        continue;
      }
      g.ChoiceScope = static_cast<int16_t>(r);
    }
    g.Activity = kActivityQuiz;
    return kLeave;
  }
}

int DatabasePullDown() {
  if constexpr (kEdition12) {
    // This edition gives the item no help of its own: the status line shows
    // whatever help item 1 last held.
    SetItem(1, " DataBase ", 3, 37);
  } else {
    SetItem(1, " DataBase ", 3, 37, "Insert in or delete words from the database");
  }
  const int r = RunMenu(1, 1, false);
  if (r == 1) {
    TheGlobals().Activity = kActivityDatabase;
    return kLeave;
  }
  return r;
}

void SetSoundItem() {
  const bool on = TheGlobals().SoundOn;
  if constexpr (kEdition12) {
    SetItem(1, on ? " Sound OFF " : " Sound ON  ", 3, 48, on ? "Turns all beeping off" : "Enables beeping sound");
  } else {
    SetItem(1, on ? " Turn Sound OFF           " : " Turn Sound ON            ", 3, 42,
            on ? "Turns all beeping off" : "Enables beeping sound");
  }
}

int OptionsPullDown() {
  Globals& g = TheGlobals();
  for (;;) {
    SetSoundItem();
    if constexpr (kEdition12) {
      const int r = RunMenu(1, 1, false);
      if (r != 1) return r;  // this edition's options have neighbours like every pull-down
    } else {
      SetItem(2,
              g.AchungMark.empty() ? std::string(" No a-chung romanization  ")
                                   : " a-chung romanization = " + g.AchungMark + " ",
              4, 42, "Change how a-chung is indicated within Turrell Wylie");
      const int items = Edition14() ? 3 : 2;
      if (Edition14()) {
        std::string label = " New words a day: " + std::to_string(NewWordsPerDayOf(g.settings));
        label.resize(26, ' ');
        SetItem(3, label, 5, 42, "How many new words a review may begin each day");
      }
      const int r = RunMenu(1, items, false);
      if (r == 3) {
        // The next of the choices, saved at once like the a-chung mark.
        size_t next = 0;
        const size_t n = std::size(kNewWordsChoices);
        for (size_t i = 0; i < n; ++i)
          if (kNewWordsChoices[i] == NewWordsPerDayOf(g.settings)) next = (i + 1) % n;
        g.settings.newWordsPerDay = static_cast<char>(kNewWordsChoices[next]);
        SaveSettings();
        ClearMenuArea();
        continue;
      }
      if (r == 2) {
        SetItem(1, " a-chung = '           ", 4, 47, "");
        SetItem(2, " a-chung = v           ", 5, 47, "");
        SetItem(3, " a-chung not indicated ", 6, 47, "");
        const int r2 = RunMenu(1, 3, false);
        g.AchungMark = std::string(r2 == 1 ? "'" : r2 == 2 ? "v" : "");
        g.AchungChanged = true;
        ClearMenuArea();
        return kLeave;
      }
      if (r != 1) return 0;  // Left and Right lead back to the bar, not to a neighbour
    }
    g.SoundOn = !g.SoundOn;
    ClearMenuArea();
  }
}

int PullDown(int b) {
  switch (b) {
    case 1: return IntroPullDown();
    case 2: return AlphabetPullDown();
    case 3: return QuizPullDowns();
    case 4: return DatabasePullDown();
    case 5: return OptionsPullDown();
    default:
      SetColour(7, 0);
      ClearScreen();
      throw Unwind{Unwind::Target::Exit};
  }
}

}  // namespace

void LoadMenu(MenuTable table, int n) {
  switch (table) {
    case MenuTable::Bar:
      Copy(kBarMenu, n);
      if (Edition14() && n >= 6) TheGlobals().MenuHelp[6] = "Exit Morvante 1.4.";
      break;
    case MenuTable::Intro:
      Copy(kIntroMenu, n);
      if (Edition14()) TheGlobals().MenuHelp[1] = "An introduction to Morvante 1.4.";
      break;
    case MenuTable::Alphabet: Copy(kAlphabetMenu, n); break;
    case MenuTable::QuizDirection:
      if (Edition14())
        Copy(kQuizDirectionMenu14, n);
      else
        Copy(kQuizDirectionMenu, n);
      break;
    case MenuTable::ReviewScope: Copy(kReviewScopeMenu, n); break;
    case MenuTable::QuizType: Copy(kQuizTypeMenu, n); break;
    case MenuTable::DisplayScript: Copy(kDisplayScriptMenu, n); break;
    case MenuTable::WriteScript: Copy(kWriteScriptMenu, n); break;
    case MenuTable::Choices: Copy(kChoicesMenu, n); break;
  }
}

void MainMenu() {
  Globals& g = TheGlobals();
  int b = 1;
  bool toOptions = false;
  if constexpr (!kEdition12) {
    if (g.AchungChanged) {
      g.AchungChanged = false;
      b = 5;
      toOptions = true;
    }
  }
  HideCursor();
  for (;;) {
    if (!toOptions) {
      ClearMenuArea();
      SetColour(0, 7);
      LoadMenu(MenuTable::Bar, 6);
      int r = 0;
      while (r == 0) r = RunMenu(b, 6, true);  // Esc on the bar does nothing
      b = r;
    }
    toOptions = false;
    for (;;) {
      const int r = PullDown(b);
      if (r == kLeave) return;
      SetColour(7, 0);
      ClearMenuArea();
      if (r == kMenuToLeft) {
        b = (b + 3) % 5 + 1;
      } else if (r == kMenuToRight) {
        b = b % 5 + 1;
      } else {
        break;
      }
    }
  }
}

}  // namespace morv
