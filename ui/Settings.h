// The settings file "DefDatb.tib": one 134-byte record that start-up reads
// (program/StartUp.cpp) and that the options, the database prompt and the
// browser's column menus write back whenever they change a setting. Its
// layout lives here alone: SettingsBytes writes it, SettingsOfBytes reads it.
#pragma once

#include <string>
#include <string_view>

#include "ui/Channels.h"
#include "ui/Globals.h"

namespace morv {

inline constexpr const char* kSettingsFile = "DefDatb.tib";
inline constexpr int kSettingsRecordLength = 134;

// The 55 bytes of the settings record as this edition writes them (edition
// 1.2: the 50-byte name alone); WriteRecord zero-fills the rest.
std::string SettingsBytes(const SettingsRecord& settings);

// The settings record of the file's bytes as this edition reads them
// (edition 1.2: the name alone); bytes missing read as zeros, as a record
// file's do.
SettingsRecord SettingsOfBytes(std::string_view record);

// The a-chung mark the record's field stands for: "" for a blank, "v", and
// "'" for anything else. A file written by edition 1.2 holds a zero byte
// there (a field never set), a damaged one anything: both read as the mark a
// first start uses rather than as a stray byte in every Wylie text.
std::string AchungMarkOf(const SettingsRecord& settings);

// Edition 1.4's new words a day that the record's byte stands for: one of
// kNewWordsChoices, or for anything else (a zero: never set) the first
// start's 20.
int16_t NewWordsPerDayOf(const SettingsRecord& settings);

// The whole settings file of a first start that opens `database`: its name,
// the a-chung mark a first start takes and the columns never set.
std::string SettingsFileNaming(const std::string& database);

// Writes TheGlobals().settings to the settings file.
void SaveSettings();

}  // namespace morv
