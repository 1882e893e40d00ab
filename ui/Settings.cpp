#include "ui/Settings.h"

#include "editions/Edition.h"
#include "platform/Platform.h"
#include "ui/ProgramState.h"

namespace morv {

std::string SettingsBytes(const SettingsRecord& s) {
  std::string bytes(s.databaseName.data(), s.databaseName.size());
  if constexpr (!kEdition12) {
    bytes += s.achungField;
    bytes.append(s.leftColumn.data(), 2);
    bytes.append(s.rightColumn.data(), 2);
    if (Edition14() && s.newWordsPerDay != 0) bytes += s.newWordsPerDay;
  }
  return bytes;
}

SettingsRecord SettingsOfBytes(std::string_view record) {
  SettingsRecord s;
  auto at = [&record](size_t i) { return i < record.size() ? record[i] : '\0'; };
  for (size_t i = 0; i < s.databaseName.size(); ++i) s.databaseName[i] = at(i);
  if constexpr (kEdition12) return s;  // this edition's record is the name alone
  const size_t field = s.databaseName.size();
  s.achungField = at(field);
  s.leftColumn = {at(field + 1), at(field + 2)};
  s.rightColumn = {at(field + 3), at(field + 4)};
  if (Edition14()) s.newWordsPerDay = at(field + 5);
  return s;
}

std::string AchungMarkOf(const SettingsRecord& settings) {
  if (settings.achungField == ' ') return "";
  if (settings.achungField == 'v') return "v";
  return "'";
}

int16_t NewWordsPerDayOf(const SettingsRecord& settings) {
  for (int16_t n : kNewWordsChoices)
    if (settings.newWordsPerDay == n) return n;
  return 20;
}

std::string SettingsFileNaming(const std::string& database) {
  SettingsRecord settings;
  settings.databaseName.fill(' ');
  database.copy(settings.databaseName.data(), settings.databaseName.size());
  settings.achungField = '\'';
  std::string bytes = SettingsBytes(settings);
  bytes.resize(kSettingsRecordLength, '\0');
  return bytes;
}

void SaveSettings() {
  OpenRecordFile(kSettingsFile, kSettingsChannel, kSettingsRecordLength);
  // When the opening failed the recovery has told the learner; a write to the
  // closed channel would only add an apology screen.
  if (!ChannelOpen(kSettingsChannel)) return;
  WriteRecord(kSettingsChannel, 1, SettingsBytes(TheGlobals().settings));
  CloseFile(kSettingsChannel);
}

}  // namespace morv
