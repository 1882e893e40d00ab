// Stand-ins for the activities that are not written yet, so that the program
// links and each menu choice returns straight to the menus. They are built
// into a library of their own, linked after the program's code, so a real
// definition is always found first. This file goes when all four exist.
#include "database/Database.h"
#include "quiz/Quiz.h"
#include "script/Activities.h"

namespace morv {

[[gnu::weak]] void RunAlphabetDrill() {}
[[gnu::weak]] void ShowRomanizationCharts() {}
[[gnu::weak]] void RunDatabaseBrowser() {}
[[gnu::weak]] void StartQuiz() {}

}  // namespace morv
