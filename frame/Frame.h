// Start-up, the settings file, the main loop, the error recovery and the pages.
#pragma once

#include "platform/Backend.h"

namespace morv {

enum class Outcome { Exit, Restart, Fatal };

// One run of the program from start-up; returns when it ends or must restart.
Outcome RunProgram();

void StartUp();
void MainLoop();
void SaveSettings();
void RefreshCounts();

// Installs the program's error recovery as the platform's error handler.
void ArmErrorRecovery();

void ShowPages();
void ShowInputMethodPage();

}  // namespace morv
