// The main loop: the menus on the text screen, the chosen activity, and back.
//
// Every activity ends by returning here, so coming back never deepens the
// stack however long the session runs.
#include "database/Database.h"
#include "editions/Edition.h"
#include "platform/Platform.h"
#include "program/Menus.h"
#include "program/Program.h"
#include "quiz/Quiz.h"
#include "script/Activities.h"
#include "ui/ProgramState.h"
#include "ui/Settings.h"
#include "ui/Widgets.h"

namespace morv {

namespace {

void ChooseActivity() {
  Globals& g = TheGlobals();
  for (;;) {
    MainMenu();
    if constexpr (!kEdition12) {
      if (g.AchungChanged) {
        g.settings.achungField = g.AchungMark.empty() ? ' ' : g.AchungMark[0];
        SaveSettings();
        continue;  // MainMenu comes back to the options pull-down
      }
    }
    return;
  }
}

void RunActivity(int activity) {
  switch (activity) {
    case kActivityDrill: RunAlphabetDrill(); break;
    case kActivityDatabase: RunDatabaseBrowser(); break;
    case kActivityCharts:
      SetGraphicsScreen();
      ClearScreen();
      ShowRomanizationCharts();
      break;
    case kActivityInputMethod:
      SetGraphicsScreen();
      ClearScreen();
      ShowInputMethodPage();
      break;
    case kActivityQuiz: StartQuiz(); break;
    case kActivityReview: StartReview(); break;
    case kActivityProgress: ShowProgress(); break;
    default: ShowPages(); break;
  }
}

}  // namespace

void MainLoop() {
  for (;;) {
    Globals& g = TheGlobals();
    g.Activity = kActivityNone;
    SeedFromClock();
    g.LastFileError = 0;
    SetTextScreen();
    SetColour(0, 7);
    ClearScreen();
    ChooseActivity();
    RunActivity(g.Activity);
  }
}

}  // namespace morv
