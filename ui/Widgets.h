// The small routines that give every screen its common look: boxes, centred
// lines, red alerts, the status line, the function-key help box, the list
// pointer, the beep that obeys the sound option, the framed work area and the
// seeding of the random numbers from the clock.
#pragma once

#include <string_view>

namespace morv {

void DrawBox(int top, int left, int bottom, int right);
void PrintCentred(int row, std::string_view text);
void PrintAlert(std::string_view text);
void ShowStatusLine(std::string_view text);
void ShowFunctionKeyHelp();
void ErasePointer(int position, int doubleSpaced);
void Beep();
void ClearWorkArea(int shortArea);
void SeedFromClock();

}  // namespace morv
