// Start-up, the main loop, the error recovery and the pages.
#pragma once

#include <string>

#include "platform/Backend.h"

namespace morv {

enum class Outcome { Exit, Restart, Fatal };

// One run of the program from start-up; returns when it ends or must restart.
Outcome RunProgram();

// The program from start-up to its end, running it again after every
// restart; Exit or Fatal. The window program and the headless runner both
// run it so.
Outcome RunToEnd();

void StartUp();
void MainLoop();

// Installs the program's error recovery as the platform's error handler.
void ArmErrorRecovery();

void ShowPages();
void ShowInputMethodPage();

// Opens a data file the program ships, wherever LocateDataFile finds it; one
// found nowhere ends the program with a message naming the places searched.
void OpenShippedFile(const std::string& name, int channel, int recordLength);

// Why the last run ended with Outcome::Fatal, for the report the programs'
// main prints; it survives the run that set it.
std::string FatalReport();
void SetFatalReport(std::string report);

}  // namespace morv
