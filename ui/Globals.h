// The program's global state: the values that several parts of the program
// read and write under their own names. One run of the program owns one
// Globals; a restart builds a fresh one (ProgramState.h), so nothing here
// needs a hand-kept reset.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace morv {

// Record 1 of the settings file "DefDatb.tib": the first 55 of its 134 bytes.
struct SettingsRecord {
  std::array<char, 50> databaseName{};  // blank-padded; all zeros when never chosen
  char achungField = 0;                 // "'", "v" or blank (not indicated)
  std::array<char, 2> leftColumn{};     // "Ti", "Tu", "Am"; zeros when never set
  std::array<char, 2> rightColumn{};    // "Tr", "Tu", "Am"; zeros when never set
  // Edition 1.4 only, byte 56: the new words a day may begin, 0 for the
  // default (editions 1.3 and 1.2 write a zero there).
  char newWordsPerDay = 0;
};

// Edition 1.4's choices for the new words a day, in the order the option
// steps through them; the first start has 20.
inline constexpr int16_t kNewWordsChoices[] = {5, 10, 20, 30, 50};

// What the main loop runs once the menus are left (Activity).
inline constexpr int16_t kActivityNone = 0, kActivityDrill = 1, kActivityDatabase = 2, kActivityCharts = 3,
                         kActivityInputMethod = 4, kActivityQuiz = 5, kActivityPages = 6;
// Edition 1.4: the review of due words, the progress page.
inline constexpr int16_t kActivityReview = 7, kActivityProgress = 8;

// The quiz chosen in the menus (QuizKind): a multiple choice of English
// words for a Tibetan one or the other way round, or a written answer.
inline constexpr int16_t kQuizNone = 0, kQuizChooseEnglish = 1, kQuizChooseTibetan = 2, kQuizWrite = 3;

struct Globals {
  // Start-up and settings.
  SettingsRecord settings;
  std::string AchungMark;  // "'", "v" or empty
  std::string LeftColumnCode = "Ti";
  std::string RightColumnCode = "Tr";
  std::string WordFileName, HeadlineFileName;
  bool DatabaseLoaded = false;
  int16_t WordCount = 0, HeadlineCount = 0;
  bool SoundOn = false;
  int16_t LastFileError = 0;

  // Main loop and menus.
  int16_t Activity = 0;  // kActivity...
  bool AchungChanged = false;
  int16_t IntroPageSet = 0;
  int16_t DrillGroup = 0;
  std::string DrillTitle;
  int16_t ReadingMode = 0;
  int16_t QuizDirection = 0;
  int16_t QuizKind = 0;  // kQuiz...
  std::string QuizScript;
  int16_t ChoiceScope = 0;
  int16_t MenuReplay = 0;
  // Edition 1.4: the review's lessons (1 all, 2 those selected); the new
  // cards a day may begin are the settings' (NewWordsPerDayOf).
  int16_t ReviewScope = 1;
  bool GraphicsMenuOnce = false;
  // A warning stands on row 25: the next menu leaves it there instead of
  // showing its item's help.
  bool warningOnRow25 = false;

  // Menu item tables, items 1 to 20 (index 0 unused).
  std::array<std::string, 21> MenuLabel{};
  std::array<int16_t, 21> MenuRow{};
  std::array<int16_t, 21> MenuColumn{};
  std::array<std::string, 21> MenuHelp{};

  // Database browser.
  int16_t WordsShown = 0;

  // Syllable analysis: the context of the running one, 0 when none runs (the
  // error recovery reads it; the analysis returns its results).
  int16_t AnalysisContext = 0;

  // Word entry form.
  int16_t formField = 0;

  // Letter composer.
  bool composerActive = false;
  std::string composedWord;
  std::array<std::string, 101> composedElements{};
  int16_t composedCount = 0;
};

}  // namespace morv
