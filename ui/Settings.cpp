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
