// The activities of the script engine, entered from the main loop.
#pragma once

namespace morv {

void RunAlphabetDrill();
void ShowRomanizationCharts();

}  // namespace morv
